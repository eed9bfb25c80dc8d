#include "platform/standard_output.h"

#include <unistd.h>
#include <cerrno>

#include "platform/posix/locale_charset.h"

TerminalCharset StandardOutputCharset() {
  return LocaleCharset();
}

bool WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

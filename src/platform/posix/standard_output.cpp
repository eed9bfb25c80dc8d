#include "platform/standard_output.h"

#include <unistd.h>
#include <cerrno>

#include "platform/posix/locale_charset.h"

TerminalCharset StandardOutputCharset() {
  return LocaleCharset();
}

namespace {

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(descriptor, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteStandardOutput(std::string_view text) {
  return WriteAll(STDOUT_FILENO, text);
}

bool WriteStandardError(std::string_view text) {
  return WriteAll(STDERR_FILENO, text);
}

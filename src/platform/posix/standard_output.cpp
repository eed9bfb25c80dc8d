#include "platform/standard_output.h"

#include <unistd.h>

#include "platform/posix/locale_charset.h"
#include "platform/posix/write_all.h"

TerminalCharset StandardOutputCharset() {
  return LocaleCharset();
}

bool WriteStandardOutput(std::string_view text) {
  return WriteAll(STDOUT_FILENO, text.data(), text.size());
}

// The C library gives the bytes as they came.
void ReadStandardInputAsBytes() {}

#include "platform/standard_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/windows/write_all.h"

// A file opened here never becomes a standard handle, and a write to a pipe
// whose reader has gone just fails.
void OpenStandardStreams(void (*)()) {}

// UTF-8, read as such by every program a transcript is likely to go to.
TerminalCharset StandardOutputCharset() {
  return Utf8Charset();
}

namespace {

// A console shows UTF-8 written as bytes only in code page 65001, so text for
// one goes to it as UTF-16; the text comes in whole characters.
bool WriteStandardHandle(DWORD which, std::string_view text) {
  HANDLE output = GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode)) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD done = 0;
      if (!WriteConsoleW(output, rest.data(), static_cast<DWORD>(rest.size()), &done, nullptr) ||
          done == 0) {
        return false;
      }
      rest.remove_prefix(done);
    }
    return true;
  }
  return WriteAll(output, text.data(), text.size());
}

}  // namespace

bool WriteStandardOutput(std::string_view text) {
  return WriteStandardHandle(STD_OUTPUT_HANDLE, text);
}

bool WriteStandardError(std::string_view text) {
  return WriteStandardHandle(STD_ERROR_HANDLE, text);
}

void ReadStandardInputAsBytes() {
  _setmode(_fileno(stdin), _O_BINARY);
}

#include "platform/standard_output.h"

#include <windows.h>

#include <string>

// A file opened here never becomes a standard handle, and a write to a pipe
// whose reader has gone just fails.
void OpenStandardStreams(void (*)()) {}

// UTF-8, read as such by every program a transcript is likely to go to.
TerminalCharset StandardOutputCharset() {
  return Utf8Charset();
}

// A console shows UTF-8 written as bytes only in code page 65001, so text for
// one goes to it as UTF-16; the text comes in whole characters.
bool WriteStandardOutput(std::string_view text) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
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
  while (!text.empty()) {
    DWORD done = 0;
    if (!WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) ||
        done == 0) {
      return false;
    }
    text.remove_prefix(done);
  }
  return true;
}

// Standard output in the page: the transcript goes to the page, which offers
// it as a UTF-8 file.

#include "platform/standard_output.h"

#include <emscripten.h>

#include <cstdio>

// clang-format off
EM_JS(void, SendOutputToPage, (const char* bytes, int size), {
  Module.hashdemoPage.output(HEAPU8.slice(bytes, bytes + size));
});
// clang-format on

// The page always takes the output.
void OpenStandardStreams(void (*)()) {}

TerminalCharset StandardOutputCharset() {
  return Utf8Charset();
}

bool WriteStandardOutput(std::string_view text) {
  SendOutputToPage(text.data(), static_cast<int>(text.size()));
  return true;
}

// The page starts the program with arguments it knows; what reaches standard
// error goes to the browser's console.
bool WriteStandardError(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
}

// The page has no standard input.
void ReadStandardInputAsBytes() {}

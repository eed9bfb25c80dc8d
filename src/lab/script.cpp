/*
 * Reads command lines from a file: each line's bytes go through a key decoder as if typed, and the
 * resulting text is echoed after the prompt.
 */
#include "lab/script.h"

#include <cstdint>

#include "console/console.h"
#include "console/key_decoder.h"

std::string ScriptLineText(std::string_view bytes, const TerminalCharset& charset) {
  KeyDecoder decoder(charset);
  decoder.Feed(bytes, 0);
  // Long enough for a lone Esc at the end to come out as a key.
  decoder.Tick(kEscapeTimeoutMs);
  std::string text;
  for (uint8_t code; decoder.Next(code);) {
    // Such a key comes as two codes; left in the queue, the second could pass for a letter.
    if (code == 0) {
      decoder.Next(code);  // the scan code
    } else if (code == '\t') {
      text += ' ';
    } else if (!IsControlByte(code)) {
      text += static_cast<char>(code);
    }
  }
  return text;
}

// The result keeps `in` itself, so the file must stay open while lines are read.
CommandLines ScriptLines(std::FILE* in, const TerminalCharset& charset, ScriptWait wait) {
  return [in, charset, wait](std::string_view prompt, std::string& line) {
    std::string bytes;
    if (wait) wait(true);
    int c = std::getc(in);
    for (; c != EOF && c != '\n'; c = std::getc(in)) bytes += static_cast<char>(c);
    if (wait) wait(false);
    // A last line without a newline still counts; an empty line gives empty text, not the end.
    if (c == EOF && bytes.empty()) return false;
    line = ScriptLineText(bytes, charset);
    WriteText(prompt);
    WriteText(line);
    return true;
  };
}

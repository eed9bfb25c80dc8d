/*
 * Builds the table that turns each CP852 byte into the UTF-8 bytes to send, going through its
 * Unicode character.
 */
#include "console/charset.h"

#include <string>

std::string EncodeUtf8(char32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+0151 gives C5 91: 0x151 >> 6 is 5, the low six bits 0x11.
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

bool IsControlByte(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

TerminalCharset Utf8Charset() {
  TerminalCharset charset;
  // An int counter, since a uint8_t would wrap at 255 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    charset.Output[b] = IsControlByte(b) ? "?" : EncodeUtf8(Cp852ToUnicode(b));
  }
  charset.Utf8 = true;
  // Only filler: with Utf8 true, KeyDecoder decodes high bytes itself.
  charset.InputHigh.fill('?');
  return charset;
}

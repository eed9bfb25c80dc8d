#pragma once
// ISO-8859-2 as a terminal charset, made by hand for the console's tests so
// that they need no platform code to make one from a locale: ASCII as
// itself, the letters below both ways, anything else '?'.

#include <cstdint>
#include <string>
#include <utility>

#include "console/charset.h"

inline TerminalCharset Latin2Charset() {
  // CP852 byte, ISO-8859-2 byte.
  constexpr std::pair<uint8_t, uint8_t> kLetters[] = {
      {0xA0, 0xE1},  // á
      {0x93, 0xF4},  // ô
      {0x94, 0xF6},  // ö
      {0x8B, 0xF5},  // ő
      {0xC6, 0xC3},  // Ă
      {0xA4, 0xA1},  // Ą
  };
  TerminalCharset charset;
  charset.Utf8 = false;
  for (int byte = 0; byte < 256; ++byte) {
    const bool as_itself = byte < 0x80 && !IsControlByte(static_cast<uint8_t>(byte));
    charset.Output[byte] = as_itself ? std::string(1, static_cast<char>(byte)) : "?";
  }
  charset.InputHigh.fill('?');
  for (const auto& [cp852, latin2] : kLetters) {
    charset.Output[cp852] = std::string(1, static_cast<char>(latin2));
    charset.InputHigh[latin2 - 0x80] = cp852;
  }
  return charset;
}

#pragma once
// The charset the display speaks, and how the program's CP852 bytes reach it.
// The CP852 table is built in (console/cp852.h): not every C library's iconv
// has CP852.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp852.h"

// The UTF-8 bytes of a Unicode character.
std::string EncodeUtf8(char32_t code_point);

// How CP852 bytes are sent to the terminal and how typed bytes are read back.
struct TerminalCharset {
  // The bytes to send for each CP852 byte ('?' for what the charset lacks).
  // Control bytes are never sent as such: they show as '?'.
  std::array<std::string, 256> Output;
  // True when the terminal sends UTF-8; otherwise typed bytes 0x80-0xFF are
  // single characters of the charset, mapped through InputHigh to CP852.
  bool Utf8 = true;
  std::array<uint8_t, 128> InputHigh{};
};

// Control bytes, which are never sent to the display as such.
bool IsControlByte(uint8_t byte);

// UTF-8 both ways.
TerminalCharset Utf8Charset();

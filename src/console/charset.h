#pragma once
// Code page 852, the encoding of every text of the program, and the charset
// the display speaks. The CP852 table is built in: not every C library's
// iconv has CP852.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character of a CP852 byte. Bytes below 0x80 are ASCII.
char32_t Cp852ToUnicode(uint8_t byte);
// The CP852 byte of a Unicode character, or '?' when CP852 lacks it.
uint8_t UnicodeToCp852(char32_t code_point);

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

#pragma once
// Code page 852, the encoding of every text of the program, and the charset
// the terminal speaks. The CP852 table is built in: not every C library's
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

// UTF-8 both ways.
TerminalCharset Utf8Charset();
// From the charset of the environment's locale (LC_ALL, LC_CTYPE, LANG, the
// first one set): UTF-8 for a UTF-8 locale and for the C/POSIX locale,
// otherwise converted with iconv to that charset. Falls back to UTF-8 when
// iconv does not know the charset. The locale itself is loaded only when its
// name does not say its charset ("hu_HU"): nothing else of it is used.
TerminalCharset LocaleCharset();
// The charset a locale's name gives ("hu_HU.ISO-8859-2@euro": ISO-8859-2;
// unset, "C" or "POSIX": UTF-8), or "" when the name does not say.
std::string LocaleCodeset(const char* lc_all, const char* lc_ctype, const char* lang);
// The same for a named charset ("ISO-8859-2"); exposed for tests.
TerminalCharset CharsetNamed(std::string_view name);

#pragma once
// Test helpers to write expected CP852 texts as readable UTF-8 literals.

#include <string>
#include <string_view>

#include "console/charset.h"

// UTF-8 -> CP852 bytes.
inline std::string Cp852(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra) cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    out += static_cast<char>(UnicodeToCp852(cp));
  }
  return out;
}

// CP852 bytes -> UTF-8.
inline std::string Utf8(std::string_view cp852) {
  std::string out;
  for (char c : cp852) out += EncodeUtf8(Cp852ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

/*
 * Appends JSON values to the caller's string, leaving commas and member names to the caller; text
 * is converted byte by byte, as each CP852 byte is one character.
 */
#include "picture/json.h"

#include <cstdint>

#include "console/charset.h"
#include "console/cp852.h"

namespace picture_json {

void WriteString(std::string& json, std::string_view cp852) {
  json += '"';
  for (char c : cp852) {
    auto byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      constexpr std::string_view kDigits = "0123456789abcdef";
      json += "\\u00";
      json += kDigits[byte >> 4];
      json += kDigits[byte & 0xF];
    } else {
      json += EncodeUtf8(Cp852ToUnicode(byte));
    }
  }
  json += '"';
}

void WriteNumber(std::string& json, long long value) {
  // Twenty places hold the 19 digits of the largest long long; they are stored lowest first.
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) json += digits[--n];
}

}  // namespace picture_json

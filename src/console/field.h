#pragma once
// Field output: every value reaches the console as text, right-aligned in a
// field of a given width by blanks before it, never cut to fit.

#include <cstdint>
#include <string>
#include <string_view>

// The blanks that right-align a value of `length` characters in `width`.
inline int FieldPadding(int width, std::size_t length) {
  return width > 0 && static_cast<std::size_t>(width) > length ? width - static_cast<int>(length)
                                                               : 0;
}

// Decimal, no leading zeros or plus sign, a minus sign directly before the
// digits of a negative value.
std::string FormatInt(int32_t value);

// Fixed-point with exactly `decimals` decimals, rounded on the exact decimal
// digits of the double with halves away from zero (0.125 gives 0.13), never
// in exponent form.
std::string FormatReal(double value, int decimals);

// A byte as two upper-case hexadecimal digits: 0x9A gives "9A".
inline std::string HexDigits(uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

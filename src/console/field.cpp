#include "console/field.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

std::string FormatInt(int32_t value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

namespace {

// Multiplies a decimal number, its digits most significant first, by 2 or 5.
void MultiplyDigits(std::string& digits, int factor) {
  int carry = 0;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    int product = (*digit - '0') * factor + carry;
    *digit = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  if (carry) digits.insert(digits.begin(), static_cast<char>('0' + carry));
}

// Adds one to the last digit of a decimal number.
void AddOne(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatReal(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  if (decimals < 0) decimals = 0;
  // |value| = mantissa x 2^exponent exactly, with an integer mantissa of up
  // to 53 bits, read off the double's bits (an IEEE 754 binary64: 11 bits of
  // biased exponent, 52 of fraction, and an implicit leading 1 unless it is
  // subnormal). Its exact decimal digits are those of mantissa x 2^exponent,
  // or for a negative exponent those of mantissa x 5^-exponent with the point
  // -exponent digits from the right.
  static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == sizeof(uint64_t));
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);  // (the browser's library has no std::bit_cast)
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  uint64_t mantissa = bits & kFraction;
  int exponent = -1074;  // a subnormal's: fraction x 2^-1074
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (mantissa == 0) exponent = 0;
  for (; mantissa != 0 && mantissa % 2 == 0 && exponent < 0; ++exponent) mantissa /= 2;
  char integer[24];
  std::string digits(integer, std::to_chars(integer, integer + sizeof integer, mantissa).ptr);
  std::size_t point = 0;  // how many of the digits are decimals
  for (; exponent > 0; --exponent) MultiplyDigits(digits, 2);
  for (; exponent < 0; ++exponent, ++point) MultiplyDigits(digits, 5);

  const auto wanted = static_cast<std::size_t>(decimals);
  if (point < wanted) {
    digits.append(wanted - point, '0');
    point = wanted;
  }
  if (digits.size() <= point) digits.insert(0, point + 1 - digits.size(), '0');
  // The digits dropped are exact, so a first dropped digit of 5 or more means
  // at least a half: rounded away from zero.
  const bool round_up = point > wanted && digits[digits.size() - point + wanted] >= '5';
  digits.resize(digits.size() - (point - wanted));
  if (round_up) AddOne(digits);

  std::string text;
  if (value < 0) text.push_back('-');
  text.append(digits, 0, digits.size() - wanted);
  if (wanted > 0) {
    text.push_back('.');
    text.append(digits, digits.size() - wanted, wanted);
  }
  return text;
}

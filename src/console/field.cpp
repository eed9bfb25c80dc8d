#include "console/field.h"

#include <charconv>
#include <cmath>

int FieldPadding(int width, std::size_t length) {
  return width > 0 && static_cast<std::size_t>(width) > length
             ? width - static_cast<int>(length)
             : 0;
}

std::string FormatInt(int32_t value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

std::string FormatReal(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  if (decimals < 0) decimals = 0;
  // A double is a dyadic fraction, so 1074 decimals hold every digit of it
  // exactly; rounding is then done here on those digits, halves away from zero.
  constexpr int kExactDecimals = 1074;
  char exact[1500];
  auto end = std::to_chars(exact, exact + sizeof exact, std::fabs(value), std::chars_format::fixed,
                           kExactDecimals)
                 .ptr;
  std::string digits(exact, end);
  std::size_t point = digits.find('.');
  std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
  bool round_up = digits[point + 1 + decimals] >= '5';
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i];
    }
  }
  std::size_t int_digits = kept.size() - decimals;
  std::string text = value < 0 ? "-" : "";
  text += kept.substr(0, int_digits);
  if (decimals > 0) text += "." + kept.substr(int_digits);
  return text;
}

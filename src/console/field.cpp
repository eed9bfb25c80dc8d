#include "console/field.h"

#include <charconv>
#include <cmath>
#include <vector>

int FieldPadding(int width, std::size_t length) {
  return width > 0 && static_cast<std::size_t>(width) > length ? width - static_cast<int>(length)
                                                               : 0;
}

std::string FormatInt(int32_t value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

namespace {

// An unsigned integer of any size, little-endian in base 2^32: enough to hold
// a double's exact value scaled by a power of ten.
using BigInt = std::vector<uint32_t>;

void MultiplySmall(BigInt& n, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t& limb : n) {
    uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  if (carry) n.push_back(static_cast<uint32_t>(carry));
}

bool Bit(const BigInt& n, int bit) {
  std::size_t limb = static_cast<std::size_t>(bit) / 32;
  return limb < n.size() && ((n[limb] >> (bit % 32)) & 1u);
}

void ShiftRight(BigInt& n, int bits) {
  std::size_t limbs = static_cast<std::size_t>(bits) / 32;
  if (limbs >= n.size()) {
    n.clear();
    return;
  }
  n.erase(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(limbs));
  if (int rest = bits % 32) {
    for (std::size_t i = 0; i < n.size(); ++i) {
      uint32_t high = i + 1 < n.size() ? n[i + 1] << (32 - rest) : 0;
      n[i] = (n[i] >> rest) | high;
    }
  }
}

void ShiftLeft(BigInt& n, int bits) {
  for (; bits >= 32; bits -= 32) n.insert(n.begin(), 0);
  if (bits > 0) MultiplySmall(n, 1u << bits);
}

void AddOne(BigInt& n) {
  for (uint32_t& limb : n) {
    if (++limb != 0) return;
  }
  n.push_back(1);
}

std::string Decimal(BigInt n) {
  std::string digits;
  while (!n.empty()) {
    uint64_t remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
      uint64_t current = (remainder << 32) | n[i];
      n[i] = static_cast<uint32_t>(current / 10);
      remainder = current % 10;
    }
    digits += static_cast<char>('0' + remainder);
    while (!n.empty() && n.back() == 0) n.pop_back();
  }
  if (digits.empty()) digits = "0";
  return std::string(digits.rbegin(), digits.rend());
}

}  // namespace

std::string FormatReal(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
  if (decimals < 0) decimals = 0;
  // |value| = mantissa x 2^exponent exactly; the digits are worked out on that
  // exact value and rounded there, halves away from zero.
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  BigInt scaled = {static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32)};
  for (int i = 0; i < decimals; ++i) MultiplySmall(scaled, 10);
  if (exponent >= 0) {
    ShiftLeft(scaled, exponent);
  } else {
    bool round_up = Bit(scaled, -exponent - 1);
    ShiftRight(scaled, -exponent);
    if (round_up) AddOne(scaled);
  }
  std::string digits = Decimal(scaled);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  std::string text = value < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  return text;
}

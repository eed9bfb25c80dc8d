/*
 * Folds the bytes of a name, in order, into one unsigned value that a table then reduces to a
 * home. Bytes go through uint8_t because a signed char would turn 128 to 255 negative.
 */
#include "design/design.h"

namespace design {

uint32_t HashValue(HashFunction function, const NameString& name) {
  std::string_view bytes = NameText(name);
  uint32_t h = 0;
  switch (function) {
    case HashFunction::kXor: {
      uint8_t x = 0;
      for (char c : bytes) x ^= static_cast<uint8_t>(c);
      return x;
    }
    // For the bytes 65, 66 the sum is 131, and the polynomial below gives 65 * 31 + 66 = 2081.
    case HashFunction::kSum:
      for (char c : bytes) h += static_cast<uint8_t>(c);
      return h;
    case HashFunction::kPolynomial:
      for (char c : bytes) h = h * 31u + static_cast<uint8_t>(c);
      return h;
    case HashFunction::kDjb2:
      h = 5381u;
      for (char c : bytes) h = h * 33u + static_cast<uint8_t>(c);
      return h;
    case HashFunction::kFnv1a:
      h = 2166136261u;
      for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
      return h;
  }
  return h;
}

}  // namespace design

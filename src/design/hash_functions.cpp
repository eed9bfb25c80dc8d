// The hash functions; design.h gives each one's formula.

#include "design/design.h"

namespace design {

uint32_t XorHash(std::string_view bytes) {
  uint8_t x = 0;
  for (char c : bytes) x ^= static_cast<uint8_t>(c);
  return x;
}

uint32_t SumHash(std::string_view bytes) {
  uint32_t h = 0;
  for (char c : bytes) h += static_cast<uint8_t>(c);
  return h;
}

uint32_t PolynomialHash(std::string_view bytes) {
  uint32_t h = 0;
  for (char c : bytes) h = h * 31u + static_cast<uint8_t>(c);
  return h;
}

uint32_t Djb2Hash(std::string_view bytes) {
  uint32_t h = 5381u;
  for (char c : bytes) h = h * 33u + static_cast<uint8_t>(c);
  return h;
}

uint32_t Fnv1aHash(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

uint32_t HashValue(HashFunction function, const NameString& name) {
  return Entry(function).Value(NameText(name));
}

}  // namespace design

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

namespace {

HashKey hash_key{};

uint64_t Rotate(uint64_t x, int bits) {
  return (x << bits) | (x >> (64 - bits));
}

uint64_t LittleEndian(std::string_view bytes) {
  uint64_t word = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) word = (word << 8) | static_cast<uint8_t>(bytes[i]);
  return word;
}

struct SipState {
  uint64_t V0, V1, V2, V3;
  void Round() {
    V0 += V1;
    V1 = Rotate(V1, 13) ^ V0;
    V0 = Rotate(V0, 32);
    V2 += V3;
    V3 = Rotate(V3, 16) ^ V2;
    V0 += V3;
    V3 = Rotate(V3, 21) ^ V0;
    V2 += V1;
    V1 = Rotate(V1, 17) ^ V2;
    V2 = Rotate(V2, 32);
  }
  // A message word, with the two compression rounds of SipHash-2-4.
  void Absorb(uint64_t m) {
    V3 ^= m;
    Round();
    Round();
    V0 ^= m;
  }
};

}  // namespace

void SetHashKey(const HashKey& key) {
  hash_key = key;
}

const HashKey& CurrentHashKey() {
  return hash_key;
}

uint64_t SipHash24(const HashKey& key, std::string_view bytes) {
  const std::string_view k(reinterpret_cast<const char*>(key.data()), key.size());
  const uint64_t k0 = LittleEndian(k.substr(0, 8));
  const uint64_t k1 = LittleEndian(k.substr(8, 8));
  // "somepseudorandomlygeneratedbytes", the initial state's constants.
  SipState s{k0 ^ 0x736f6d6570736575u, k1 ^ 0x646f72616e646f6du, k0 ^ 0x6c7967656e657261u,
             k1 ^ 0x7465646279746573u};
  const std::size_t whole = bytes.size() - bytes.size() % 8;
  for (std::size_t i = 0; i < whole; i += 8) s.Absorb(LittleEndian(bytes.substr(i, 8)));
  // The last word: the bytes left over, and the length mod 256 in its top byte.
  s.Absorb(LittleEndian(bytes.substr(whole)) | (static_cast<uint64_t>(bytes.size() & 0xFF) << 56));
  s.V2 ^= 0xFF;
  for (int i = 0; i < 4; ++i) s.Round();
  return s.V0 ^ s.V1 ^ s.V2 ^ s.V3;
}

uint32_t SipHash(std::string_view bytes) {
  return static_cast<uint32_t>(SipHash24(hash_key, bytes));
}

uint32_t HashValue(HashFunction function, const NameString& name) {
  return Entry(function).Value(NameText(name));
}

}  // namespace design

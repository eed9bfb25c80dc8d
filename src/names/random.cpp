/*
 * Both kinds of draw advance one shared state through Step, so swapping two calls changes their
 * results; from 0 the first state is 1.
 */
#include "names/random.h"

uint32_t RandomSeed = 0;

namespace {

constexpr uint32_t kMultiplier = 134775813;  // 0x08088405

uint32_t Step() {
  RandomSeed = RandomSeed * kMultiplier + 1;  // modulo 2^32 by unsigned wrap-around
  return RandomSeed;
}

}  // namespace

uint16_t RandomInt(uint16_t n) {
  // The product needs 64 bits; its upper half is the result.
  uint64_t product = static_cast<uint64_t>(Step()) * n;
  return static_cast<uint16_t>(product >> 32);
}

double RandomReal() {
  uint32_t k = Step() ^ 0x80000000u;
  return static_cast<double>(k) / 4294967296.0;
}

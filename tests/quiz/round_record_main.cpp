// Writes the held seeds' rounds, one a line, to standard output: how
// tests/data/quiz_rounds.txt is made again when a round is meant to change.

#include <cstdio>

#include "round_digest.h"

int main() {
  for (uint32_t seed : HeldSeeds()) std::printf("%s\n", RoundDigest(seed).c_str());
  return 0;
}

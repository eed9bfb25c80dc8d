#pragma once
// The run's only random source: a 32-bit linear congruential state that starts
// at 0 and is never reseeded, so every run draws the same numbers.

#include <cstdint>

extern uint32_t RandomSeed;

// Steps the state and returns floor(state * n / 2^32), in 0..n-1.
uint16_t RandomInt(uint16_t n);
// Steps the state and returns it, top bit inverted, over 2^32: an exact
// multiple of 2^-32 in [0, 1).
double RandomReal();

#pragma once
// The cost curve: a fresh table of each strategy filled step by step with
// the same names, its load factor a = n/m going 0.05, 0.10, ... to 0.95 (on
// to 3 for chaining), and at each step the average cost of a hit and of a
// miss, by the counting rule of design.h, beside the textbook's prediction.
// Pure: the caller draws the names, from the program's random source started
// at a stated seed, so a sweep is as reproducible as the run.

#include <vector>

#include "design/design.h"

namespace design {

constexpr int kSweepLargestSize = 100003;
// Each load step, and the last step for open addressing and for chaining.
constexpr double kSweepStep = 0.05;
constexpr int kSweepOpenSteps = 19;      // 0.95
constexpr int kSweepChainingSteps = 60;  // 3.00
// Misses measured at each step: searches for names drawn after the fill,
// those the table does not hold.
constexpr int kSweepMissProbes = 500;
// A strategy's slots and nodes visited, over its whole sweep, before the rest
// of its curve is given up as too slow to measure (a weak hash in a large
// table makes every probe walk the whole cluster).
constexpr long long kSweepWorkLimit = 40'000'000;

struct SweepPoint {
  double Load = 0;
  int Names = 0;
  bool Measured = false;  // false: the table could not go on to it
  double Hit = 0;
  double Miss = 0;
  bool MissMeasured = false;  // some miss probe found its name absent
  Prediction Predicted;
};

// kNoNewNames: cuckoo hashing passed over every name of the fill it held
// already, and the fill had no other left.
enum class SweepStop { kNone, kUnplaced, kTooSlow, kNoNewNames };

struct SweepCurve {
  Strategy Collision = Strategy::kChaining;
  std::vector<SweepPoint> Points;
  SweepStop Stop = SweepStop::kNone;
};

struct Sweep {
  int Size = 0;
  HashFunction Hash = HashFunction::kXor;
  std::vector<SweepCurve> Curves;  // in the order of kStrategies
};

// The names needed: the fill of the longest curve, then the miss probes.
int SweepNamesNeeded(int size);
// `names` holds SweepNamesNeeded(size) names: the fill first, the miss
// probes after it.
Sweep MeasureSweep(HashFunction hash, int size, const std::vector<NameString>& names);

// The top of a plot's cost axis for the hits or the misses: the highest
// figure measured up to a = 1, up to a round one, and no higher than 100.
double SweepPlotTop(const Sweep& sweep, bool hits);

}  // namespace design

// The cost curve held to a plain model: chaining and linear probing built
// here from scratch on the same names and hash, at three sizes, every step's
// average hit and miss compared.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/sweep.h"
#include "names/name_generator.h"
#include "names/random.h"

namespace {

using design::HashFunction;
using design::Strategy;

std::vector<NameString> Names(int size) {
  RandomSeed = 0;
  std::vector<NameString> names(static_cast<std::size_t>(design::SweepNamesNeeded(size)));
  for (NameString& name : names) name = MakeRandomName();
  return names;
}

int Home(const NameString& name, int size) {
  return static_cast<int>(design::HashValue(HashFunction::kFnv1a, name) % size);
}

// Chaining by hand: a hit at the k-th name of its chain costs k + 1; a miss
// in a chain of L names L + 1, in an empty one 0.
struct PlainChains {
  explicit PlainChains(int size) : chains(size) {}
  double Insert(const NameString& name) {
    auto& chain = chains[Home(name, static_cast<int>(chains.size()))];
    chain.push_back(name);
    return static_cast<double>(chain.size()) + 1;
  }
  bool Miss(const NameString& name, double& cost) const {
    const auto& chain = chains[Home(name, static_cast<int>(chains.size()))];
    for (const NameString& held : chain) {
      if (held == name) return false;
    }
    cost = chain.empty() ? 0 : static_cast<double>(chain.size()) + 1;
    return true;
  }
  std::vector<std::vector<NameString>> chains;
};

// Linear probing by hand: the names passed, plus 1 for the name found or,
// for a miss that passed any, for the empty slot that ends it.
struct PlainLinear {
  explicit PlainLinear(int size) : slots(size), used(size, false) {}
  double Insert(const NameString& name) {
    const int m = static_cast<int>(slots.size());
    int at = Home(name, m);
    int passed = 0;
    while (used[at]) {
      ++passed;
      at = (at + 1) % m;
    }
    used[at] = true;
    slots[at] = name;
    return passed + 2;
  }
  bool Miss(const NameString& name, double& cost) const {
    const int m = static_cast<int>(slots.size());
    int at = Home(name, m);
    int passed = 0;
    for (int probes = 0; probes < m && used[at]; ++probes) {
      if (slots[at] == name) return false;
      ++passed;
      at = (at + 1) % m;
    }
    cost = passed == 0 ? 0 : passed + 1;
    return true;
  }
  std::vector<NameString> slots;
  std::vector<bool> used;
};

template <typename Plain>
void ExpectCurve(const design::SweepCurve& curve, int size, const std::vector<NameString>& names) {
  Plain plain(size);
  const int fill = static_cast<int>(names.size()) - design::kSweepMissProbes;
  double hits = 0;
  int held = 0;
  for (const design::SweepPoint& point : curve.Points) {
    if (!point.Measured) break;
    for (; held < point.Names; ++held) hits += plain.Insert(names[held]);
    EXPECT_NEAR(point.Hit, point.Names ? hits / point.Names : 0, 1e-9) << size << " " << point.Load;
    double misses = 0;
    int missed = 0;
    for (int i = 0; i < design::kSweepMissProbes; ++i) {
      double cost = 0;
      if (plain.Miss(names[fill + i], cost)) {
        misses += cost;
        ++missed;
      }
    }
    ASSERT_EQ(point.MissMeasured, missed > 0);
    if (missed > 0) {
      EXPECT_NEAR(point.Miss, misses / missed, 1e-9) << size << " " << point.Load;
    }
  }
}

TEST(SweepTest, MeasuresAsAPlainModelAtThreeSizes) {
  for (int size : {1, 16, 997}) {
    const std::vector<NameString> names = Names(size);
    const design::Sweep sweep = design::MeasureSweep(HashFunction::kFnv1a, size, names);
    ASSERT_EQ(sweep.Curves.size(), std::size(design::kStrategies));
    EXPECT_EQ(sweep.Curves[0].Points.size(), static_cast<std::size_t>(design::kSweepChainingSteps));
    EXPECT_EQ(sweep.Curves[1].Points.size(), static_cast<std::size_t>(design::kSweepOpenSteps));
    EXPECT_NEAR(sweep.Curves[1].Points.back().Load, 0.95, 0.5 / size + 1e-9);
    ExpectCurve<PlainChains>(sweep.Curves[0], size, names);
    ExpectCurve<PlainLinear>(sweep.Curves[1], size, names);
    for (const design::SweepCurve& curve : sweep.Curves) {
      for (const design::SweepPoint& point : curve.Points) {
        EXPECT_EQ(point.Names, static_cast<int>(std::lround(point.Load * size)));
      }
    }
  }
}

// A weak hash in a large table: the curve gives up rather than run for
// minutes, and says why.
TEST(SweepTest, AHopelessCurveStopsAsTooSlow) {
  const int size = 20011;
  const design::Sweep sweep = design::MeasureSweep(HashFunction::kXor, size, Names(size));
  EXPECT_EQ(sweep.Curves[1].Stop, design::SweepStop::kTooSlow);
  EXPECT_FALSE(sweep.Curves[1].Points.back().Measured);
  EXPECT_TRUE(sweep.Curves[1].Points.front().Measured);
}

// Cuckoo hashing: a hit looks at two places, so it costs 2 or 3 at every
// load the curve reaches, and the curve stops where a name finds no place
// even after the rebuilds, short of a full table; in a large table the
// names drawn run out of different names first, and the curve says so.
TEST(SweepTest, TheCuckooCurveStopsWhereTheLoadCannotGo) {
  const design::Sweep small = design::MeasureSweep(HashFunction::kFnv1a, 997, Names(997));
  const design::SweepCurve& cuckoo = small.Curves[static_cast<std::size_t>(design::Strategy::kCuckoo)];
  EXPECT_EQ(cuckoo.Stop, design::SweepStop::kUnplaced);
  double reached = 0;
  for (const design::SweepPoint& point : cuckoo.Points) {
    if (!point.Measured) continue;
    reached = point.Load;
    EXPECT_GE(point.Hit, 2) << point.Load;
    EXPECT_LE(point.Hit, 3) << point.Load;
    EXPECT_FALSE(point.Predicted.HitDefined);
    EXPECT_TRUE(point.Predicted.MissDefined);
  }
  EXPECT_GE(reached, 0.35);
  EXPECT_LE(reached, 0.85);
  const int large = 20011;
  const design::Sweep sweep = design::MeasureSweep(HashFunction::kFnv1a, large, Names(large));
  EXPECT_EQ(sweep.Curves[static_cast<std::size_t>(design::Strategy::kCuckoo)].Stop,
            design::SweepStop::kNoNewNames);
}

}  // namespace

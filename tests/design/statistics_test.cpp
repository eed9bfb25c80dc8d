#include "design/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "case_names.h"
#include "design_support.h"

namespace design {
namespace {

// The standard run's table, measured: the listing's figures, and the
// costs the program's counting gives.
TEST(Measure, TheProgramDesignAfterTheStandardNames) {
  Workbench bench;
  for (const NameString& name : StandardNames()) bench.Insert(name);
  Figures f = Measure(bench);
  EXPECT_EQ(f.Names, 100);
  EXPECT_DOUBLE_EQ(f.Load, 6.25);
  // The 100 names less one for each of the 16 buckets, none of which is empty.
  EXPECT_EQ(f.Colliding, 84);
  EXPECT_EQ(f.Shortest, 2);
  EXPECT_EQ(f.Longest, 10);
  EXPECT_EQ(f.Empty, 0);
  // With the chain lengths listed below the sum is 401, so 4.01 + 1.
  EXPECT_DOUBLE_EQ(f.Hit, 5.01);   // (sum of L(L+1)/2) / 100 + 1
  EXPECT_DOUBLE_EQ(f.Miss, 7.25);  // (100 + 16) / 16
  EXPECT_DOUBLE_EQ(f.Predicted.Hit, 5.09375);
  EXPECT_NEAR(f.Predicted.Miss, 7.2484256, 1e-6);
  EXPECT_EQ(f.LongestProbe, 10);

  // Lengths 2, 4, 5, 6, 7, 8, 9, 10 in 1, 3, 2, 3, 3, 1, 1, 2 buckets.
  std::vector<int> lengths = {0, 0, 1, 0, 3, 2, 3, 3, 1, 1, 2};
  EXPECT_EQ(f.ChainLengths, lengths);
  // One entry for each length from 0 to the longest, 10: the buckets expected to have that length
  // if names fell at random. For length 2 this is 16 * C(100, 2) * (1/16)^2 * (15/16)^98 = 0.5542.
  ASSERT_EQ(f.Binomial.size(), 11u);
  EXPECT_NEAR(f.Binomial[2], 0.5542048, 1e-6);
  EXPECT_NEAR(f.Binomial[6], 2.6363036, 1e-6);
  EXPECT_NEAR(f.Binomial[10], 0.7562056, 1e-6);

  ASSERT_TRUE(f.HashSpread.Tested);
  // The squared distances of the 16 lengths from 6.25 add up to 702 - 625 = 77. The result, 12.32,
  // stays below the critical 24.996, so the hash is not flagged.
  EXPECT_DOUBLE_EQ(f.HashSpread.Statistic, 12.32);  // 77 / 6.25
  EXPECT_EQ(f.HashSpread.Freedom, 15);
  EXPECT_NEAR(f.HashSpread.Critical, 24.996, 1e-3);
  EXPECT_FALSE(f.HashSpread.Flagged);
  EXPECT_FALSE(f.HashSpread.OneBucket);
}

TEST(Measure, FlagsAHashThatPutsEveryNameInOneBucket) {
  Workbench bench;
  Design sum;
  sum.Hash = HashFunction::kSum;
  ASSERT_TRUE(bench.Redesign(sum));
  for (const NameString& name : SameSumNames(30)) bench.Insert(name);
  Figures f = Measure(bench);
  EXPECT_TRUE(f.HashSpread.OneBucket);
  // With 30 names in one of 16 buckets the statistic is 900 / 1.875 - 30 = 450, far above the
  // critical value for 15 degrees of freedom.
  EXPECT_TRUE(f.HashSpread.Flagged);
  EXPECT_EQ(f.Longest, 30);
  EXPECT_EQ(f.Empty, 15);
}

TEST(Measure, AnEmptyTableHasNoHitsAndFreeMisses) {
  for (Strategy strategy : kStrategies) {
    Workbench bench;
    Design design;
    design.Collision = strategy;
    ASSERT_TRUE(bench.Redesign(design));
    Figures f = Measure(bench);
    EXPECT_FALSE(f.HitMeasured);
    EXPECT_FALSE(f.Predicted.HitDefined);
    EXPECT_EQ(f.Miss, 0);
    EXPECT_FALSE(f.HashSpread.Tested);
    EXPECT_EQ(f.Empty, 16);
  }
}

// One name is no spread at all: not flagged as all in one place, which
// takes two.
TEST(Measure, OneNameIsNotEveryNameInOnePlace) {
  Workbench bench;
  bench.Insert(MakeName("Kiss Anna"));
  Figures f = Measure(bench);
  ASSERT_TRUE(f.HashSpread.Tested);
  EXPECT_FALSE(f.HashSpread.OneBucket);
  bench.Insert(MakeName("Anna Kiss"));
  EXPECT_TRUE(Measure(bench).HashSpread.OneBucket);
}

// One bucket: every name in it, for certain; every figure a number.
TEST(Measure, OneBucketHoldsEveryNameForCertain) {
  Design design;
  design.Size = 1;
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(design));
  for (const NameString& name : StandardNames(3)) bench.Insert(name);
  Figures f = Measure(bench);
  EXPECT_EQ(f.ChainLengths, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(f.Binomial, (std::vector<double>{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(f.Hit, 3);  // 2, 3 and 4
  EXPECT_DOUBLE_EQ(f.Miss, 4);
  EXPECT_FALSE(f.HashSpread.Tested);
}

// The chi-square figure is rough below 5 names a bucket: 79 names in 16
// buckets are, 80 are not.
TEST(Measure, TheSpreadIsRoughBelowFiveNamesABucket) {
  std::vector<NameString> names = StandardNames(80);
  Workbench bench;
  for (int i = 0; i < 79; ++i) bench.Insert(names[i]);
  EXPECT_TRUE(Measure(bench).HashSpread.Rough);
  bench.Insert(names[79]);
  EXPECT_FALSE(Measure(bench).HashSpread.Rough);
}

struct PredictionCase {
  std::string Name;
  Strategy Collision;
  int Names;
  int Size;
  double Hit;
  double Miss;
};

class PredictTest : public testing::TestWithParam<PredictionCase> {};

TEST_P(PredictTest, GivesTheWorkedValue) {
  const PredictionCase& c = GetParam();
  Prediction p = Predict(c.Collision, c.Names, c.Size);
  // Stops here if a figure is undefined, before its number is compared.
  ASSERT_TRUE(p.HitDefined && p.MissDefined);
  EXPECT_NEAR(p.Hit, c.Hit, 1e-6);
  EXPECT_NEAR(p.Miss, c.Miss, 1e-6);
}

// At a = 1/2: linear 1/2 (1 + 2) + 1 and 1/2 (1 + 4) - 1/2; double
// 2 ln 2 + 1 and 2 - 1/2; quadratic and triangular 2 + ln 2 - 1/4 and
// 2 + ln 2 - 1. Chaining at n = 100, m = 16: 2 + 3.125 - 0.03125 and
// 7.25 - (15/16)^100.
INSTANTIATE_TEST_SUITE_P(
    Strategies, PredictTest,
    testing::Values(
        PredictionCase{"Chaining", Strategy::kChaining, 100, 16, 5.09375, 7.2484255545},
        PredictionCase{"ChainingOneName", Strategy::kChaining, 1, 4, 2, 0.25 + 0.25},
        PredictionCase{"Linear", Strategy::kLinear, 8, 16, 2.5, 2},
        PredictionCase{"Double", Strategy::kDouble, 8, 16, 2 * 0.69314718056 + 1, 1.5},
        PredictionCase{"Quadratic", Strategy::kQuadratic, 8, 16, 2.44314718056, 1.69314718056},
        PredictionCase{"Triangular", Strategy::kTriangular, 8, 16, 2.44314718056, 1.69314718056}),
    CaseName());

TEST(Predict, HasNoFigureForAFullOpenTable) {
  for (Strategy strategy : {Strategy::kLinear, Strategy::kQuadratic, Strategy::kDouble}) {
    // At a load of 1 the formulas divide by 1 - a = 0 or take its logarithm, so neither cost has a
    // value.
    Prediction p = Predict(strategy, 16, 16);
    EXPECT_FALSE(p.HitDefined);
    EXPECT_FALSE(p.MissDefined);
  }
  // With no names there is nothing to hit, but a miss is still defined and costs 0.
  EXPECT_FALSE(Predict(Strategy::kLinear, 0, 16).HitDefined);
  EXPECT_DOUBLE_EQ(Predict(Strategy::kLinear, 0, 16).Miss, 0);
}

TEST(ChiSquareQuantile, GivesTheTablesFivePercentPoints) {
  EXPECT_NEAR(ChiSquareQuantile(0.95, 1), 3.841, 1e-3);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 2), 5.991, 1e-3);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 15), 24.996, 1e-3);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 100), 124.342, 1e-3);
  // With 2 degrees of freedom the distribution is 1 - e^(-x/2), so the median is exactly 2 ln 2
  // and the margin can be tight. The values above are rounded to three decimals.
  EXPECT_NEAR(ChiSquareQuantile(0.5, 2), 2 * std::log(2.0), 1e-9);
}

// A large table of different random names (a name held twice always
// shares its bucket): what each strategy measures comes close to what the
// textbook predicts for it.
TEST(Measure, ComesCloseToThePredictionOnALargeTable) {
  std::vector<NameString> names;
  for (const NameString& name : StandardNames(700)) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  for (Strategy strategy : kStrategies) {
    Design design;
    design.Collision = strategy;
    design.Hash = HashFunction::kFnv1a;
    design.Size = strategy == Strategy::kChaining ? 199 : 997;
    Workbench bench;
    ASSERT_TRUE(bench.Redesign(design));
    // Cuckoo hashing's two places a name hold it below a load of about 0.5.
    const std::size_t count = strategy == Strategy::kCuckoo ? 400 : names.size();
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(bench.Insert(names[i]).Result, Outcome::kInserted);
    }
    Figures f = Measure(bench);
    SCOPED_TRACE(static_cast<int>(strategy));
    if (f.Predicted.HitDefined) {
      EXPECT_NEAR(f.Hit, f.Predicted.Hit, 0.1 * f.Predicted.Hit);
    } else {
      // A hit looks at two places at most.
      EXPECT_GE(f.Hit, 2);
      EXPECT_LE(f.Hit, 3);
    }
    if (f.Predicted.MissDefined) {
      EXPECT_NEAR(f.Miss, f.Predicted.Miss, 0.15 * f.Predicted.Miss);
    }
  }
}

// Double hashing's miss figure, made cycle by cycle, against a plain walk
// from every start with every step.
TEST(Measure, DoubleHashingsMissFigureIsThePlainWalksAverage) {
  // Size 2 has the single step 1, 12 has steps that reach only part of the table, and 13 has none.
  for (int size : {2, 12, 13}) {
    Design design;
    design.Collision = Strategy::kDouble;
    design.Size = size;
    Workbench bench;
    ASSERT_TRUE(bench.Redesign(design));
    std::vector<NameString> names = StandardNames(size);
    for (std::size_t i = 0; i < names.size(); ++i) {
      bench.Insert(names[i]);
      // Deleting every third name leaves tombstones, which the walk below passes without counting.
      if (i % 3 == 0) bench.Delete(names[i]);
      const CollisionTable& table = bench.Table();
      long long total = 0;
      int last_step = size > 2 ? size - 1 : 1;
      for (int step = 1; step <= last_step; ++step) {
        for (int start = 0; start < size; ++start) {
          int met = 0;
          // The number of different slots a step reaches: on 12 slots step 8 comes back to its
          // start after 12 / 4 = 3.
          for (int k = 0; k < size / std::gcd(step, size); ++k) {
            SlotState state = table.StateAt((start + k * step) % size);
            if (state == SlotState::kEmpty) break;
            if (state == SlotState::kName) ++met;
          }
          // A miss costs the names met and one more, or nothing if it met none.
          total += met > 0 ? met + 1 : 0;
        }
      }
      EXPECT_DOUBLE_EQ(table.MeasuredMissCost(), static_cast<double>(total) / (size * last_step))
          << size << " " << i;
    }
  }
}

}  // namespace
}  // namespace design

#pragma once
// What a table in a design measures, beside what the textbook predicts for
// it (design.h states the counting rule both use).

#include <vector>

#include "design/design.h"

namespace design {

// How evenly the hash spreads the names over the buckets or home slots:
// Pearson's statistic X = sum over the m buckets of (h - n/m)^2 / (n/m),
// h being the names whose hash gives that bucket, against the chi-square
// distribution with m - 1 degrees of freedom. Flagged when X passes its 5 %
// point: a spread that uneven comes by chance once in twenty tables. Made
// only for m >= 2 and n >= 1; below about 5 names a bucket the chi-square
// figure is rough.
struct Spread {
  bool Tested = false;
  double Statistic = 0;
  int Freedom = 0;
  double Critical = 0;  // the 5 % point
  bool Flagged = false;
  bool OneBucket = false;  // two names or more, all hashed to one bucket
  bool Rough = false;      // fewer than kRoughBelow names a bucket
};
constexpr int kRoughBelow = 5;

struct Figures {
  int Size = 0;
  int Names = 0;
  int Tombstones = 0;
  double Load = 0;           // a = n / m
  bool HitMeasured = false;  // n >= 1
  double Hit = 0;            // a search for every name the table holds, averaged
  double Miss = 0;           // MeasuredMissCost
  Prediction Predicted;
  int Empty = 0;         // buckets, or slots, holding no name and no tombstone
  int Colliding = 0;     // chaining: names after the first of their bucket;
                         // open addressing: names away from their home slot
  int Shortest = 0;      // chaining: the shortest chain
  int Longest = 0;       // chaining: the longest chain; open addressing: the
                         // longest run of slots holding a name or a tombstone
  int LongestProbe = 0;  // the most slots or nodes one of those searches visited
  Spread HashSpread;
  int SecondCopies = 0;  // names held that are a later copy of one held before
  // Chaining: how many buckets hold 0, 1, ... names, and how many a hash
  // that throws each name into a bucket at random would give on average:
  // m * C(n, k) (1/m)^k (1 - 1/m)^(n-k).
  std::vector<int> ChainLengths;
  std::vector<double> Binomial;
  // Open addressing: how many names a hit reaches 0, 1, ... slots past the
  // first it visits (its probe length), and their mean and variance (the
  // spread Robin Hood hashing narrows). Cuckoo hashing: 0 is the first
  // place, 1 the second.
  std::vector<int> ProbeLengths;
  double LengthMean = 0;
  double LengthVariance = 0;
};

Figures Measure(const Workbench& bench);

// The point x where the chi-square distribution with `freedom` degrees has
// probability `p` below it.
double ChiSquareQuantile(double p, int freedom);
// The regularised lower incomplete gamma function P(a, x).
double LowerGamma(double a, double x);

}  // namespace design

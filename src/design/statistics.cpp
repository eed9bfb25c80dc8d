/*
 * Measures a table as it stands: its load, the cost of hits and misses, and how evenly the hash
 * spreads names. Measure drives the rest: it runs a search for each held name, counts home slots
 * from the traces, and passes the counts to MeasureSpread, whose threshold ChiSquareQuantile finds
 * by inverting LowerGamma. Then the path splits: open addressing takes its longest cluster and
 * returns, while chaining goes on to chain lengths and the binomial figures set beside them.
 */
#include "design/statistics.h"

#include <algorithm>
#include <cmath>

namespace design {

// Needs a > 0. The split at x = a + 1 gives each expansion the side where it converges quickly; x
// <= 0 returns first because log(x) is not finite there.
double LowerGamma(double a, double x) {
  if (x <= 0) return 0;
  // Summed as logarithms, so that a large power or gamma value does not overflow before the two
  // cancel.
  double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
  if (x < a + 1) {
    // The series x^a e^-x / Gamma(a+1) * (1 + x/(a+1) + x^2/((a+1)(a+2)) + ...).
    double term = 1 / a;
    // Starting from 1/a turns the Gamma(a) in front into the series' Gamma(a + 1).
    double sum = term;
    for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * front;
  }
  // The continued fraction of the upper function, by Lentz's method.
  constexpr double kTiny = 1e-300;
  double b = x + 1 - a;
  double c = 1 / kTiny;
  double d = 1 / b;
  double h = d;
  for (int i = 1; i < 1000; ++i) {
    double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    // A zero d or c would break the divisions by them, so a tiny value stands in.
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < 1e-15) break;
  }
  // The fraction gives the upper tail; the lower part is its complement.
  return 1 - front * h;
}

double ChiSquareQuantile(double p, int freedom) {
  double low = 0;
  // The mean is freedom and the variance 2 * freedom, so this bound lies over 20 standard
  // deviations up: about 49.3 for freedom 1. Bisection needs the answer below it.
  double high = freedom + 20 * std::sqrt(2.0 * freedom) + 20;
  for (int i = 0; i < 200; ++i) {
    double middle = (low + high) / 2;
    (LowerGamma(freedom / 2.0, middle / 2) < p ? low : high) = middle;
  }
  return (low + high) / 2;
}

namespace {

constexpr double kSpreadLevel = 0.95;

Spread MeasureSpread(const std::vector<int>& homes, int names) {
  Spread spread;
  int m = static_cast<int>(homes.size());
  if (m < 2 || names < 1) return spread;
  double expected = static_cast<double>(names) / m;
  // With homes {3, 1} and 4 names, 2 are expected in each, so the statistic is 0.5 + 0.5 = 1.
  for (int h : homes) spread.Statistic += (h - expected) * (h - expected) / expected;
  spread.Tested = true;
  spread.Freedom = m - 1;
  spread.Critical = ChiSquareQuantile(kSpreadLevel, spread.Freedom);
  spread.Flagged = spread.Statistic > spread.Critical;
  spread.OneBucket = names >= 2 && *std::max_element(homes.begin(), homes.end()) == names;
  spread.Rough = names < kRoughBelow * m;
  return spread;
}

std::vector<double> BinomialBuckets(int names, int size, int longest) {
  std::vector<double> expected(longest + 1, 0.0);
  // With one bucket 1 - p is 0, and the recurrence below would divide by it.
  if (size == 1) {
    if (names <= longest) expected[names] = 1;
    return expected;
  }
  double p = 1.0 / size;
  double term = std::pow(1 - p, names);
  for (int k = 0; k <= longest && k <= names; ++k) {
    expected[k] = size * term;
    // Steps from the chance of k names to that of k + 1. For 2 names in 2 buckets term runs 0.25,
    // 0.5, 0.25, so expected is 0.5, 1, 0.5.
    term *= (names - k) / (k + 1.0) * p / (1 - p);
  }
  return expected;
}

// The longest run of slots that hold a name or a tombstone, going round the
// end of the table; m when there is no empty slot.
int LongestCluster(const CollisionTable& table) {
  int m = table.Size();
  int first_empty = -1;
  for (int i = 0; i < m && first_empty < 0; ++i) {
    if (table.StateAt(i) == SlotState::kEmpty) first_empty = i;
  }
  if (first_empty < 0) return m;
  int longest = 0;
  int run = 0;
  // Starting just past an empty slot keeps a run that wraps round the end in one piece: with names
  // in slots 0 and 3 of 4, the result is 2.
  for (int k = 1; k <= m; ++k) {
    if (table.StateAt((first_empty + k) % m) == SlotState::kEmpty) {
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  return longest;
}

}  // namespace

Figures Measure(const Workbench& bench) {
  const CollisionTable& table = bench.Table();
  const Design& design = bench.Current();
  Figures f;
  f.Size = table.Size();
  f.Names = table.Names();
  f.Tombstones = table.Tombstones();
  f.Load = static_cast<double>(f.Names) / f.Size;
  f.Predicted = Predict(design.Collision, f.Names, f.Size);
  f.Miss = table.MeasuredMissCost();

  std::vector<int> homes(f.Size, 0);
  long long hits = 0;
  const std::vector<NameString>& held = bench.Held();
  for (std::size_t i = 0; i < held.size(); ++i) {
    // Equal names held earlier; Reach passes over that many, so each copy is charged for its own
    // position.
    int copies = static_cast<int>(std::count(held.begin(), held.begin() + i, held[i]));
    if (copies > 0) ++f.SecondCopies;
    Trace trace = table.Reach(held[i], copies);
    hits += trace.Comparisons;
    f.LongestProbe = std::max(f.LongestProbe, static_cast<int>(trace.Visited.size()));
    ++homes[trace.Home];
    if (IsOpenAddressing(design.Collision) && trace.Slot != trace.Home) ++f.Colliding;
    if (IsOpenAddressing(design.Collision) && !trace.Visited.empty()) {
      const std::size_t length = trace.Visited.size() - 1;
      if (f.ProbeLengths.size() <= length) f.ProbeLengths.resize(length + 1, 0);
      ++f.ProbeLengths[length];
    }
  }
  if (!held.empty() && !f.ProbeLengths.empty()) {
    double sum = 0;
    double squares = 0;
    for (std::size_t k = 0; k < f.ProbeLengths.size(); ++k) {
      sum += static_cast<double>(k) * f.ProbeLengths[k];
      squares += static_cast<double>(k) * static_cast<double>(k) * f.ProbeLengths[k];
    }
    const double n = static_cast<double>(held.size());
    f.LengthMean = sum / n;
    // Mean of the squares less the square of the mean.
    f.LengthVariance = squares / n - f.LengthMean * f.LengthMean;
  }
  f.HitMeasured = f.Names > 0;
  if (f.HitMeasured) f.Hit = static_cast<double>(hits) / f.Names;
  f.HashSpread = MeasureSpread(homes, f.Names);

  for (int i = 0; i < f.Size; ++i) {
    if (table.StateAt(i) == SlotState::kEmpty) ++f.Empty;
  }
  if (IsOpenAddressing(design.Collision)) {
    f.Longest = LongestCluster(table);
    return f;
  }
  // No chain is longer than the number of names, so this start gives way to the first real
  // minimum.
  f.Shortest = f.Names;
  for (int i = 0; i < f.Size; ++i) {
    int length = static_cast<int>(table.At(i).size());
    f.Shortest = std::min(f.Shortest, length);
    f.Longest = std::max(f.Longest, length);
    if (length > 1) f.Colliding += length - 1;
    if (static_cast<int>(f.ChainLengths.size()) <= length) f.ChainLengths.resize(length + 1, 0);
    ++f.ChainLengths[length];
  }
  f.Binomial = BinomialBuckets(f.Names, f.Size, f.Longest);
  return f;
}

}  // namespace design

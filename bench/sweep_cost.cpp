// The cost curve's sweep at the largest size the lab takes, timed: every
// strategy through every load step, with the program's own names drawn
// first (their drawing timed apart).
//   sweep_cost [size]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "design/sweep.h"
#include "names/name_generator.h"
#include "names/random.h"

int main(int argc, char** argv) {
  const int size = argc > 1 ? std::atoi(argv[1]) : design::kSweepLargestSize;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  RandomSeed = 0;
  std::vector<NameString> names(static_cast<std::size_t>(design::SweepNamesNeeded(size)));
  for (NameString& name : names) name = MakeRandomName();
  const auto drawn = Clock::now();
  const design::Sweep sweep = design::MeasureSweep(design::HashFunction::kFnv1a, size, names);
  const auto measured = Clock::now();
  long long operations = 0;
  for (const design::SweepCurve& curve : sweep.Curves) {
    for (const design::SweepPoint& point : curve.Points) {
      if (point.Measured) operations += design::kSweepMissProbes;
    }
    operations += curve.Points.empty() ? 0 : curve.Points.back().Names;
  }
  const double draw_s = std::chrono::duration<double>(drawn - start).count();
  const double sweep_s = std::chrono::duration<double>(measured - drawn).count();
  std::printf("cost curve, m = %d, FNV-1a: %zu names drawn in %.3f s; sweep %.3f s "
              "(goal < 0.2 s), %.0f ns an operation over %lld insertions and searches\n",
              size, names.size(), draw_s, sweep_s, sweep_s * 1e9 / operations, operations);
  return 0;
}

#include "design/sweep.h"

#include <algorithm>
#include <cmath>

namespace design {

namespace {

int Steps(Strategy strategy) {
  return IsOpenAddressing(strategy) ? kSweepOpenSteps : kSweepChainingSteps;
}

bool Holds(const CollisionTable& table, const NameString& name) {
  bool found = false;
  table.SearchCounted(name, found);
  return found;
}

int NamesAt(int step, int size) {
  return static_cast<int>(std::lround(step * kSweepStep * size));
}


SweepCurve MeasureCurve(Strategy strategy, HashFunction hash, int size,
                        const std::vector<NameString>& names) {
  SweepCurve curve;
  curve.Collision = strategy;
  std::unique_ptr<CollisionTable> table = MakeTable(strategy, hash, size);
  const int steps = Steps(strategy);
  const int fill = NamesAt(kSweepChainingSteps, size);
  long long work = 0;
  long long hits = 0;
  int held = 0;
  // The next name of the fill, and those that went in. Cuckoo hashing gives
  // a name two places, so two copies of a name fill both, a third can never
  // go in, and two names held twice that share a place block each other for
  // every seed of the second hash: its curve passes over a name it holds and
  // takes the next of the fill (which has 3m names, where an open-addressing
  // curve stops at 0.95m), so that it stops where the load does.
  int next = 0;
  std::vector<int> placed;
  const bool two_places = strategy == Strategy::kCuckoo;
  for (int step = 1; step <= steps; ++step) {
    SweepPoint point;
    point.Names = NamesAt(step, size);
    point.Load = static_cast<double>(point.Names) / size;
    point.Predicted = Predict(strategy, point.Names, size);
    for (; curve.Stop == SweepStop::kNone && held < point.Names; ++held) {
      // What reaching the name costs once it is in: the names met before
      // it, itself and the test that ends the search. An insertion never
      // looks for the name, so a later search for this copy meets what the
      // insertion met.
      while (two_places && next < fill && Holds(*table, names[next])) ++next;
      if (next >= fill) {
        curve.Stop = SweepStop::kNoNewNames;
        break;
      }
      placed.push_back(next);
      const int met = table->InsertCounted(names[next++]);
      work += met + 1;
      if (met < 0) {
        curve.Stop = SweepStop::kUnplaced;
      } else if (work > kSweepWorkLimit) {
        curve.Stop = SweepStop::kTooSlow;
      }
      hits += met + 2;
    }
    // Robin Hood's displacements keep the sum of the names' distances from
    // home as it is (each slot an insertion probes adds one to it, whichever
    // name is carried on), so reaching each name where it stands costs in
    // all what the insertions met, as in linear probing. Cuckoo's evictions
    // move names between their two places, which changes what reaching them
    // costs: each is searched for where it stands now.
    if (curve.Stop == SweepStop::kNone && two_places) {
      hits = 0;
      for (int i : placed) {
        bool found = false;
        const int cost = table->SearchCounted(names[i], found);
        hits += cost;
        work += cost + 1;
      }
    }
    if (curve.Stop == SweepStop::kNone) {
      point.Measured = true;
      point.Hit = point.Names > 0 ? static_cast<double>(hits) / point.Names : 0;
      long long misses = 0;
      int missed = 0;
      for (int i = 0; i < kSweepMissProbes; ++i) {
        bool found = false;
        const int cost = table->SearchCounted(names[fill + i], found);
        work += cost + 1;
        if (found) continue;
        misses += cost;
        ++missed;
      }
      point.MissMeasured = missed > 0;
      if (missed > 0) point.Miss = static_cast<double>(misses) / missed;
      if (work > kSweepWorkLimit) curve.Stop = SweepStop::kTooSlow;
    }
    curve.Points.push_back(point);
  }
  return curve;
}

}  // namespace

int SweepNamesNeeded(int size) {
  return NamesAt(kSweepChainingSteps, size) + kSweepMissProbes;
}

Sweep MeasureSweep(HashFunction hash, int size, const std::vector<NameString>& names) {
  Sweep sweep;
  sweep.Size = size;
  sweep.Hash = hash;
  for (Strategy strategy : kStrategies) {
    sweep.Curves.push_back(MeasureCurve(strategy, hash, size, names));
  }
  return sweep;
}

double SweepPlotTop(const Sweep& sweep, bool hits) {
  double highest = 1;
  for (const SweepCurve& curve : sweep.Curves) {
    for (const SweepPoint& point : curve.Points) {
      if (!point.Measured || point.Load > 1) continue;
      if (hits || point.MissMeasured) highest = std::max(highest, hits ? point.Hit : point.Miss);
    }
  }
  for (double top : {2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 15.0, 20.0, 30.0, 50.0}) {
    if (highest <= top) return top;
  }
  return 100;
}

}  // namespace design

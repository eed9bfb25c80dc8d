// Quadratic probing: home + i*i. On m slots it reaches only the squares
// modulo m (on 16 slots the offsets 0, 1, 4 and 9), so an insertion can find
// no free slot while others are free. (m - i)^2 is i^2 modulo m, so the
// offsets of i = 0 to m/2 already reach every slot the sequence ever does.

#include <cmath>

#include "design/strategies.h"

namespace design {

namespace {

class QuadraticProbingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;

 protected:
  long long Offset(long long i, int /*step*/) const override { return i * i; }
  long long Period(int /*step*/) const override { return size_ / 2 + 1; }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeQuadraticProbing(HashFunction hash, int size) {
  return std::make_unique<QuadraticProbingTable>(hash, size);
}

// Probing whose sequence depends on the home slot alone: the textbook's
// 1 - ln(1 - a) - a/2 probes for a hit and 1/(1 - a) - a - ln(1 - a) for a
// miss, converted as for linear probing (hit + 1; miss - 1 + a).
Prediction PredictSecondaryClustering(int names, int size) {
  Prediction p;
  double a = static_cast<double>(names) / size;
  if (a >= 1) return p;
  p.HitDefined = names > 0;
  if (p.HitDefined) p.Hit = 1 - std::log(1 - a) - a / 2 + 1;
  p.MissDefined = true;
  p.Miss = 1 / (1 - a) - a - std::log(1 - a) - 1 + a;
  return p;
}

}  // namespace design

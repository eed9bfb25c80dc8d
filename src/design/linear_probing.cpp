// Linear probing: home, home + 1, home + 2, ... Every slot is reached; runs
// of taken slots grow into each other (primary clustering).

#include <cmath>

#include "design/strategies.h"

namespace design {

namespace {

class LinearProbingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;

 protected:
  long long Offset(long long i, int /*step*/) const override { return i; }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeLinearProbing(HashFunction hash, int size) {
  return std::make_unique<LinearProbingTable>(hash, size);
}

// The textbook's probes: 1/2 (1 + 1/(1 - a)) for a hit, 1/2 (1 + 1/(1 - a)^2)
// for a miss, the miss's last probe being the empty slot. By the rule a hit
// costs its probes + 1; a miss costs its probes - 1 (the names it met), + 1
// unless its home slot is empty, which it is with probability 1 - a.
Prediction PredictLinearProbing(int names, int size) {
  Prediction p;
  double a = static_cast<double>(names) / size;
  if (a >= 1) return p;
  p.HitDefined = names > 0;
  if (p.HitDefined) p.Hit = 0.5 * (1 + 1 / (1 - a)) + 1;
  p.MissDefined = true;
  p.Miss = 0.5 * (1 + 1 / ((1 - a) * (1 - a))) - 1 + a;
  return p;
}

}  // namespace design

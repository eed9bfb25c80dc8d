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
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<QuadraticProbingTable>(*this);
  }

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
// miss.
Prediction PredictSecondaryClustering(int names, int size) {
  return OpenAddressingPrediction(
      names, size, [](double a) { return 1 - std::log(1 - a) - a / 2; },
      [](double a) { return 1 / (1 - a) - a - std::log(1 - a); });
}

}  // namespace design

// Linear probing: home, home + 1, home + 2, ... Every slot is reached; runs
// of taken slots grow into each other (primary clustering).

#include "design/strategies.h"

namespace design {

namespace {

class LinearProbingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<LinearProbingTable>(*this);
  }

 protected:
  long long Offset(long long i, int /*step*/) const override { return i; }
  long long Stride(int /*step*/) const override { return 1; }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeLinearProbing(HashFunction hash, int size) {
  return std::make_unique<LinearProbingTable>(hash, size);
}

// The textbook's 1/2 (1 + 1/(1 - a)) probes for a hit and 1/2 (1 + 1/(1 - a)^2)
// for a miss.
Prediction PredictLinearProbing(int names, int size) {
  return OpenAddressingPrediction(
      names, size, [](double a) { return 0.5 * (1 + 1 / (1 - a)); },
      [](double a) { return 0.5 * (1 + 1 / ((1 - a) * (1 - a))); });
}

}  // namespace design

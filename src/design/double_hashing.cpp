// Double hashing: home + i * step, step = 1 + (H mod (m - 1)), a second
// hash of the same value H; on 1 or 2 slots the step is 1. A step sharing a
// factor g with m reaches m/g slots only, and the sequence repeats after
// them: a prime m lets every step reach every slot.

#include <cmath>
#include <numeric>

#include "design/strategies.h"

namespace design {

namespace {

class DoubleHashingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<DoubleHashingTable>(*this);
  }

  // Over every start and every step 1 to m - 1 the second hash can give.
  // The slots a step reaches from a start form a cycle; along each cycle the
  // cost from every start comes from one backward sweep, so the whole figure
  // takes m^2 steps, not m^3.
  double MeasuredMissCost() const override {
    int last_step = size_ > 2 ? size_ - 1 : 1;
    long long total = 0;
    std::vector<int> cycle;
    for (int step = 1; step <= last_step; ++step) {
      int cycles = std::gcd(step, size_);
      int length = size_ / cycles;
      for (int first = 0; first < cycles; ++first) {
        cycle.clear();
        for (int k = 0, slot = first; k < length; ++k, slot = (slot + step) % size_) {
          cycle.push_back(slot);
        }
        total += CycleCost(cycle);
      }
    }
    return static_cast<double>(total) / (static_cast<double>(size_) * last_step);
  }

 protected:
  int StepOf(uint32_t hash) const override {
    return size_ > 2 ? 1 + static_cast<int>(hash % static_cast<uint32_t>(size_ - 1)) : 1;
  }
  long long Offset(long long i, int step) const override { return i * step; }
  long long Stride(int step) const override { return step; }
  long long Period(int step) const override { return size_ / std::gcd(step, size_); }

 private:
  // The summed miss cost from every start on one cycle of slots.
  long long CycleCost(const std::vector<int>& cycle) const {
    int length = static_cast<int>(cycle.size());
    int empty = -1;
    int names = 0;
    for (int k = 0; k < length; ++k) {
      if (states_[cycle[k]] == SlotState::kEmpty) empty = k;
      if (states_[cycle[k]] == SlotState::kName) ++names;
    }
    if (empty < 0) return static_cast<long long>(length) * CostOf(names);
    // From the empty slot backwards: the names met before the next empty one.
    long long total = 0;
    int met = 0;
    for (int back = 1; back < length; ++back) {
      int k = (empty - back + length) % length;
      SlotState state = states_[cycle[k]];
      if (state == SlotState::kEmpty) met = 0;
      if (state == SlotState::kName) ++met;
      total += CostOf(met);
    }
    return total;
  }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeDoubleHashing(HashFunction hash, int size) {
  return std::make_unique<DoubleHashingTable>(hash, size);
}

// Uniform hashing, which double hashing comes close to: the textbook's
// (1/a) ln(1/(1 - a)) probes for a hit and 1/(1 - a) for a miss.
Prediction PredictDoubleHashing(int names, int size) {
  return OpenAddressingPrediction(
      names, size, [](double a) { return std::log(1 / (1 - a)) / a; },
      [](double a) { return 1 / (1 - a); });
}

}  // namespace design

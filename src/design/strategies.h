#pragma once
// Inside the workbench: the strategies' files and what they share.

#include <memory>

#include "design/design.h"

namespace design {

// The slots of a table without chains, and the walk every open-addressing
// strategy shares; a strategy gives its probe sequence.
class OpenAddressingTable : public CollisionTable {
 public:
  OpenAddressingTable(HashFunction hash, int size);
  Trace Insert(const NameString& name) override;
  Trace Reach(const NameString& key, int copies) const override;
  Trace Delete(const NameString& key) override;
  int Size() const override { return size_; }
  int Names() const override { return names_; }
  int Tombstones() const override { return tombstones_; }
  std::vector<NameString> At(int i) const override;
  SlotState StateAt(int i) const override { return states_[i]; }
  double MeasuredMissCost() const override;
  int InsertCounted(const NameString& name) override;
  int SearchCounted(const NameString& key, bool& found) const override;
  std::vector<int> Reachable(int home, int step) const override;
  std::vector<int> Steps() const override;

 protected:
  // The step of a name whose hash value is `hash`; 0 when the sequence has
  // none.
  virtual int StepOf(uint32_t /*hash*/) const { return 0; }
  // The offset of the i-th slot of the sequence from the home slot, i from 0.
  virtual long long Offset(long long i, int step) const = 0;
  // The distance between one slot of the sequence and the next when it is
  // the same all along (Offset(i, step) = i x Stride(step)), else 0.
  virtual long long Stride(int /*step*/) const { return 0; }
  // How many slots a probe may visit: enough for its sequence to reach every
  // slot it ever reaches.
  virtual long long Period(int /*step*/) const { return size_; }
  // One division a probe: home and the offset's remainder are both below m.
  int SlotOf(int home, int step, long long i) const {
    const int slot = home + static_cast<int>(Offset(i, step) % size_);
    return slot >= size_ ? slot - size_ : slot;
  }
  // Calls `visit` with each slot of the sequence from `home` in turn, i from
  // 0 to the period, until it returns true. Each slot is the last moved on by
  // the offsets' difference (reduced below m should a sequence's ever pass
  // it), so a long probe costs no division a slot: the cost curve's walks
  // are long.
  template <typename Visit>
  void Walk(int home, int step, Visit visit) const {
    const long long period = Period(step);
    long long offset = 0;  // the offset of slot i: 0 for i = 0 in every sequence
    int slot = home;
    const long long even = Stride(step);
    const int stride = static_cast<int>(even % size_);
    for (long long i = 0; i < period; ++i) {
      if (i > 0 && even > 0) {
        slot += stride;
        if (slot >= size_) slot -= size_;
      } else if (i > 0) {
        const long long next = Offset(i, step);
        long long moved = next - offset;
        offset = next;
        if (moved >= size_) moved %= size_;
        slot += static_cast<int>(moved);
        if (slot >= size_) slot -= size_;
      }
      if (visit(slot)) return;
    }
  }
  // The cost of a search for a name the table does not hold, from `home`.
  int MissCost(int home, int step) const;

  int size_;
  std::vector<SlotState> states_;
  std::vector<NameString> slots_;
  HashFunction hash_;
  int names_ = 0;

 private:
  // Walks the key's sequence until the key's copy after `copies` others, an
  // empty slot or the period's end; that copy's slot or -1. Null `key`: a
  // name the table lacks.
  int Seek(int home, int step, const NameString* key, int copies, Trace* trace, int& met) const;
  Trace Start(const NameString& name) const;

  int tombstones_ = 0;
};

// The textbook's expected probes of open addressing for a hit and a miss at
// load factor a (0 <= a < 1), converted to the counting rule: a hit costs its
// probes + 1; a miss, whose last probe is the empty slot, costs its probes
// - 1 (the names it met) and 1 more unless its home slot is empty, which it
// is with probability 1 - a. A full table has no figure.
Prediction OpenAddressingPrediction(int names, int size, double (*hit_probes)(double a),
                                    double (*miss_probes)(double a));

// The comparisons a probe that met `met` names costs.
inline int CostOf(int met) {
  return met > 0 ? met + 1 : 0;
}

}  // namespace design

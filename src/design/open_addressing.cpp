// The walk every open-addressing strategy shares. An insertion takes the
// first slot of its sequence that holds no name (an empty slot or a
// tombstone); a search passes tombstones and names that differ and stops at
// the key or at an empty slot; a deletion leaves a tombstone, so that the
// names beyond it on other sequences are still found.

#include <algorithm>

#include "design/strategies.h"

namespace design {

OpenAddressingTable::OpenAddressingTable(HashFunction hash, int size)
    : size_(size), states_(size, SlotState::kEmpty), slots_(size), hash_(hash) {}

std::vector<int> OpenAddressingTable::Reachable(int home, int step) const {
  std::vector<bool> reached(size_, false);
  const long long period = Period(step);
  for (long long i = 0; i < period; ++i) reached[SlotOf(home, step, i)] = true;
  std::vector<int> slots;
  for (int slot = 0; slot < size_; ++slot) {
    if (reached[slot]) slots.push_back(slot);
  }
  return slots;
}

// A step is its hash value's: every value below m + 1 gives each step the
// strategy can give (double hashing's 1 + H mod (m - 1) runs through them
// all by H = m - 2).
std::vector<int> OpenAddressingTable::Steps() const {
  std::vector<int> steps;
  for (uint32_t h = 0; h <= static_cast<uint32_t>(size_); ++h) steps.push_back(StepOf(h));
  std::sort(steps.begin(), steps.end());
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  return steps;
}

Trace OpenAddressingTable::Start(const NameString& name) const {
  Trace trace;
  uint32_t h = HashValue(hash_, name);
  trace.Home = static_cast<int>(h % static_cast<uint32_t>(size_));
  trace.Step = StepOf(h);
  return trace;
}

int OpenAddressingTable::Seek(int home, int step, const NameString* key, int copies, Trace* trace,
                              int& met) const {
  met = 0;
  // The copies passed so far, by slot: quadratic and triangular sequences
  // may come back to a slot before their period ends, and a copy met again
  // is compared again but is not the next copy.
  std::vector<int> passed;
  int found = -1;
  Walk(home, step, [&](int slot) {
    const SlotState state = states_[slot];
    if (trace) trace->Visited.push_back({slot, state, slots_[slot]});
    if (state == SlotState::kEmpty) return true;
    if (state == SlotState::kTombstone) return false;
    ++met;
    if (!key || !(slots_[slot] == *key)) return false;
    if (std::find(passed.begin(), passed.end(), slot) != passed.end()) return false;
    if (static_cast<int>(passed.size()) == copies) {
      found = slot;
      return true;
    }
    passed.push_back(slot);
    return false;
  });
  return found;
}

Trace OpenAddressingTable::Insert(const NameString& name) {
  Trace trace = Start(name);
  long long period = Period(trace.Step);
  for (long long i = 0; i < period; ++i) {
    int slot = SlotOf(trace.Home, trace.Step, i);
    trace.Visited.push_back({slot, states_[slot], slots_[slot]});
    if (states_[slot] == SlotState::kName) continue;
    if (states_[slot] == SlotState::kTombstone) --tombstones_;
    states_[slot] = SlotState::kName;
    slots_[slot] = name;
    ++names_;
    trace.Result = Outcome::kInserted;
    trace.Slot = slot;
    return trace;
  }
  trace.Result = names_ == size_ ? Outcome::kFull : Outcome::kNoReachableSlot;
  return trace;
}

int OpenAddressingTable::InsertCounted(const NameString& name) {
  const Trace start = Start(name);
  int met = 0;
  int taken = -1;
  Walk(start.Home, start.Step, [&](int slot) {
    if (states_[slot] == SlotState::kName) {
      ++met;
      return false;
    }
    taken = slot;
    return true;
  });
  if (taken < 0) return -1;
  if (states_[taken] == SlotState::kTombstone) --tombstones_;
  states_[taken] = SlotState::kName;
  slots_[taken] = name;
  ++names_;
  return met;
}

int OpenAddressingTable::SearchCounted(const NameString& key, bool& found) const {
  const Trace start = Start(key);
  int met = 0;
  found = Seek(start.Home, start.Step, &key, 0, nullptr, met) >= 0;
  return CostOf(met);
}

Trace OpenAddressingTable::Reach(const NameString& key, int copies) const {
  Trace trace = Start(key);
  int met = 0;
  trace.Slot = Seek(trace.Home, trace.Step, &key, copies, &trace, met);
  trace.Result = trace.Slot >= 0 ? Outcome::kFound : Outcome::kMissed;
  trace.Comparisons = CostOf(met);
  return trace;
}

Trace OpenAddressingTable::Delete(const NameString& key) {
  Trace trace = Search(key);
  if (trace.Result == Outcome::kFound) {
    states_[trace.Slot] = SlotState::kTombstone;
    ++tombstones_;
    --names_;
    trace.Result = Outcome::kDeleted;
  }
  return trace;
}

std::vector<NameString> OpenAddressingTable::At(int i) const {
  if (states_[i] != SlotState::kName) return {};
  return {slots_[i]};
}

int OpenAddressingTable::MissCost(int home, int step) const {
  int met = 0;
  Seek(home, step, nullptr, 0, nullptr, met);
  return CostOf(met);
}

Prediction OpenAddressingPrediction(int names, int size, double (*hit_probes)(double a),
                                    double (*miss_probes)(double a)) {
  Prediction p;
  double a = static_cast<double>(names) / size;
  if (a >= 1) return p;
  p.HitDefined = names > 0;
  if (p.HitDefined) p.Hit = hit_probes(a) + 1;
  p.MissDefined = true;
  p.Miss = miss_probes(a) - 1 + a;
  return p;
}

double OpenAddressingTable::MeasuredMissCost() const {
  long long total = 0;
  for (int home = 0; home < size_; ++home) total += MissCost(home, 0);
  return static_cast<double>(total) / size_;
}

}  // namespace design

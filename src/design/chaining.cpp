// Separate chaining: each bucket a chain of names in insertion order, walked
// from the head as the program walks its own (the last node is where a walk
// that found nothing stops).

#include <algorithm>

#include "design/strategies.h"

namespace design {

namespace {

class ChainingTable : public CollisionTable {
 public:
  ChainingTable(HashFunction hash, int size) : hash_(hash), chains_(size) {}
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<ChainingTable>(*this);
  }

  Trace Insert(const NameString& name) override {
    Trace trace = Start(name);
    std::vector<NameString>& chain = chains_[trace.Home];
    for (const NameString& node : chain)
      trace.Visited.push_back({trace.Home, SlotState::kName, node});
    chain.push_back(name);
    ++names_;
    trace.Result = Outcome::kInserted;
    trace.Slot = trace.Home;
    return trace;
  }

  Trace Reach(const NameString& key, int copies) const override {
    Trace trace = Start(key);
    Walk(key, trace, copies);
    return trace;
  }

  Trace Delete(const NameString& key) override {
    Trace trace = Start(key);
    if (int at = Walk(key, trace, 0); at >= 0) {
      std::vector<NameString>& chain = chains_[trace.Home];
      chain.erase(chain.begin() + at);
      --names_;
      trace.Result = Outcome::kDeleted;
    }
    return trace;
  }

  int InsertCounted(const NameString& name) override {
    std::vector<NameString>& chain = chains_[Start(name).Home];
    chain.push_back(name);
    ++names_;
    return static_cast<int>(chain.size()) - 1;
  }

  int SearchCounted(const NameString& key, bool& found) const override {
    const std::vector<NameString>& chain = chains_[Start(key).Home];
    int met = 0;
    found = false;
    for (const NameString& node : chain) {
      ++met;
      if (node == key) {
        found = true;
        break;
      }
    }
    return CostOf(met);
  }

  int Size() const override { return static_cast<int>(chains_.size()); }
  int Names() const override { return names_; }
  int Tombstones() const override { return 0; }
  std::vector<int> Reachable(int home, int) const override { return {home}; }
  std::vector<int> Steps() const override { return {0}; }
  std::vector<NameString> At(int i) const override { return chains_[i]; }
  SlotState StateAt(int i) const override {
    return chains_[i].empty() ? SlotState::kEmpty : SlotState::kName;
  }

  double MeasuredMissCost() const override {
    long long total = 0;
    for (const auto& chain : chains_) total += CostOf(static_cast<int>(chain.size()));
    return static_cast<double>(total) / Size();
  }

 private:
  Trace Start(const NameString& name) const {
    Trace trace;
    trace.Home = static_cast<int>(HashValue(hash_, name) % chains_.size());
    return trace;
  }

  // The position in its chain of the key's copy after `copies` others, or -1.
  int Walk(const NameString& key, Trace& trace, int copies) const {
    const std::vector<NameString>& chain = chains_[trace.Home];
    int met = 0;
    int at = -1;
    for (const NameString& node : chain) {
      trace.Visited.push_back({trace.Home, SlotState::kName, node});
      ++met;
      if (node == key && copies-- == 0) {
        at = met - 1;
        break;
      }
    }
    trace.Comparisons = CostOf(met);
    trace.Result = at >= 0 ? Outcome::kFound : Outcome::kMissed;
    trace.Slot = at >= 0 ? trace.Home : -1;
    return at;
  }

  HashFunction hash_;
  std::vector<std::vector<NameString>> chains_;
  int names_ = 0;
};

}  // namespace

std::unique_ptr<CollisionTable> MakeChaining(HashFunction hash, int size) {
  return std::make_unique<ChainingTable>(hash, size);
}

// A name's place in its chain is on average 1 + (n - 1) / 2m, the textbook's
// 1 + a/2 - a/2n names; the rule adds 1. A miss compares the L names of its
// chain, a on average, and 1 more unless the chain is empty, which a given
// bucket is with probability (1 - 1/m)^n.
Prediction PredictChaining(int names, int size) {
  Prediction p;
  double a = static_cast<double>(names) / size;
  p.HitDefined = names > 0;
  if (p.HitDefined) p.Hit = 2 + a / 2 - a / (2.0 * names);
  p.MissDefined = true;
  double empty = 1;
  for (int i = 0; i < names; ++i) empty *= 1 - 1.0 / size;
  p.Miss = a + 1 - empty;
  return p;
}

}  // namespace design

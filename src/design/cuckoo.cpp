// Cuckoo hashing in one table of m slots with two hash functions: a name's
// first place is its home, H mod m under the design's hash, and its second
// is home + 1 + (G mod (m - 1)), mod m, where G is FNV-1a of the same bytes
// started from a seed of its own (on one slot both places are that slot).
// One table, not two of m/2: the workbench's size m, its load n/m, its
// listing and its picture stay those of one row of slots, and the two
// places of a name always differ.
//
// A name is only ever in one of its two places, so a search looks at two
// slots at most: the first, then the second (a name may stand in its second
// place while its first is empty, after a deletion). A deletion empties the
// slot; there are no tombstones.
//
// An insertion takes its first place if it is empty, else its second; when
// both are taken it takes its first and evicts the name there, which goes to
// its other place, evicting that place's name in turn, and so on. When the
// chain has made CuckooEvictionBound(m) evictions and the name in hand still
// finds its place taken, the chain has almost surely met a cycle: the table
// is rebuilt with the second hash's next seed (the size stays; the names go
// in again in the order of their slots, the one in hand last). After
// kCuckooMostRebuilds rebuilds that fail the name is not placed and the table
// is as it was before.

#include <bit>

#include "design/strategies.h"

namespace design {

namespace {

uint32_t SeededFnv1a(std::string_view bytes, uint32_t seed) {
  uint32_t h = 2166136261u ^ seed;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// The second hash's seed number k: (k + 1) times the golden ratio's 32 bits,
// so that even seed 0 differs from plain FNV-1a.
uint32_t SeedOf(int k) {
  return static_cast<uint32_t>(k + 1) * 0x9E3779B9u;
}

class CuckooTable : public CollisionTable {
 public:
  CuckooTable(HashFunction hash, int size)
      : hash_(hash), size_(size), states_(size, SlotState::kEmpty), slots_(size) {}
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<CuckooTable>(*this);
  }

  Trace Insert(const NameString& name) override {
    Trace trace = Begin(name);
    // The first place, and the second only when the first is taken.
    for (int place : Places(trace)) {
      trace.Visited.push_back(VisitOf(place));
      if (states_[place] == SlotState::kEmpty) {
        Put(place, name);
        ++names_;
        trace.Result = Outcome::kInserted;
        trace.Slot = place;
        return trace;
      }
    }
    if (names_ == size_) {
      trace.Result = Outcome::kFull;
      return trace;
    }
    NameString hand{};
    int new_at = -1;
    const bool placed = Chain(name, trace.Home, &trace, hand, trace.Evictions, new_at);
    evictions_ += trace.Evictions;
    if (placed) {
      ++names_;
      trace.Result = Outcome::kInserted;
      trace.Slot = new_at;
      return trace;
    }
    // The chain gave up: every name held and the one in hand, again, with
    // the next seeds. The table before the chain goes with the trace.
    CuckooTable before(*this);
    before.Undo(trace.Moves, hand);
    trace.Before = std::move(before.slots_);
    std::vector<NameString> all;
    for (int i = 0; i < size_; ++i) {
      if (states_[i] == SlotState::kName) all.push_back(slots_[i]);
    }
    all.push_back(hand);
    for (int tries = 0; tries < kCuckooMostRebuilds; ++tries) {
      ++trace.Rebuilds;
      ++rebuilds_;
      CuckooTable rebuilt(hash_, size_);
      rebuilt.seed_ = seed_ + 1 + tries;
      int made = 0;
      bool every = true;
      for (const NameString& each : all) {
        if (!rebuilt.PlaceQuietly(each, made)) {
          every = false;
          break;
        }
      }
      trace.Evictions += made;
      trace.RebuildEvictions += made;
      evictions_ += made;
      if (!every) continue;
      states_ = std::move(rebuilt.states_);
      slots_ = std::move(rebuilt.slots_);
      seed_ = rebuilt.seed_;
      ++names_;
      trace.Result = Outcome::kInserted;
      // Which copy is the new one no longer shows: the last a search reaches.
      trace.Slot = Find(name, 0);
      for (int copies = 1; Find(name, copies) >= 0; ++copies) trace.Slot = Find(name, copies);
      return trace;
    }
    Undo(trace.Moves, hand);
    trace.Result = Outcome::kNoReachableSlot;
    return trace;
  }

  Trace Reach(const NameString& key, int copies) const override {
    Trace trace = Begin(key);
    int met = 0;
    trace.Slot = -1;
    for (int place : Places(trace)) {
      trace.Visited.push_back(VisitOf(place));
      if (states_[place] != SlotState::kName) continue;
      ++met;
      if (slots_[place] == key && copies-- == 0) {
        trace.Slot = place;
        break;
      }
    }
    trace.Result = trace.Slot >= 0 ? Outcome::kFound : Outcome::kMissed;
    trace.Comparisons = CostOf(met);
    return trace;
  }

  Trace Delete(const NameString& key) override {
    Trace trace = Search(key);
    if (trace.Result != Outcome::kFound) return trace;
    states_[trace.Slot] = SlotState::kEmpty;
    slots_[trace.Slot] = NameString{};
    --names_;
    trace.Result = Outcome::kDeleted;
    return trace;
  }

  int InsertCounted(const NameString& name) override {
    const Trace trace = Insert(name);
    if (trace.Result != Outcome::kInserted) return -1;
    return trace.Slot == trace.Home ? 0 : 1;
  }

  // Reach's two places without its trace, for the cost curve.
  int SearchCounted(const NameString& key, bool& found) const override {
    const int first = FirstOf(key);
    const int second = SecondOf(key, first);
    const int places[] = {first, second};
    int met = 0;
    found = false;
    for (int k = 0; k < (second == first ? 1 : 2) && !found; ++k) {
      if (states_[places[k]] != SlotState::kName) continue;
      ++met;
      found = slots_[places[k]] == key;
    }
    return CostOf(met);
  }

  int Size() const override { return size_; }
  int Names() const override { return names_; }
  int Tombstones() const override { return 0; }
  std::vector<NameString> At(int i) const override {
    if (states_[i] != SlotState::kName) return {};
    return {slots_[i]};
  }
  SlotState StateAt(int i) const override { return states_[i]; }
  std::vector<int> Reachable(int home, int /*step*/) const override { return {home}; }
  std::vector<int> Steps() const override { return {0}; }
  long long Evictions() const override { return evictions_; }
  int Rebuilds() const override { return rebuilds_; }

  // Over every first place and every second place the second hash can give
  // it (each of the m - 1 other slots): the names in the two, compared, and
  // the test that ends the probe when there was one.
  double MeasuredMissCost() const override {
    if (size_ == 1) return CostOf(names_);
    long long total = 0;
    for (int first = 0; first < size_; ++first) {
      if (states_[first] == SlotState::kName) {
        total += 3LL * (names_ - 1) + 2LL * (size_ - names_);
      } else {
        total += 2LL * names_;
      }
    }
    return static_cast<double>(total) / (static_cast<double>(size_) * (size_ - 1));
  }

 private:
  int FirstOf(const NameString& name) const {
    return static_cast<int>(HashValue(hash_, name) % static_cast<uint32_t>(size_));
  }
  int SecondOf(const NameString& name, int first) const {
    if (size_ == 1) return first;
    const uint32_t g = SeededFnv1a(NameText(name), SeedOf(seed_));
    return (first + 1 + static_cast<int>(g % static_cast<uint32_t>(size_ - 1))) % size_;
  }
  // The place of `name` other than `slot`, one of its two.
  int OtherPlace(const NameString& name, int slot) const {
    const int first = FirstOf(name);
    return slot == first ? SecondOf(name, first) : first;
  }
  Trace Begin(const NameString& name) const {
    Trace trace;
    trace.Home = FirstOf(name);
    trace.Other = SecondOf(name, trace.Home);
    return trace;
  }
  std::vector<int> Places(const Trace& trace) const {
    if (trace.Other == trace.Home) return {trace.Home};
    return {trace.Home, trace.Other};
  }
  Visit VisitOf(int slot) const { return {slot, states_[slot], slots_[slot]}; }
  void Put(int slot, const NameString& name) {
    states_[slot] = SlotState::kName;
    slots_[slot] = name;
  }
  int Find(const NameString& name, int copies) const { return Reach(name, copies).Slot; }

  // The chain of evictions from `name` taking slot `at`: true once a name
  // lands in an empty slot; false when the bound is reached with `hand`
  // still to place. Each move and slot visited goes into `trace` when there
  // is one.
  // `new_at` is where the name being inserted stands (a cycle may evict it
  // from its first place to its second).
  bool Chain(const NameString& name, int at, Trace* trace, NameString& hand, int& evictions,
             int& new_at) {
    const int bound = CuckooEvictionBound(size_);
    hand = name;
    bool hand_is_new = true;
    int from = -1;
    int visit = 0;  // the index in Visited of `at`: the first place's
    for (;;) {
      if (states_[at] == SlotState::kEmpty) {
        Put(at, hand);
        if (hand_is_new) new_at = at;
        if (trace) trace->Moves.push_back({hand, from, at, visit});
        return true;
      }
      if (evictions == bound) return false;
      if (trace) trace->Moves.push_back({hand, from, at, visit});
      NameString evicted = slots_[at];
      const bool evicted_is_new = at == new_at;
      slots_[at] = hand;
      if (hand_is_new) new_at = at;
      hand_is_new = evicted_is_new;
      ++evictions;
      hand = evicted;
      from = at;
      at = OtherPlace(hand, at);
      if (trace) {
        trace->Visited.push_back(VisitOf(at));
        visit = static_cast<int>(trace->Visited.size()) - 1;
      }
    }
  }

  // A rebuild's insertion: no trace, the evictions added to `made`.
  bool PlaceQuietly(const NameString& name, int& made) {
    const int first = FirstOf(name);
    const int second = SecondOf(name, first);
    for (int place : {first, second}) {
      if (states_[place] == SlotState::kEmpty) {
        Put(place, name);
        ++names_;
        return true;
      }
    }
    NameString hand{};
    int evictions = 0;
    int new_at = -1;
    const bool placed = Chain(name, first, nullptr, hand, evictions, new_at);
    made += evictions;
    if (placed) ++names_;
    return placed;
  }

  // Takes a failed chain back: each slot a move filled gets again the name
  // the move evicted, the last evicted being `hand`.
  void Undo(const std::vector<Move>& moves, NameString hand) {
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
      NameString there = slots_[move->To];
      slots_[move->To] = hand;
      hand = there;
    }
  }

  HashFunction hash_;
  int size_;
  std::vector<SlotState> states_;
  std::vector<NameString> slots_;
  int names_ = 0;
  int seed_ = 0;
  long long evictions_ = 0;
  int rebuilds_ = 0;
};

}  // namespace

int CuckooEvictionBound(int size) {
  return 4 + 2 * static_cast<int>(std::bit_width(static_cast<unsigned>(size)));
}

std::unique_ptr<CollisionTable> MakeCuckoo(HashFunction hash, int size) {
  return std::make_unique<CuckooTable>(hash, size);
}

// A hit looks at two places at most: 2 or 3 comparisons, with no textbook
// figure between. A miss looks at both places, each holding a name with
// probability a: 2a names compared, and the test that ends it unless both
// were empty, (1 - a)^2.
Prediction PredictCuckoo(int names, int size) {
  Prediction p;
  const double a = static_cast<double>(names) / size;
  if (a >= 1) return p;
  p.MissDefined = true;
  p.Miss = 2 * a + 1 - (1 - a) * (1 - a);
  return p;
}

}  // namespace design

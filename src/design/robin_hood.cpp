// Robin Hood hashing: linear probing (home, home + 1, ...) in which the name
// being inserted, once it is farther from its home than a slot's occupant is
// from its own, takes that slot, and the occupant is carried on the same way:
// the rich give to the poor, so no name waits much longer than the others.
// A name's distance is how many slots past its home it stands. Ties leave the
// occupant where it is, so copies of a name stay in the order they went in.
//
// Every name stands at the end of an unbroken run of names from its home,
// and along a run the distances never rise by more than 1 a slot. So a
// search may stop at a name nearer its home than the probe has come: the key,
// were it farther on, would have taken that slot. That name is not compared
// with the key (its distance alone says the key is not there), and the stop
// is the test that ends the probe: a miss that compared j names costs j + 1,
// as a miss that ends at an empty slot does.
//
// A deletion empties the key's slot and shifts each name after it that is
// away from its home back one slot, until an empty slot or a name at its home
// (backward shift): the runs stay unbroken, and no tombstone is left.

#include "design/strategies.h"

namespace design {

namespace {

class RobinHoodTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<RobinHoodTable>(*this);
  }

  Trace Insert(const NameString& name) override {
    Trace trace = Begin(name);
    if (names_ == size_) {
      for (int i = 0; i < size_; ++i) {
        const int slot = Next(trace.Home, i);
        trace.Visited.push_back({slot, states_[slot], slots_[slot]});
        trace.Distances.push_back(DistanceAt(slot));
      }
      trace.Result = Outcome::kFull;
      return trace;
    }
    NameString carried = name;
    int carried_home = trace.Home;
    int carried_from = -1;  // the name being inserted
    int distance = 0;       // the carried name's, at the slot now probed
    for (int i = 0;; ++i) {
      const int slot = Next(trace.Home, i);
      trace.Visited.push_back({slot, states_[slot], slots_[slot]});
      trace.Distances.push_back(states_[slot] == SlotState::kEmpty ? -1 : DistanceAt(slot));
      if (states_[slot] == SlotState::kEmpty) {
        states_[slot] = SlotState::kName;
        slots_[slot] = carried;
        homes_[slot] = carried_home;
        if (carried_from < 0) {
          trace.Slot = slot;
        } else {
          trace.Moves.push_back({carried, carried_from, slot, i});
        }
        break;
      }
      const int theirs = DistanceAt(slot);
      if (theirs < distance) {
        // The occupant is nearer its home: the carried name takes its slot.
        if (carried_from < 0) {
          trace.Slot = slot;
          trace.Moves.push_back({carried, -1, slot, i});
        } else {
          trace.Moves.push_back({carried, carried_from, slot, i});
        }
        std::swap(carried, slots_[slot]);
        std::swap(carried_home, homes_[slot]);
        carried_from = slot;
        distance = theirs;
      }
      ++distance;
    }
    ++names_;
    trace.Result = Outcome::kInserted;
    return trace;
  }

  Trace Reach(const NameString& key, int copies) const override {
    Trace trace = Begin(key);
    int met = 0;
    trace.Slot = Seek(trace.Home, &key, copies, &trace, met);
    trace.Result = trace.Slot >= 0 ? Outcome::kFound : Outcome::kMissed;
    trace.Comparisons = CostOf(met);
    return trace;
  }

  Trace Delete(const NameString& key) override {
    Trace trace = Search(key);
    if (trace.Result != Outcome::kFound) return trace;
    int hole = trace.Slot;
    // At most m - 1 names follow the key's slot.
    for (int shifted = 0;; ++shifted) {
      const int next = Next(hole, 1);
      if (states_[next] == SlotState::kEmpty || DistanceAt(next) == 0 || shifted == size_ - 1) {
        trace.ShiftStop = next;
        trace.ShiftStopHeld = next == hole ? SlotState::kEmpty : states_[next];
        break;
      }
      trace.Moves.push_back({slots_[next], next, hole, -1});
      slots_[hole] = slots_[next];
      homes_[hole] = homes_[next];
      hole = next;
    }
    states_[hole] = SlotState::kEmpty;
    slots_[hole] = NameString{};
    --names_;
    trace.Result = Outcome::kDeleted;
    return trace;
  }

  // Insert's walk without its trace, for the cost curve: the slots probed
  // before the empty one that ends it, or -1 on a full table.
  int InsertCounted(const NameString& name) override {
    if (names_ == size_) return -1;
    NameString carried = name;
    int carried_home = HomeOf(name);
    const int home = carried_home;
    int distance = 0;
    for (int i = 0, slot = home;; ++i, slot = slot + 1 == size_ ? 0 : slot + 1) {
      if (states_[slot] == SlotState::kEmpty) {
        states_[slot] = SlotState::kName;
        slots_[slot] = carried;
        homes_[slot] = carried_home;
        ++names_;
        return i;
      }
      const int theirs = DistanceAt(slot);
      if (theirs < distance) {
        std::swap(carried, slots_[slot]);
        std::swap(carried_home, homes_[slot]);
        distance = theirs;
      }
      ++distance;
    }
  }

  int SearchCounted(const NameString& key, bool& found) const override {
    int met = 0;
    found = Seek(HomeOf(key), &key, 0, nullptr, met) >= 0;
    return CostOf(met);
  }

  double MeasuredMissCost() const override {
    long long total = 0;
    for (int home = 0; home < size_; ++home) {
      int met = 0;
      Seek(home, nullptr, 0, nullptr, met);
      total += CostOf(met);
    }
    return static_cast<double>(total) / size_;
  }

 protected:
  long long Offset(long long i, int /*step*/) const override { return i; }

 private:
  int HomeOf(const NameString& name) const {
    return static_cast<int>(HashValue(hash_, name) % static_cast<uint32_t>(size_));
  }
  Trace Begin(const NameString& name) const {
    Trace trace;
    trace.Home = HomeOf(name);
    return trace;
  }
  int Next(int slot, int i) const { return (slot + i) % size_; }
  // How many slots past its home the name in `slot` stands.
  int DistanceAt(int slot) const {
    const int distance = slot - homes_[slot];
    return distance < 0 ? distance + size_ : distance;
  }

  // The key's copy after `copies` others, or -1 at an empty slot, at a name
  // nearer its home than the probe has come, or after every slot. Null
  // `key`: a name the table lacks.
  int Seek(int home, const NameString* key, int copies, Trace* trace, int& met) const {
    met = 0;
    for (int i = 0, slot = home; i < size_; ++i, slot = slot + 1 == size_ ? 0 : slot + 1) {
      if (trace) {
        trace->Visited.push_back({slot, states_[slot], slots_[slot]});
        trace->Distances.push_back(states_[slot] == SlotState::kEmpty ? -1 : DistanceAt(slot));
      }
      if (states_[slot] == SlotState::kEmpty) return -1;
      if (DistanceAt(slot) < i) {
        if (trace) trace->StoppedEarly = true;
        return -1;
      }
      ++met;
      if (key && slots_[slot] == *key && copies-- == 0) return slot;
    }
    return -1;
  }

  // The home slot of the name in each slot, kept beside it as it moves, so
  // that a distance costs no hash.
  std::vector<int> homes_ = std::vector<int>(static_cast<std::size_t>(size_), 0);
};

}  // namespace

std::unique_ptr<CollisionTable> MakeRobinHood(HashFunction hash, int size) {
  return std::make_unique<RobinHoodTable>(hash, size);
}

// A hit: the textbook's linear-probing figure, for moving names changes who
// waits, not the total wait (the distances of a set of names add up alike
// in any order of collision). A miss that stops early has no figure of the
// same simple form; none is given.
Prediction PredictRobinHood(int names, int size) {
  Prediction p = PredictLinearProbing(names, size);
  p.MissDefined = false;
  p.Miss = 0;
  return p;
}

}  // namespace design

// The faulty tables: one walk for every fault, each fault a change of that
// walk at the place where a published table went wrong. The walk is written
// apart from the sound one (open_addressing.cpp), so that grading a faulty
// table against the sound one compares two programs, not one with itself.

#include "design/faults.h"

#include <numeric>

#include "design/strategies.h"

namespace design {

namespace {

// An endless probe is shown for two rounds of the slots it can reach.
constexpr long long kEndlessRounds = 2;

}  // namespace

Design DesignOf(Fault fault) {
  Design design;
  design.Size = Entry(fault).Size;
  design.Hash = HashFunction::kXor;
  design.Collision = Entry(fault).Collision;
  design.Growth = Resize::kNone;
  design.LooksFirst = Entry(fault).LooksFirst;
  return design;
}

FaultyTable::FaultyTable(Fault fault)
    : fault_(fault),
      design_(DesignOf(fault)),
      states_(design_.Size, SlotState::kEmpty),
      slots_(design_.Size) {}

int FaultyTable::StepOf(uint32_t hash) const {
  if (design_.Collision != Strategy::kDouble) return 0;
  const int m = design_.Size;
  return m > 2 ? 1 + static_cast<int>(hash % static_cast<uint32_t>(m - 1)) : 1;
}

int FaultyTable::SlotOf(int home, int step, long long i) const {
  const long long offset = design_.Collision == Strategy::kDouble ? i * step : i;
  return static_cast<int>((home + offset) % design_.Size);
}

long long FaultyTable::Period(int step) const {
  if (design_.Collision != Strategy::kDouble) return design_.Size;
  return design_.Size / std::gcd(step, design_.Size);
}

bool FaultyTable::Endless() const {
  return fault_ == Fault::kStepSharesFactor || fault_ == Fault::kFullTableNeverEnds;
}

long long FaultyTable::Last(int step) const {
  return Endless() ? kEndlessRounds * Period(step) : Period(step);
}

Trace FaultyTable::Start(const NameString& name) const {
  Trace trace;
  const uint32_t h = HashValue(design_.Hash, name);
  trace.Home = static_cast<int>(h % static_cast<uint32_t>(design_.Size));
  trace.Step = StepOf(h);
  return trace;
}

FaultyTrace FaultyTable::SearchWalk(const NameString& key) const {
  FaultyTrace faulty;
  Trace& trace = faulty.Told;
  trace = Start(key);
  trace.Result = Outcome::kMissed;
  // The sound walk ends after its period; an endless one ends only at what it
  // looks for, and is cut here after two rounds.
  const long long last = Last(trace.Step);
  bool stopped = false;
  int met = 0;
  for (long long i = 0; i < last && !stopped; ++i) {
    const int slot = SlotOf(trace.Home, trace.Step, i);
    const SlotState state = states_[slot];
    trace.Visited.push_back({slot, state, slots_[slot]});
    if (state == SlotState::kEmpty) {
      stopped = true;
    } else if (state == SlotState::kTombstone) {
      stopped = fault_ == Fault::kSearchStopsAtTombstone;
    } else {
      ++met;
      if (!(slots_[slot] == key)) continue;
      stopped = true;
      // Slot 0 taken for "no slot", as an index of 0 tested for false.
      if (fault_ == Fault::kSlotZeroMissing && slot == 0) continue;
      trace.Result = Outcome::kFound;
      trace.Slot = slot;
    }
  }
  faulty.Endless = Endless() && !stopped;
  trace.Comparisons = faulty.Endless ? 0 : CostOf(met);
  return faulty;
}

FaultyTrace FaultyTable::InsertWalk(const NameString& name) const {
  if (design_.LooksFirst && fault_ != Fault::kInsertTakesFirstTombstone) {
    // The sound way: the key is looked for past tombstones first.
    FaultyTrace found = SearchWalk(name);
    if (found.Endless || found.Told.Result == Outcome::kFound) return found;
  }
  FaultyTrace faulty;
  Trace& trace = faulty.Told;
  trace = Start(name);
  const long long last = Last(trace.Step);
  // The fault looks for the key only as far as the first free slot.
  const bool compares = fault_ == Fault::kInsertTakesFirstTombstone;
  int met = 0;
  for (long long i = 0; i < last; ++i) {
    const int slot = SlotOf(trace.Home, trace.Step, i);
    const SlotState state = states_[slot];
    trace.Visited.push_back({slot, state, slots_[slot]});
    if (state != SlotState::kName) {
      trace.Result = Outcome::kInserted;
      trace.Slot = slot;
      return faulty;
    }
    if (!compares) continue;
    ++met;
    if (slots_[slot] == name) {
      trace.Result = Outcome::kFound;
      trace.Slot = slot;
      trace.Comparisons = CostOf(met);
      return faulty;
    }
  }
  faulty.Endless = Endless();
  int names = 0;
  for (SlotState state : states_) names += state == SlotState::kName ? 1 : 0;
  trace.Result = names == design_.Size ? Outcome::kFull : Outcome::kNoReachableSlot;
  return faulty;
}

FaultyTrace FaultyTable::Insert(const NameString& name) {
  FaultyTrace faulty = InsertWalk(name);
  if (faulty.Told.Result == Outcome::kInserted) {
    states_[faulty.Told.Slot] = SlotState::kName;
    slots_[faulty.Told.Slot] = name;
  }
  return faulty;
}

FaultyTrace FaultyTable::Search(const NameString& key) const {
  return SearchWalk(key);
}

FaultyTrace FaultyTable::Delete(const NameString& key) {
  FaultyTrace faulty = SearchWalk(key);
  if (faulty.Told.Result != Outcome::kFound) return faulty;
  faulty.Told.Result = Outcome::kDeleted;
  faulty.Emptied = fault_ == Fault::kDeleteEmptiesSlot;
  states_[faulty.Told.Slot] = faulty.Emptied ? SlotState::kEmpty : SlotState::kTombstone;
  return faulty;
}

bool SameStep(const FaultyTrace& faulty, const Trace& sound) {
  const Trace& told = faulty.Told;
  if (faulty.Endless || faulty.Emptied) return false;
  if (told.Home != sound.Home || told.Step != sound.Step || told.Result != sound.Result ||
      told.Slot != sound.Slot || told.Comparisons != sound.Comparisons ||
      told.Visited.size() != sound.Visited.size()) {
    return false;
  }
  for (std::size_t i = 0; i < told.Visited.size(); ++i) {
    const Visit& a = told.Visited[i];
    const Visit& b = sound.Visited[i];
    if (a.Slot != b.Slot || a.State != b.State) return false;
    if (a.State == SlotState::kName && !(a.Name == b.Name)) return false;
  }
  return true;
}

}  // namespace design

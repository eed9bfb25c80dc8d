#pragma once
// Faulty tables, for the exercise that asks where a table goes wrong: open
// addressing with one fault each, the faults that published visualisers
// shipped. A faulty table is no strategy of the workbench (it is in no
// comparison, cost curve or list of strategies); it stands beside the sound
// tables, and its sound counterpart is the workbench's own table of the same
// design, on which the exercise replays the same session to grade it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "design/design.h"

namespace design {

// The faults, in order:
//   kSearchStopsAtTombstone     a search ends at a tombstone as at an empty slot
//   kInsertTakesFirstTombstone  an insertion that looks first takes the first
//                               tombstone without looking further for the key
//   kDeleteEmptiesSlot          a deletion empties its slot: no tombstone
//   kStepSharesFactor           double hashing with a step that shares a factor
//                               with m goes round its few slots for ever
//   kFullTableNeverEnds         a probe of a table without an empty slot goes
//                               round it for ever
//   kSlotZeroMissing            the key found in slot 0 is reported missing
// kCount is how many there are, not a fault; kFaultTable below has one entry
// for each, in this order, or the build stops.
enum class Fault {
  kSearchStopsAtTombstone,
  kInsertTakesFirstTombstone,
  kDeleteEmptiesSlot,
  kStepSharesFactor,
  kFullTableNeverEnds,
  kSlotZeroMissing, kCount };
constexpr std::size_t kFaultCount = static_cast<std::size_t>(Fault::kCount);

struct FaultEntry {
  Fault Id;
  std::string_view Name;  // one lower-case word
  // The design the fault is shown in: the XOR hash, no growth.
  Strategy Collision;
  int Size;
  bool LooksFirst;
};
constexpr FaultEntry kFaultTable[] = {
    {Fault::kSearchStopsAtTombstone, "tombstone-stop", Strategy::kLinear, 8, false},
    {Fault::kInsertTakesFirstTombstone, "first-tombstone", Strategy::kLinear, 8, true},
    {Fault::kDeleteEmptiesSlot, "emptying-delete", Strategy::kLinear, 8, false},
    {Fault::kStepSharesFactor, "shared-factor", Strategy::kDouble, 8, false},
    {Fault::kFullTableNeverEnds, "endless-full", Strategy::kLinear, 4, false},
    {Fault::kSlotZeroMissing, "slot-zero", Strategy::kLinear, 8, false},
};
static_assert(InEnumOrder(kFaultTable, kFaultCount), "one entry per fault, in order");

constexpr const FaultEntry& Entry(Fault fault) {
  return kFaultTable[static_cast<std::size_t>(fault)];
}
constexpr auto kFaults = EveryChoice<Fault, kFaultCount>();

// The sound design a fault is shown in.
Design DesignOf(Fault fault);

// A faulty table's report of one operation: its trace as it tells it, and
// what the trace alone does not say.
struct FaultyTrace {
  Trace Told;
  // The probe went round without end: Visited holds its first two rounds
  // of the slots it can reach, and it neither placed nor found anything.
  bool Endless = false;
  // A deletion that left its slot empty instead of a tombstone.
  bool Emptied = false;
};

// Open addressing with one fault (linear probing and double hashing, the
// probing the faults are shown in), as the workbench's tables: the XOR hash
// of DesignOf(fault), a name held twice when its design does not look first.
class FaultyTable {
 public:
  explicit FaultyTable(Fault fault);
  FaultyTrace Insert(const NameString& name);
  FaultyTrace Search(const NameString& key) const;
  FaultyTrace Delete(const NameString& key);
  int Size() const { return design_.Size; }
  SlotState StateAt(int slot) const { return states_[slot]; }
  const NameString& NameAt(int slot) const { return slots_[slot]; }

 private:
  int SlotOf(int home, int step, long long i) const;
  int StepOf(uint32_t hash) const;
  // The slots a probe of `step` reaches before its sequence comes round.
  long long Period(int step) const;
  // A probe that never ends by itself.
  bool Endless() const;
  // How many slots a probe visits at most: its period, or two rounds of an
  // endless one.
  long long Last(int step) const;
  Trace Start(const NameString& name) const;
  // The walks for a key and for a name to insert: the trace as this table
  // tells it, nothing changed.
  FaultyTrace SearchWalk(const NameString& key) const;
  FaultyTrace InsertWalk(const NameString& name) const;

  Fault fault_;
  Design design_;
  std::vector<SlotState> states_;
  std::vector<NameString> slots_;
};

// True when the faulty table's step tells what the sound table's tells:
// the same slots met as found, the same outcome, slot and count, and
// nothing the trace alone does not say.
bool SameStep(const FaultyTrace& faulty, const Trace& sound);

}  // namespace design

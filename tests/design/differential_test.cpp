// Each strategy against a plain multiset of names: 100,000 random
// operations (insertions, searches, deletions, new sizes, tables filled to
// the last slot and tables of tombstones only) with the same answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "design/design.h"

namespace design {
namespace {

using Model = std::map<std::string, int>;

constexpr int kOperations = 100000;
// The pool is small so that names repeat and tables fill: a fixed table of at most 40 slots cannot
// hold one copy of each of the 80.
constexpr int kPoolSize = 80;

// Runs each operation on the workbench and on the multiset, then compares the answers. The seed
// fixes the whole run, so a failing operation number can be reproduced. Steps that assert return
// void, and callers wrap them in ASSERT_NO_FATAL_FAILURE, because a fatal failure leaves just the
// function it occurs in.
struct Differential {
  Workbench Bench;
  Model Names;
  std::mt19937 Random;
  std::vector<NameString> Pool;
  int Checked = 0;

  explicit Differential(unsigned seed) : Random(seed) {
    for (int i = 0; i < kPoolSize; ++i) Pool.push_back(MakeName("N" + std::to_string(i * 7919)));
  }

  // A number from 0 to n - 1, since the distribution includes both ends; n must be at least 1.
  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

  // Counts copies, not distinct names: a name inserted twice adds 2.
  int Held() const {
    int n = 0;
    for (const auto& [name, count] : Names) n += count;
    return n;
  }

  // Every slot or chain against the model, and the table's own counts.
  void CheckWhole() {
    const CollisionTable& table = Bench.Table();
    Model seen;
    int tombstones = 0;
    for (int i = 0; i < table.Size(); ++i) {
      for (const NameString& name : table.At(i)) ++seen[std::string(NameText(name))];
      if (table.StateAt(i) == SlotState::kTombstone) ++tombstones;
    }
    // Map equality compares counts as well as keys, so a lost copy shows. It relies on Delete
    // erasing entries that reach 0, as the walk never creates such an entry.
    ASSERT_EQ(seen, Names);
    ASSERT_EQ(table.Tombstones(), tombstones);
    ASSERT_EQ(table.Names(), Held());
    ASSERT_EQ(static_cast<int>(Bench.Held().size()), Held());
    // Each name held where the workbench says, and in open addressing
    // each in a slot of its own: the order a rebuild inserts them in.
    std::vector<int> taken;
    for (std::size_t i = 0; i < Bench.Held().size(); ++i) {
      int at = Bench.HeldAt()[i];
      std::vector<NameString> there = table.At(at);
      ASSERT_NE(std::find(there.begin(), there.end(), Bench.Held()[i]), there.end()) << i;
      // Under chaining several names may share one index, so nothing is collected and the
      // duplicate check below passes on an empty list.
      if (IsOpenAddressing(Bench.Current().Collision)) taken.push_back(at);
    }
    std::sort(taken.begin(), taken.end());
    ASSERT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    ASSERT_NO_FATAL_FAILURE(CheckPlaces());
  }

  // The rule each strategy that moves names keeps, slot by slot. Robin
  // Hood: a name stands after an unbroken run from its home, and from one
  // slot to the next the distance from home rises by 1 at most (else the
  // later name would have taken the earlier slot). Cuckoo: each name in one
  // of its two places.
  void CheckPlaces() {
    const CollisionTable& table = Bench.Table();
    const int m = table.Size();
    const Design& design = Bench.Current();
    auto distance = [&](int slot) {
      // Valid just for a slot that holds a name: front() on an empty slot's list is undefined.
      const int home = static_cast<int>(HashValue(design.Hash, table.At(slot).front()) %
                                        static_cast<uint32_t>(m));
      // Adding m keeps the difference from going negative across the table's end: home 11 and slot
      // 1 of 13 give (1 - 11 + 13) % 13 = 3.
      return (slot - home + m) % m;
    };
    for (int slot = 0; slot < m; ++slot) {
      if (table.StateAt(slot) != SlotState::kName) continue;
      if (design.Collision == Strategy::kRobinHood) {
        const int d = distance(slot);
        const int before = (slot - 1 + m) % m;
        // A name at home needs nothing before it. For the others the slot before must hold a name
        // at distance d - 1 or more; a name 3 from home behind one only 1 from home breaks the
        // rule.
        if (d > 0) {
          ASSERT_EQ(table.StateAt(before), SlotState::kName) << slot;
          ASSERT_LE(d, distance(before) + 1) << slot;
        }
      } else if (design.Collision == Strategy::kCuckoo) {
        const Trace places = table.Search(table.At(slot).front());
        ASSERT_TRUE(slot == places.Home || slot == places.Other) << slot;
      }
    }
  }

  // Strategies and sizes whose sequence reaches every slot.
  bool ReachesEverySlot() const {
    // A true answer is a promise that an insertion fails only in a full table; Insert and
    // FillThenEmptyByDeletion both rely on it.
    int m = Bench.Table().Size();
    switch (Bench.Current().Collision) {
      case Strategy::kChaining:
      case Strategy::kLinear:
      case Strategy::kRobinHood:
        return true;
      case Strategy::kCuckoo:
        // Two places per name and a bounded eviction chain can leave a name out while slots are
        // free.
        return false;
      case Strategy::kTriangular:
        // A power of two has a single bit set, so m & (m - 1) is 0: 8 & 7 is 0, but 12 & 11 is 8.
        return (m & (m - 1)) == 0;
      case Strategy::kDouble:
        // A step from 1 to m - 1 shares no factor with a prime m, so the probe passes every slot
        // before it repeats.
        return m <= 2 || IsPrime(m);
      case Strategy::kQuadratic:
        // From three slots on, 1 and m - 1 have the same square modulo m, so some offset is
        // missed: on 3 slots the squares give 0 and 1, never 2.
        return m <= 2;
      case Strategy::kCount:
        break;
    }
    return false;
  }

  void Insert(const NameString& name) {
    // Read before the insertion, which may add a name or grow the table.
    bool full = Bench.Table().Names() == Bench.Table().Size();
    Trace trace = Bench.Insert(name);
    std::string key(NameText(name));
    switch (trace.Result) {
      case Outcome::kInserted:
        ++Names[key];
        break;
      case Outcome::kFull:
        ASSERT_TRUE(full);
        ASSERT_TRUE(IsOpenAddressing(Bench.Current().Collision));
        break;
      case Outcome::kNoReachableSlot:
        ASSERT_FALSE(full);
        ASSERT_FALSE(ReachesEverySlot());
        // A tombstone or an empty slot on the path could have taken the name, so the failure is
        // right only if each visited slot holds one.
        for (const Visit& visit : trace.Visited) ASSERT_EQ(visit.State, SlotState::kName);
        break;
      // kFound fails here too: this design does not look first, so a name already held must go in
      // as another copy.
      default:
        FAIL() << "an insertion answered " << static_cast<int>(trace.Result);
    }
  }

  void Search(const NameString& name) {
    Trace trace = Bench.Search(name);
    bool held = Names.count(std::string(NameText(name))) > 0;
    ASSERT_EQ(trace.Result == Outcome::kFound, held);
    if (held) {
      ASSERT_EQ(Bench.Table().At(trace.Slot).empty(), false);
      // A hit costs one comparison for each name met plus one more, so 2 is the least.
      ASSERT_GE(trace.Comparisons, 2);
    }
  }

  void Delete(const NameString& name) {
    Trace trace = Bench.Delete(name);
    auto it = Names.find(std::string(NameText(name)));
    ASSERT_EQ(trace.Result == Outcome::kDeleted, it != Names.end());
    // One deletion removes one copy. The entry goes with the last copy, which keeps Names.empty()
    // and the comparison in CheckWhole exact.
    if (it != Names.end() && --it->second == 0) Names.erase(it);
  }

  // Changes size, growth and load limit but keeps the strategy and hash under test. The whole
  // check runs after a refusal as well, to show that the names and the table survived it.
  void Redesign() {
    Design design = Bench.Current();
    design.Size = 1 + Draw(40);
    design.Growth = static_cast<Resize>(Draw(static_cast<int>(kResizeCount)));
    design.LoadLimit = 0.5 + Draw(5) * 0.1;
    bool fits = Bench.Redesign(design);
    if (!fits) {
      // A chain takes any number of names, so chaining has no ground to refuse a design.
      ASSERT_TRUE(IsOpenAddressing(design.Collision));
    }
    ASSERT_NO_FATAL_FAILURE(CheckWhole());
    if (fits) {
      // A rebuild inserts names into a new table and leaves tombstones behind; a refused design
      // may keep the old ones.
      ASSERT_EQ(Bench.Table().Tombstones(), 0);
    }
  }

  // Fills every slot it can, then deletes every name: a table of
  // tombstones, which a search crosses and an insertion reuses.
  void FillThenEmptyByDeletion() {
    Design design = Bench.Current();
    // Without growth the size stays as drawn, so surplus insertions meet a full table instead of
    // enlarging it.
    design.Growth = Resize::kNone;
    design.Size = 1 + Draw(24);
    // Both sides are emptied before the redesign, so no held name can make the small size be
    // refused.
    Bench.Empty();
    Names.clear();
    ASSERT_TRUE(Bench.Redesign(design));
    // Copies take slots of their own, so where every slot can be reached the first Size insertions
    // fill the table and the rest must answer kFull.
    for (int i = 0; i < 3 * design.Size; ++i)
      ASSERT_NO_FATAL_FAILURE(Insert(Pool[Draw(kPoolSize)]));
    if (IsOpenAddressing(design.Collision) && ReachesEverySlot()) {
      ASSERT_EQ(Bench.Table().Names(), design.Size);
    }
    // Each pass removes one copy or returns on a failure, so the loop ends.
    while (!Names.empty()) {
      ASSERT_NO_FATAL_FAILURE(Delete(MakeName(Names.begin()->first)));
    }
    ASSERT_NO_FATAL_FAILURE(CheckWhole());
    ASSERT_NO_FATAL_FAILURE(Search(Pool[0]));
    ASSERT_NO_FATAL_FAILURE(Insert(Pool[1]));
  }

  void Run(const Design& design) {
    ASSERT_TRUE(Bench.Redesign(design));
    for (int op = 0; op < kOperations; ++op) {
      const NameString& name = Pool[Draw(kPoolSize)];
      int kind = Draw(1000);
      // Out of 1000: 420 insertions, 280 searches, 290 deletions, 8 redesigns and 2 fillings.
      // Insertions outnumber deletions, which pushes tables towards full.
      if (kind < 420) {
        ASSERT_NO_FATAL_FAILURE(Insert(name)) << op;
      } else if (kind < 700) {
        ASSERT_NO_FATAL_FAILURE(Search(name)) << op;
      } else if (kind < 990) {
        ASSERT_NO_FATAL_FAILURE(Delete(name)) << op;
      } else if (kind < 998) {
        ASSERT_NO_FATAL_FAILURE(Redesign()) << op;
      } else {
        ASSERT_NO_FATAL_FAILURE(FillThenEmptyByDeletion()) << op;
      }
      // The full walk is costly, so it runs at operations 0, 97, 194 and so on, 1031 times in a
      // run, while each operation still checks its own answer.
      if (op % 97 == 0) {
        ASSERT_NO_FATAL_FAILURE(CheckWhole()) << op;
      }
    }
    ASSERT_NO_FATAL_FAILURE(CheckWhole());
  }
};

class DifferentialTest : public testing::TestWithParam<Strategy> {};

TEST_P(DifferentialTest, AgreesWithAMultisetOverRandomOperations) {
  Design design;
  design.Collision = GetParam();
  design.Hash = HashFunction::kDjb2;
  design.Size = 13;
  // Adding the strategy's number gives each strategy its own random sequence, the same on each
  // run.
  Differential run(20261224u + static_cast<unsigned>(GetParam()));
  run.Run(design);
}

std::string StrategyName(const testing::TestParamInfo<Strategy>& info) {
  std::string name(Entry(info.param).Name);
  // Assumes a nonempty name that starts with a lower-case ASCII letter: 'l' (108) becomes 108 - 97
  // + 65 = 76, 'L'. GoogleTest puts the result in the test's name, so it must be unique among the
  // strategies.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Strategies, DifferentialTest, testing::ValuesIn(kStrategies),
                         StrategyName);

}  // namespace
}  // namespace design

namespace design {
namespace {

// The two strategies that move names, against plain models of their rules
// as design.h states them, slot for slot after every operation: 100,000
// insertions, searches and deletions in one size, the table emptied now and
// then, with the key comparisons of every search.
using Slots = std::vector<std::optional<std::string>>;

// MatchSlotForSlot fills this by position, hash first and slots second, so the order of the fields
// matters.
struct PlainRobinHood {
  HashFunction Hash;
  Slots Table;
  int M() const { return static_cast<int>(Table.size()); }
  int Home(const std::string& name) const {
    return static_cast<int>(HashValue(Hash, MakeName(name)) % static_cast<uint32_t>(M()));
  }
  // The slot must hold a name, as the optional is dereferenced unchecked.
  int Distance(int slot) const { return (slot - Home(*Table[slot]) + M()) % M(); }
  bool Insert(std::string carried) {
    // The loop below ends only at an empty slot, so a full table has to be turned away first.
    if (std::all_of(Table.begin(), Table.end(), [](const auto& s) { return s.has_value(); })) {
      return false;
    }
    int d = 0;
    for (int slot = Home(carried);; slot = (slot + 1) % M(), ++d) {
      if (!Table[slot]) {
        Table[slot] = carried;
        return true;
      }
      const int theirs = Distance(slot);
      // Strictly less: on a tie the name already there stays and the carried one moves on.
      if (theirs < d) {
        std::swap(carried, *Table[slot]);
        // The evicted name is now the one carried. The loop's ++d then makes its distance theirs +
        // 1 at the next slot.
        d = theirs;
      }
    }
  }
  // The slot of the key, or -1; `cost` by the counting rule.
  int Find(const std::string& key, int& cost) const {
    int compared = 0;
    int found = -1;
    for (int i = 0, slot = Home(key); i < M(); ++i, slot = (slot + 1) % M()) {
      // Had the key been inserted, it would have displaced a name nearer its home than i, so the
      // key cannot lie further on. The name that stops the search is not counted.
      if (!Table[slot] || Distance(slot) < i) break;
      ++compared;
      if (*Table[slot] == key) {
        found = slot;
        break;
      }
    }
    cost = compared > 0 ? compared + 1 : 0;
    return found;
  }
  bool Delete(const std::string& key) {
    int cost = 0;
    int hole = Find(key, cost);
    if (hole < 0) return false;
    for (int shifted = 0; shifted < M() - 1; ++shifted) {
      const int next = (hole + 1) % M();
      // A name at its home must not move back, or it would stand before the slot where its search
      // begins.
      if (!Table[next] || Distance(next) == 0) break;
      Table[hole] = Table[next];
      hole = next;
    }
    // Shifting copies names, so the last hole still holds a name that now stands one slot earlier;
    // with no shift it holds the deleted key.
    Table[hole].reset();
    return true;
  }
};

struct PlainCuckoo {
  HashFunction Hash;
  Slots Table;
  int Seed = 0;
  int M() const { return static_cast<int>(Table.size()); }
  int First(const std::string& name) const {
    return static_cast<int>(HashValue(Hash, MakeName(name)) % static_cast<uint32_t>(M()));
  }
  // FNV-1a of the bytes from 2166136261 xor (seed + 1) * 0x9E3779B9.
  int Second(const std::string& name, int seed) const {
    const int first = First(name);
    // With one slot both places coincide, and the M() - 1 below would be a division by zero.
    if (M() == 1) return first;
    uint32_t g = 2166136261u ^ (static_cast<uint32_t>(seed + 1) * 0x9E3779B9u);
    for (char c : std::string(NameText(MakeName(name)))) g = (g ^ static_cast<uint8_t>(c)) * 16777619u;
    // The offset runs from 1 to M() - 1, so the second place differs from the first: with 13
    // slots, first 11 and g % 12 = 4 give (11 + 1 + 4) % 13 = 3.
    return (first + 1 + static_cast<int>(g % static_cast<uint32_t>(M() - 1))) % M();
  }
  // One insertion without a rebuild: false, with `hand` the name left over.
  bool Place(Slots& table, int seed, std::string name, std::string& hand) const {
    const int first = First(name);
    const int second = Second(name, seed);
    if (!table[first]) {
      table[first] = name;
      return true;
    }
    if (!table[second]) {
      table[second] = name;
      return true;
    }
    hand = name;
    int at = first;
    for (int evictions = 0;; ++evictions) {
      if (!table[at]) {
        table[at] = hand;
        return true;
      }
      // Tested after the look for an empty slot, so a name put out by the last allowed eviction
      // may still settle. On failure the table keeps the moves made so far, and the caller must
      // discard or restore it.
      if (evictions == CuckooEvictionBound(M())) return false;
      std::swap(hand, *table[at]);
      // The name just evicted stood at one of its two places, so it goes to the other.
      at = at == First(hand) ? Second(hand, seed) : First(hand);
    }
  }
  bool Insert(const std::string& name) {
    if (std::all_of(Table.begin(), Table.end(), [](const auto& s) { return s.has_value(); })) {
      return false;
    }
    // A failed Place has already moved names, so giving up needs the old slots back.
    const Slots before = Table;
    std::string hand;
    if (Place(Table, Seed, name, hand)) return true;
    std::vector<std::string> all;
    // Slot order, with the left-over name last, is part of the rule: another order could place the
    // same names differently and fail the slot comparison.
    for (const auto& slot : Table) {
      if (slot) all.push_back(*slot);
    }
    all.push_back(hand);
    for (int tries = 0; tries < kCuckooMostRebuilds; ++tries) {
      Slots rebuilt(Table.size());
      const int seed = Seed + 1 + tries;
      bool every = true;
      // After one name fails, && skips Place for the rest. Overwriting hand does no harm, since
      // the left-over name is already in the list.
      for (const std::string& each : all) every = every && Place(rebuilt, seed, each, hand);
      if (!every) continue;
      Table = rebuilt;
      // Stored only with a rebuild that placed every name, since Find must use the seed the slots
      // were filled under.
      Seed = seed;
      return true;
    }
    Table = before;
    return false;
  }
  int Find(const std::string& key, int& cost) const {
    int compared = 0;
    int found = -1;
    for (int place : {First(key), Second(key, Seed)}) {
      // An empty first place does not end the search: a deletion may have cleared it while the key
      // sits in its second.
      if (Table[place]) {
        ++compared;
        if (*Table[place] == key) {
          found = place;
          break;
        }
      }
      if (First(key) == Second(key, Seed)) break;
    }
    cost = compared > 0 ? compared + 1 : 0;
    return found;
  }
  bool Delete(const std::string& key) {
    int cost = 0;
    const int slot = Find(key, cost);
    // Neither a tombstone nor a shift is needed, because Find looks at the second place even when
    // the first is empty.
    if (slot >= 0) Table[slot].reset();
    return slot >= 0;
  }
};

template <typename Plain>
void MatchSlotForSlot(Strategy strategy, int size, unsigned seed) {
  Plain plain{HashFunction::kDjb2, Slots(static_cast<std::size_t>(size))};
  std::unique_ptr<CollisionTable> table = MakeTable(strategy, HashFunction::kDjb2, size);
  std::mt19937 random(seed);
  auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int op = 0; op < 100000; ++op) {
    // Three times as many names as slots, so that full tables, misses and repeated names all come
    // up: 39 names for 13 slots.
    const std::string name = "N" + std::to_string(draw(3 * size) * 7919);
    const int kind = draw(1000);
    if (kind < 450) {
      ASSERT_EQ(table->Insert(MakeName(name)).Result == Outcome::kInserted, plain.Insert(name)) << op;
    } else if (kind < 700) {
      int cost = 0;
      const int slot = plain.Find(name, cost);
      const Trace trace = table->Search(MakeName(name));
      // On a miss the model gives -1, and the table's trace must give the same.
      ASSERT_EQ(trace.Slot, slot) << op;
      ASSERT_EQ(trace.Comparisons, cost) << op;
    } else if (kind < 995) {
      ASSERT_EQ(table->Delete(MakeName(name)).Result == Outcome::kDeleted, plain.Delete(name)) << op;
    } else {
      table = MakeTable(strategy, HashFunction::kDjb2, size);
      // Model and table start again together; for cuckoo hashing this also sets the model's Seed
      // back to 0.
      plain = Plain{HashFunction::kDjb2, Slots(static_cast<std::size_t>(size))};
    }
    // Comparing each slot after each operation reports the first one that differs, before later
    // moves can hide its cause.
    for (int i = 0; i < size; ++i) {
      const std::vector<NameString> there = table->At(i);
      const auto& expected = plain.Table[static_cast<std::size_t>(i)];
      ASSERT_EQ(there.empty(), !expected.has_value()) << op << " slot " << i;
      if (expected) {
        ASSERT_EQ(std::string(NameText(there.front())), *expected) << op << " slot " << i;
      }
    }
  }
}

TEST(MovingStrategies, RobinHoodMatchesItsPlainModelSlotForSlot) {
  MatchSlotForSlot<PlainRobinHood>(Strategy::kRobinHood, 13, 20270101u);
  // On one slot the next slot is the slot itself, which tests the wrap-around in probing and
  // shifting.
  MatchSlotForSlot<PlainRobinHood>(Strategy::kRobinHood, 1, 20270102u);
}

TEST(MovingStrategies, CuckooMatchesItsPlainModelSlotForSlot) {
  MatchSlotForSlot<PlainCuckoo>(Strategy::kCuckoo, 13, 20270103u);
  // On two slots a name's places are both slots, so an insertion can fail only when the table is
  // full.
  MatchSlotForSlot<PlainCuckoo>(Strategy::kCuckoo, 2, 20270104u);
}

}  // namespace
}  // namespace design

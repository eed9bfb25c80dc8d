// Each strategy against a plain multiset of names: 100,000 random
// operations (insertions, searches, deletions, new sizes, tables filled to
// the last slot and tables of tombstones only) with the same answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "design/design.h"

namespace design {
namespace {

using Model = std::map<std::string, int>;

constexpr int kOperations = 100000;
constexpr int kPoolSize = 80;

struct Differential {
  Workbench Bench;
  Model Names;
  std::mt19937 Random;
  std::vector<NameString> Pool;
  int Checked = 0;

  explicit Differential(unsigned seed) : Random(seed) {
    for (int i = 0; i < kPoolSize; ++i) Pool.push_back(MakeName("N" + std::to_string(i * 7919)));
  }

  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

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
      const int home = static_cast<int>(HashValue(design.Hash, table.At(slot).front()) %
                                        static_cast<uint32_t>(m));
      return (slot - home + m) % m;
    };
    for (int slot = 0; slot < m; ++slot) {
      if (table.StateAt(slot) != SlotState::kName) continue;
      if (design.Collision == Strategy::kRobinHood) {
        const int d = distance(slot);
        const int before = (slot - 1 + m) % m;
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
    int m = Bench.Table().Size();
    switch (Bench.Current().Collision) {
      case Strategy::kChaining:
      case Strategy::kLinear:
      case Strategy::kRobinHood:
        return true;
      case Strategy::kCuckoo:
        return false;
      case Strategy::kTriangular:
        return (m & (m - 1)) == 0;
      case Strategy::kDouble:
        return m <= 2 || IsPrime(m);
      case Strategy::kQuadratic:
        return m <= 2;
      case Strategy::kCount:
        break;
    }
    return false;
  }

  void Insert(const NameString& name) {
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
        for (const Visit& visit : trace.Visited) ASSERT_EQ(visit.State, SlotState::kName);
        break;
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
      ASSERT_GE(trace.Comparisons, 2);
    }
  }

  void Delete(const NameString& name) {
    Trace trace = Bench.Delete(name);
    auto it = Names.find(std::string(NameText(name)));
    ASSERT_EQ(trace.Result == Outcome::kDeleted, it != Names.end());
    if (it != Names.end() && --it->second == 0) Names.erase(it);
  }

  void Redesign() {
    Design design = Bench.Current();
    design.Size = 1 + Draw(40);
    design.Growth = static_cast<Resize>(Draw(static_cast<int>(kResizeCount)));
    design.LoadLimit = 0.5 + Draw(5) * 0.1;
    bool fits = Bench.Redesign(design);
    if (!fits) {
      ASSERT_TRUE(IsOpenAddressing(design.Collision));
    }
    ASSERT_NO_FATAL_FAILURE(CheckWhole());
    if (fits) {
      ASSERT_EQ(Bench.Table().Tombstones(), 0);
    }
  }

  // Fills every slot it can, then deletes every name: a table of
  // tombstones, which a search crosses and an insertion reuses.
  void FillThenEmptyByDeletion() {
    Design design = Bench.Current();
    design.Growth = Resize::kNone;
    design.Size = 1 + Draw(24);
    Bench.Empty();
    Names.clear();
    ASSERT_TRUE(Bench.Redesign(design));
    for (int i = 0; i < 3 * design.Size; ++i)
      ASSERT_NO_FATAL_FAILURE(Insert(Pool[Draw(kPoolSize)]));
    if (IsOpenAddressing(design.Collision) && ReachesEverySlot()) {
      ASSERT_EQ(Bench.Table().Names(), design.Size);
    }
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
  Differential run(20261224u + static_cast<unsigned>(GetParam()));
  run.Run(design);
}

std::string StrategyName(const testing::TestParamInfo<Strategy>& info) {
  std::string name(Entry(info.param).Name);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Strategies, DifferentialTest, testing::ValuesIn(kStrategies),
                         StrategyName);

}  // namespace
}  // namespace design

// An operation's steps held to plain models: every operation of the standard
// run step by step against a chain walked by hand, and a session in each
// strategy against its own trace read slot by slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/steps.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "table/hash_table.h"

namespace {

using design::Operation;
using design::SlotState;
using design::Step;

struct Expected {
  int Line;
  std::string Met;  // "" for none
  int Compared;
  int Comparisons;
};

std::vector<Expected> Of(const std::vector<Step>& steps) {
  std::vector<Expected> out;
  for (const Step& step : steps) {
    out.push_back({step.Line,
                   step.State == SlotState::kName ? std::string(NameText(step.Met)) : "",
                   step.Compared, step.Comparisons});
  }
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.Line == b.Line && a.Met == b.Met && a.Compared == b.Compared &&
         a.Comparisons == b.Comparisons;
}

void PrintTo(const Expected& e, std::ostream* out) {
  *out << "{line " << e.Line << ", " << e.Met << ", " << e.Compared << ", " << e.Comparisons << "}";
}

// The chain walked by hand: the bucket, each name, then found (and, for a
// deletion, unlinked) or the end of the chain.
std::vector<Expected> PlainChainSteps(Operation operation, const std::vector<std::string>& chain,
                                      const std::string& key) {
  std::vector<Expected> steps = {{1, "", 0, 0}};
  if (operation == Operation::kInsert) {
    for (const std::string& name : chain) steps.push_back({2, name, 0, 0});
    steps.push_back({3, "", 0, 0});
    return steps;
  }
  int compared = 0;
  for (const std::string& name : chain) {
    ++compared;
    steps.push_back({2, name, compared, compared});
    if (name == key) {
      steps.push_back({3, name, compared, compared + 1});
      if (operation == Operation::kDelete) steps.push_back({5, name, compared, compared + 1});
      return steps;
    }
  }
  steps.push_back({4, "", compared, compared == 0 ? 0 : compared + 1});
  return steps;
}

TEST(StepsTest, EveryOperationOfTheStandardRun) {
  RandomSeed = 0;
  std::vector<NameString> names;
  for (int i = 0; i < 100; ++i) names.push_back(MakeRandomName());
  HashTable table{};
  std::vector<std::vector<std::string>> chains(kBucketCount);
  auto run = [&](Operation operation, NameString name) {
    const std::string text(NameText(name));
    const int b = HashName(name);
    const std::vector<Expected> plain = PlainChainSteps(operation, chains[b], text);
    design::Trace trace = operation == Operation::kInsert   ? InsertName(table, name)
                          : operation == Operation::kSearch ? SearchName(table, name)
                                                            : DeleteName(table, name);
    const std::vector<Step> steps = design::StepsOf(design::Strategy::kChaining, operation, name, trace);
    ASSERT_EQ(Of(steps), plain) << text;
    EXPECT_EQ(steps.back().Comparisons, trace.Comparisons) << text;
    EXPECT_EQ(steps.front().Slot, b);
    if (operation == Operation::kInsert) chains[b].push_back(text);
    if (operation == Operation::kDelete) {
      for (auto it = chains[b].begin(); it != chains[b].end(); ++it) {
        if (*it == text) {
          chains[b].erase(it);
          break;
        }
      }
    }
  };
  for (const NameString& name : names) run(Operation::kInsert, name);
  for (int i = 0; i < 200; ++i) run(Operation::kSearch, names[RandomInt(100)]);
  for (int i = 0; i < 100; ++i) run(Operation::kDelete, names[RandomInt(100)]);
  ReleaseChains(table);
}

// Open addressing: a step a slot probed, in the trace's order, each line as
// the slot's state says, and the count as the counting rule has it.
TEST(StepsTest, ASessionInEveryStrategyReadsItsTraceSlotBySlot) {
  for (design::Strategy strategy : design::kStrategies) {
    if (!design::IsOpenAddressing(strategy) || design::Entry(strategy).Moves) continue;
    design::Design d;
    d.Size = 13;
    d.Collision = strategy;
    d.Hash = design::HashFunction::kFnv1a;
    design::Workbench bench(d);
    RandomSeed = 7;
    std::vector<NameString> names;
    for (int i = 0; i < 11; ++i) names.push_back(MakeRandomName());
    auto check = [&](Operation operation, const NameString& name, const design::Trace& trace) {
      const std::vector<Step> steps = design::StepsOf(strategy, operation, name, trace);
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(steps.front().Line, 1);
      EXPECT_EQ(steps.front().Slot, trace.Home);
      // Each visit is a line 2 for its slot, in order.
      std::vector<int> probed;
      for (const Step& step : steps) {
        if (step.Line == 2) probed.push_back(step.Slot);
      }
      std::vector<int> visited;
      for (const design::Visit& visit : trace.Visited) visited.push_back(visit.Slot);
      EXPECT_EQ(probed, visited);
      if (operation != Operation::kInsert) {
        EXPECT_EQ(steps.back().Comparisons, trace.Comparisons);
        const bool found = trace.Result == design::Outcome::kFound ||
                           trace.Result == design::Outcome::kDeleted;
        const int last = steps.back().Line;
        EXPECT_EQ(last, found ? (operation == Operation::kDelete ? 6 : 4)
                              : (visited.size() == static_cast<std::size_t>(trace.Visited.size()) &&
                                         !trace.Visited.empty() &&
                                         trace.Visited.back().State == SlotState::kEmpty
                                     ? 3
                                     : 7));
      } else {
        EXPECT_EQ(steps.back().Line, trace.Result == design::Outcome::kInserted ? 4 : 5);
      }
    };
    for (const NameString& name : names) check(Operation::kInsert, name, bench.Insert(name));
    for (int i = 0; i < 11; i += 3) check(Operation::kDelete, names[i], bench.Delete(names[i]));
    for (const NameString& name : names) check(Operation::kSearch, name, bench.Search(name));
  }
}

}  // namespace

namespace {

// Robin Hood and cuckoo hashing: a session in each, every step list held to
// its trace: the moves of the trace are the displacement or eviction steps,
// in order and with their slots; a probe ends at the line its outcome says
// with the trace's key comparisons; an insertion at the line that placed it.
TEST(StepsTest, TheMovingStrategiesShowEachMoveAsAStep) {
  struct Lines {
    design::Strategy Strategy;
    int Move;        // the line of a displacement or an eviction
    int ShiftMove;   // a deletion's move (Robin Hood's backward shift)
    int Found;       // a search that found the key (cuckoo: in its first place;
    int FoundToo;    // in its second)
    int Deleted;     // a deletion's last line
    int Placed[3];   // the lines an insertion that placed the name may end at
  };
  for (const Lines& lines : {Lines{design::Strategy::kRobinHood, 4, 7, 5, 5, 8, {3, 3, 3}},
                             Lines{design::Strategy::kCuckoo, 7, -1, 2, 3, 5, {2, 3, 5}}}) {
    design::Design d;
    d.Size = 11;
    d.Collision = lines.Strategy;
    d.Hash = design::HashFunction::kXor;
    design::Workbench bench(d);
    RandomSeed = 7;
    std::vector<NameString> names;
    for (int i = 0; i < 7; ++i) names.push_back(MakeRandomName());
    int moves_seen = 0;
    auto check = [&](Operation operation, const NameString& name, const design::Trace& trace) {
      SCOPED_TRACE(std::string(NameText(name)));
      const std::vector<Step> steps = design::StepsOf(lines.Strategy, operation, name, trace);
      ASSERT_FALSE(steps.empty());
      EXPECT_EQ(steps.front().Line, 1);
      EXPECT_EQ(steps.front().Slot, trace.Home);
      const int move_line = operation == Operation::kDelete ? lines.ShiftMove : lines.Move;
      std::vector<std::pair<int, int>> moved;
      for (const Step& step : steps) {
        if (step.Line == move_line) moved.push_back({step.From, step.To});
      }
      std::vector<std::pair<int, int>> traced;
      for (const design::Move& move : trace.Moves) {
        // A cuckoo chain's last move puts a name into an empty slot (line 5).
        if (lines.Strategy == design::Strategy::kCuckoo &&
            trace.Visited[static_cast<std::size_t>(move.Visit)].State == SlotState::kEmpty) {
          continue;
        }
        // Robin Hood's last move of an insertion, into the empty slot, is line 3.
        if (lines.Strategy == design::Strategy::kRobinHood && operation == Operation::kInsert &&
            trace.Visited[static_cast<std::size_t>(move.Visit)].State == SlotState::kEmpty) {
          continue;
        }
        traced.push_back({move.From, move.To});
      }
      if (trace.Rebuilds == 0) {
        EXPECT_EQ(moved, traced);
      }
      moves_seen += static_cast<int>(traced.size());
      if (operation == Operation::kInsert) {
        if (trace.Rebuilds > 0) {
          EXPECT_EQ(steps.back().Line, 6);
          EXPECT_EQ(steps.back().Rebuilds, trace.Rebuilds);
        } else {
          const int last = steps.back().Line;
          EXPECT_TRUE(last == lines.Placed[0] || last == lines.Placed[1] || last == lines.Placed[2])
              << last;
        }
        return;
      }
      EXPECT_EQ(steps.back().Comparisons, trace.Comparisons);
      if (trace.Result == design::Outcome::kDeleted) {
        EXPECT_EQ(steps.back().Line, lines.Deleted);
      } else if (trace.Result == design::Outcome::kFound) {
        EXPECT_TRUE(steps.back().Line == lines.Found || steps.back().Line == lines.FoundToo);
      }
    };
    for (const NameString& name : names) check(Operation::kInsert, name, bench.Insert(name));
    for (int i = 0; i < 7; i += 2) check(Operation::kDelete, names[i], bench.Delete(names[i]));
    for (const NameString& name : names) check(Operation::kSearch, name, bench.Search(name));
    EXPECT_GT(moves_seen, 0) << "the session moves no name";
  }
}

}  // namespace

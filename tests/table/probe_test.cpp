#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "narrator/narrator.h"
#include "case_names.h"
#include "table_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Bucket 1 holds A, Q, a, Q (single letters whose low four bits are 1); the
// second Q is a name stored twice. Bucket 2 holds B alone; the others are empty.
class ProbeTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    for (const char* name : {"A", "Q", "a", "Q", "B"}) Append(name);
  }
  void Append(std::string_view name) {
    Bucket& bucket = table_[HashName(MakeName(name))];
    NameNode** link = &bucket.Head;
    while (*link != nullptr) link = &(*link)->Next;
    *link = new NameNode{MakeName(name), nullptr};
    ++bucket.Count;
  }
};

struct ProbeCase {
  const char* Name;
  const char* Key;
  const char* Where;  // the end of line 1: the bucket and its count
  bool Found;
  int Comparisons;
  const char* Walk;  // line 2 after the list opening; null for an empty bucket
  int Bucket;
  Rows ChainAfterDeletion;
};

// What tells a search from a deletion; the cases are the same for both.
struct ProbeKind {
  const char* Name;
  void (*Probe)(HashTable&, NameString, bool&);
  std::string Opening;
  std::string AfterKey;
  std::string ListOpening;
  bool Deletes;
};

void Search(HashTable& table, NameString key, bool& found) {
  TellSearch(table, key, found);
}

const ProbeKind kSearch{
    "Search", Search, "Keresem a(z) \"", "\", ami a(z) ", "  Mégpedig (a megtalálásig): ", false};
const ProbeKind kDeletion{"Deletion",        TellDelete,     "Törlöm a(z) \"",
                          "\"-t, ami a(z) ", "  Mégpedig: ", true};

class Probes : public ProbeTest,
               public testing::WithParamInterface<std::tuple<ProbeKind, ProbeCase>> {};

}  // namespace

// A search leaves the chain as it was; a deletion unlinks the first node
// that holds the key.
TEST_P(Probes, WalkTheChainCountAndTrace) {
  const auto& [kind, c] = GetParam();
  const Rows before = Chain(c.Bucket);
  bool found = !c.Found;
  kind.Probe(table_, MakeName(c.Key), found);
  EXPECT_EQ(found, c.Found);
  EXPECT_EQ(ComparisonCount, c.Comparisons);
  EXPECT_EQ(Shown(1, 3), (Rows{kind.Opening + c.Key + kind.AfterKey + c.Where,
                               c.Walk ? kind.ListOpening + c.Walk : "", ""}));
  EXPECT_EQ(CursorRow(), 3);
  const Rows& after = kind.Deletes ? c.ChainAfterDeletion : before;
  EXPECT_EQ(Chain(c.Bucket), after);
  EXPECT_EQ(table_[c.Bucket].Count, after.size());
  EXPECT_EQ(table_[c.Bucket].Head == nullptr, after.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Probes,
    testing::Combine(
        testing::Values(kSearch, kDeletion),
        testing::Values(
            ProbeCase{"AtTheHead",
                      "A",
                      "    1. indexü, ahol 4 elem van.",
                      true,
                      2,
                      "A",
                      1,
                      {"Q", "a", "Q"}},
            ProbeCase{"StoredTwiceTheFirstCopy",
                      "Q",
                      "    1. indexü, ahol 4 elem van.",
                      true,
                      3,
                      "A,Q",
                      1,
                      {"A", "a", "Q"}},
            ProbeCase{"InTheMiddle",
                      "a",
                      "    1. indexü, ahol 4 elem van.",
                      true,
                      4,
                      "A,Q,a",
                      1,
                      {"A", "Q", "Q"}},
            ProbeCase{"AbsentFromFour",
                      "q",
                      "    1. indexü, ahol 4 elem van.",
                      false,
                      5,
                      "A,Q,a,Q",
                      1,
                      {"A", "Q", "a", "Q"}},
            ProbeCase{"TheOnlyNode", "B", "    2. indexü, ahol 1 elem van.", true, 2, "B", 2, {}},
            ProbeCase{
                "AbsentFromOne", "R", "    2. indexü, ahol 1 elem van.", false, 2, "B", 2, {"B"}},
            ProbeCase{
                "EmptyBucket", "C", "    3. indexü, ahol 0 elem van.", false, 0, nullptr, 3, {}})),
    [](const testing::TestParamInfo<std::tuple<ProbeKind, ProbeCase>>& probe_info) {
      return std::string(std::get<0>(probe_info.param).Name) + std::get<1>(probe_info.param).Name;
    });

TEST_F(ProbeTest, TheTailAndBothCopiesOfADuplicate) {
  bool found = false;
  TellDelete(table_, MakeName("Q"), found);
  TellDelete(table_, MakeName("Q"), found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Chain(1), (Rows{"A", "a"}));
  TellDelete(table_, MakeName("Q"), found);
  EXPECT_FALSE(found);
  TellDelete(table_, MakeName("a"), found);  // the tail
  EXPECT_EQ(Chain(1), (Rows{"A"}));
  EXPECT_EQ(table_[1].Head->Next, nullptr);
  EXPECT_EQ(ComparisonCount, 3 + 4 + 3 + 3);
}

// A probe that would begin on row 20 or lower begins on a new page, after a
// key; one that begins on row 19 stays, even when it ends below row 20.
TEST_F(ProbeTest, APageStartsBeforeAProbeFromRow20) {
  for (const ProbeKind& kind : {kSearch, kDeletion}) {
    for (int row : {19, 20}) {
      ClearScreen();
      device_.Waits.clear();
      WriteText(std::string(row - 1, '\n'));
      ASSERT_EQ(CursorRow(), row);
      bool found = false;
      kind.Probe(table_, MakeName("B"), found);
      if (row == 19) {
        EXPECT_TRUE(device_.Waits.empty()) << kind.Name;
        EXPECT_EQ(CursorRow(), 21) << kind.Name;
        continue;
      }
      ASSERT_EQ(device_.Waits.size(), 1u) << kind.Name;
      EXPECT_EQ(Shown(1, 3)[2], kind.Opening + "B" + kind.AfterKey + "    2. indexü, ahol " +
                                    (kind.Deletes ? "0" : "1") + " elem van.")
          << kind.Name;
      EXPECT_EQ(CursorRow(), 5) << kind.Name;
    }
  }
  EXPECT_EQ(Shown(1, 1)[0], "                         Táblázat -- táblából törlés");
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  bool Found;
  int Comparisons;
  const char* Walk;  // line 2 after the list opening; null for an empty bucket
  Rows ChainAfterDeletion;
};

class Probes : public ProbeTest, public testing::WithParamInterface<ProbeCase> {};

}  // namespace

TEST_P(Probes, SearchWalksCountsAndLeavesTheTable) {
  const ProbeCase& c = GetParam();
  int b = HashName(MakeName(c.Key));
  int count = table_[b].Count;
  bool found = !c.Found;
  SearchName(table_, MakeName(c.Key), found);
  EXPECT_EQ(found, c.Found);
  EXPECT_EQ(ComparisonCount, c.Comparisons);
  std::string index = std::string(4, ' ') + std::to_string(b);
  EXPECT_EQ(Shown(1, 3),
            (Rows{"Keresem a(z) \"" + std::string(c.Key) + "\", ami a(z) " + index +
                      ". indexü, ahol " + std::to_string(count) + " elem van.",
                  c.Walk ? "  Mégpedig (a megtalálásig): " + std::string(c.Walk) : "", ""}));
  EXPECT_EQ(table_[b].Count, count);
  EXPECT_EQ(CursorRow(), 3);
}

TEST_P(Probes, DeletionRemovesTheFirstMatchingNode) {
  const ProbeCase& c = GetParam();
  int b = HashName(MakeName(c.Key));
  int count = table_[b].Count;
  bool found = !c.Found;
  DeleteName(table_, MakeName(c.Key), found);
  EXPECT_EQ(found, c.Found);
  EXPECT_EQ(ComparisonCount, c.Comparisons);
  std::string index = std::string(4, ' ') + std::to_string(b);
  EXPECT_EQ(Shown(1, 3), (Rows{"Törlöm a(z) \"" + std::string(c.Key) + "\"-t, ami a(z) " + index +
                                   ". indexü, ahol " + std::to_string(count) + " elem van.",
                               c.Walk ? "  Mégpedig: " + std::string(c.Walk) : "", ""}));
  EXPECT_EQ(Chain(b), c.ChainAfterDeletion);
  EXPECT_EQ(table_[b].Count, c.ChainAfterDeletion.size());
  EXPECT_EQ(table_[b].Head == nullptr, table_[b].Count == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Probes,
    testing::Values(ProbeCase{"AtTheHead", "A", true, 2, "A", {"Q", "a", "Q"}},
                    ProbeCase{"StoredTwiceTheFirstCopy", "Q", true, 3, "A,Q", {"A", "a", "Q"}},
                    ProbeCase{"InTheMiddle", "a", true, 4, "A,Q,a", {"A", "Q", "Q"}},
                    ProbeCase{"AbsentFromFour", "q", false, 5, "A,Q,a,Q", {"A", "Q", "a", "Q"}},
                    ProbeCase{"TheOnlyNode", "B", true, 2, "B", {}},
                    ProbeCase{"AbsentFromOne", "R", false, 2, "B", {"B"}},
                    ProbeCase{"EmptyBucket", "C", false, 0, nullptr, {}}),
    CaseName());

TEST_F(ProbeTest, TheTailAndBothCopiesOfADuplicate) {
  bool found = false;
  DeleteName(table_, MakeName("Q"), found);
  DeleteName(table_, MakeName("Q"), found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Chain(1), (Rows{"A", "a"}));
  DeleteName(table_, MakeName("Q"), found);
  EXPECT_FALSE(found);
  DeleteName(table_, MakeName("a"), found);  // the tail
  EXPECT_EQ(Chain(1), (Rows{"A"}));
  EXPECT_EQ(table_[1].Head->Next, nullptr);
  EXPECT_EQ(ComparisonCount, 3 + 4 + 3 + 3);
}

TEST_F(ProbeTest, APageStartsOnlyBeforeAProbeFromRow20) {
  WriteText(std::string(18, '\n'));
  bool found = false;
  SearchName(table_, MakeName("A"), found);  // begins on row 19: stays on this page
  EXPECT_TRUE(device_.Waits.empty());
  EXPECT_EQ(CursorRow(), 21);
  DeleteName(table_, MakeName("A"), found);
  ASSERT_EQ(device_.Waits.size(), 1u);
  EXPECT_EQ(Shown(1, 3), (Rows{"                         Táblázat -- táblából törlés", "",
                               "Törlöm a(z) \"A\"-t, ami a(z)     1. indexü, ahol 4 elem van."}));
}

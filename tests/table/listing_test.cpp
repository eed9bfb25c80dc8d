/*
 * Checks what PrintTable writes, the bucket listing as well as the statistics after it, by
 * comparing whole screen rows. A test makes nodes with Fill, joins them into chains with Link and
 * prints. It then reads the copy of the screen kept at a key wait, or the screen as it stands at
 * the end. Every Fill must come before Link and in ascending bucket order, because Link deals the
 * nodes out to the buckets in the order they were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "narrator/narrator.h"
#include "case_names.h"
#include "console_fixture.h"
#include "table/hash_table.h"

namespace {

using Rows = std::vector<std::string>;

class ListingTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearTable(table_);
  }
  // Puts `count` made-up names into bucket b (the chain is only read here).
  void Fill(int b, int count) {
    for (int i = 0; i < count; ++i) {
      // A single letter whose low four bits are b.
      nodes_.push_back(NameNode{MakeName(std::string(1, static_cast<char>(0x40 + b))), nullptr});
    }
    // The count is set, not added to, so a bucket takes one Fill per test. Bucket 3 gets the
    // letter 0x43, which is C.
    table_[b].Count = static_cast<uint16_t>(count);
  }
  // Joining waits until all nodes exist, because a push_back that makes nodes_ grow moves them and
  // would leave earlier pointers dangling. `link` is the pointer to set next: first the bucket's
  // Head, then the Next of the node just placed. The last node keeps the null Next that Fill gave
  // it.
  void Link() {
    std::size_t at = 0;
    for (Bucket& bucket : table_) {
      NameNode** link = &bucket.Head;
      for (int i = 0; i < bucket.Count; ++i, ++at) {
        *link = &nodes_[at];
        link = &nodes_[at].Next;
      }
    }
  }
  // The statistics are the three rows just above the cursor. Cursor rows count from 1 and vector
  // indices from 0: with the cursor on row 7, indices 3 to 5 are rows 4 to 6.
  std::vector<std::string> Statistics() {
    Link();
    PrintTable(table_);
    auto rows = ScreenRows(ConsoleScreen());
    int cursor = CursorRow();
    return Rows(rows.begin() + cursor - 4, rows.begin() + cursor - 1);
  }
  HashTable table_;
  std::vector<NameNode> nodes_;
};

}  // namespace

TEST_F(ListingTest, AnEmptyTable) {
  PrintTable(table_);
  // A wait before the page, one when bucket 15's entry leaves the cursor on
  // row 19, one after the statistics.
  ASSERT_EQ(device_.Waits.size(), 3u);
  Rows expected = {"                              Táblázat -- kiírás", ""};
  for (int i = 0; i < 16; ++i) {
    expected.push_back(std::string(i < 10 ? 4 : 3, ' ') + std::to_string(i) + "(0):");
  }
  expected.push_back("");
  EXPECT_EQ(ScreenRows(device_.Waits[1], 1, 19), expected);
  expected = {"                              Táblázat -- kiírás", "", ""};
  expected.push_back(" Összes táblában lévô elemek száma:0");
  expected.push_back(" Összes ütközô elemek száma:0");
  expected.push_back(" Minimális listahossz:  0 Maximális listahossz:  0 Atlagos listahossz: 0.00");
  EXPECT_EQ(Shown(1, 6), expected);
}

TEST_F(ListingTest, ABucketOfNineNamesAndItsEntry) {
  Fill(3, 9);
  Link();
  PrintTable(table_);
  // Bucket 0 is on row 3, so bucket 3 is on row 6.
  EXPECT_EQ(ScreenRows(device_.Waits[1], 6, 6), (Rows{"    3(9):C/C/C/C/C/C/C/C/C"}));
}

// Buckets beyond the end of Counts stay empty but still count for the minimum and the average: {2}
// gives a minimum of 0 and 2 / 16 = 0.125, shown as 0.13.
struct AverageCase {
  const char* Name;
  std::vector<int> Counts;  // of buckets 0, 1, ...
  const char* Total;
  const char* Colliding;
  const char* Row;
};

class ListingStatistics : public ListingTest, public testing::WithParamInterface<AverageCase> {};

TEST_P(ListingStatistics, MinimumMaximumCollidingAndTheAverage) {
  for (std::size_t b = 0; b < GetParam().Counts.size(); ++b)
    Fill(static_cast<int>(b), GetParam().Counts[b]);
  EXPECT_EQ(Statistics(), (Rows{GetParam().Total, GetParam().Colliding, GetParam().Row}));
}

// Every name of a chain after its first is a colliding one: 39 names in 16 buckets, none of them
// empty, make 39 - 16 = 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingStatistics,
    testing::Values(
        AverageCase{"OneBucketOfTwo",
                    {2},
                    " Összes táblában lévô elemek száma:2",
                    " Összes ütközô elemek száma:1",
                    " Minimális listahossz:  0 Maximális listahossz:  2 Atlagos listahossz: 0.13"},
        AverageCase{"TheSecondListing",
                    {1, 1, 3, 2, 3, 4, 1, 3, 3, 1, 2, 2, 4, 2, 2, 5},
                    " Összes táblában lévô elemek száma:39",
                    " Összes ütközô elemek száma:23",
                    " Minimális listahossz:  1 Maximális listahossz:  5 Atlagos listahossz: 2.44"},
        AverageCase{"TheFirstListing",
                    {7, 4, 7, 9, 7, 4, 2, 6, 4, 6, 10, 5, 8, 6, 5, 10},
                    " Összes táblában lévô elemek száma:100",
                    " Összes ütközô elemek száma:84",
                    " Minimális listahossz:  2 Maximális listahossz: 10 Atlagos listahossz: 6.25"},
        // The minimum never exceeds its start of 100.
        AverageCase{
            "TheMinimumStartsAt100", std::vector<int>(16, 101),
            " Összes táblában lévô elemek száma:1616", " Összes ütközô elemek száma:1600",
            " Minimális listahossz:100 Maximális listahossz:101 Atlagos listahossz:101.00"}),
    CaseName());

TEST_F(ListingTest, ThePageBreaksOnceTheCursorReachesRow19) {
  for (int b = 0; b < 16; ++b) Fill(b, 3);
  Link();
  device_.Keys = {' ', ' ', ' '};
  PrintTable(table_);
  // Buckets 0..15 stand on rows 3..18, the cursor on row 19: a new page with
  // only the title and the statistics follows.
  ASSERT_EQ(device_.Waits.size(), 3u);
  EXPECT_EQ(ScreenRows(device_.Waits[1], 18, 19), (Rows{"   15(3):O/O/O", ""}));
  EXPECT_EQ(
      Shown(1, 7),
      (Rows{"                              Táblázat -- kiírás", "", "",
            " Összes táblában lévô elemek száma:48", " Összes ütközô elemek száma:32",
            " Minimális listahossz:  3 Maximális listahossz:  3 Atlagos listahossz: 3.00", ""}));
}

/*
 * Checks how names hash and compare, what an insertion writes and does to its chain, and how the
 * run ends when no node can be had. Names are written here in UTF-8, turned into CP 852 for the
 * table, and compared as UTF-8 again through Chain and Shown. The fixture empties the table before
 * each test and deletes its nodes afterwards, so a test may leave names in it.
 */
#include "narrator/narrator.h"
#include "table/hash_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// The conversion matters to the hash, which works on bytes: É is the one byte 0x90 in CP 852 but
// 0xC3 0x89 in UTF-8, which would move "Major Éva" from bucket 12 to bucket 6.
NameString Name(std::string_view utf8) {
  return MakeName(Cp852(utf8));
}

// A test name for a person's name: blanks left out, accents dropped.
std::string AsciiName(std::string_view utf8) {
  // Each accented letter takes two bytes here, so half its byte offset is its index in kPlain: É
  // at byte 18 gives kPlain[9], E. The two lists must stay in step, and an accented letter used in
  // a case name must be in them.
  constexpr std::string_view kAccented = "áéíóöôúüÁÉÖÜ", kPlain = "aeiooouuAEOU";
  std::string name;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    if (static_cast<unsigned char>(utf8[at]) >= 0x80) {
      name += kPlain[kAccented.find(utf8.substr(at, 2)) / 2];
      // Steps over the letter's second byte; the loop steps over the first.
      ++at;
    } else if (utf8[at] != ' ') {
      name += utf8[at];
    }
  }
  // GoogleTest accepts no empty parameter name.
  return name.empty() ? "Empty" : name;
}

// Puts `allocator` in place while it lives, and the one before it back
// however the test ends.
class ScopedNodeAllocator {
 public:
  explicit ScopedNodeAllocator(NodeAllocator allocator) : previous_(SetNodeAllocator(allocator)) {}
  ~ScopedNodeAllocator() { SetNodeAllocator(previous_); }
  // A copy would put the earlier allocator back a second time.
  ScopedNodeAllocator(const ScopedNodeAllocator&) = delete;
  ScopedNodeAllocator& operator=(const ScopedNodeAllocator&) = delete;

 private:
  NodeAllocator previous_;
};

}  // namespace

struct HashCase {
  const char* Name;
  int Bucket;
};

class HashNameTest : public testing::TestWithParam<HashCase> {};

TEST_P(HashNameTest, XorOfTheCp852BytesModulo16) {
  EXPECT_EQ(HashName(Name(GetParam().Name)), GetParam().Bucket);
}

// "ab" and "ba" share bucket 3 because XOR ignores order: 1 ^ 2 = 2 ^ 1 = 3.
INSTANTIATE_TEST_SUITE_P(Cases, HashNameTest,
                         testing::Values(HashCase{"Nagy László", 10},
                                         HashCase{"Sebestyén Ferenc", 10},
                                         HashCase{"Farkas Sándor", 8}, HashCase{"Major Éva", 12},
                                         HashCase{"Gáspár István", 0}, HashCase{"Kormos Áron", 1},
                                         HashCase{"Fekete Kamilla", 3}, HashCase{"", 0},
                                         HashCase{"ab", 3}, HashCase{"ba", 3}),
                         [](const testing::TestParamInfo<HashCase>& param) {
                           return AsciiName(param.param.Name);
                         });

// Forty equal bytes cancel out in pairs and give 0. With the 40th changed to b, one a is left over
// against it, and 1 ^ 2 = 3.
TEST(HashName, EveryOneOf40CharactersCounts) {
  std::string text(40, 'a');
  int even = HashName(MakeName(text));
  text[39] = 'b';
  EXPECT_NE(HashName(MakeName(text)), even);
  EXPECT_EQ(even, 0);
}

// The working buffer keeps the bytes a longer name left behind it; only the
// name's own bytes count for the hash and for comparisons.
TEST_F(TableTest, ANameWithALongerNamesLeftoverBytesHashesAndComparesAsItself) {
  NameString buffer = Name("Farkas Sándor");
  AssignName(buffer, Cp852("Major Éva"));
  // "Major Éva" is 9 bytes long, so the tail of the longer name must still be there from byte 9.
  // Without this check the rest could pass on a buffer that had been wiped.
  ASSERT_EQ(std::string(buffer.Chars + 9, 4), "ndor");
  EXPECT_EQ(HashName(buffer), 12);  // with "ndor" it would be 11
  EXPECT_TRUE(buffer == Name("Major Éva"));
  EXPECT_FALSE(buffer == Name("Major Évandor"));
  TellInsert(table_, buffer);
  bool found = false;
  TellSearch(table_, Name("Major Éva"), found);
  EXPECT_TRUE(found);
  TellDelete(table_, buffer, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(table_[12].Count, 0);
}

TEST_F(TableTest, InsertIntoAnEmptyBucket) {
  WriteText("\r\n\r\n");
  TellInsert(table_, Name("Nagy László"));
  EXPECT_EQ(Shown(3, 6), (Rows{"Fölveszem \"Nagy László\"-t",
                               "  a(z) 10. listába, ahol a következô 0 db elem van:", "  ->", ""}));
  EXPECT_EQ(table_[10].Count, 1);
  EXPECT_EQ(Chain(10), (Rows{"Nagy László"}));
  EXPECT_EQ(CursorRow(), 6);
}

TEST_F(TableTest, InsertAppendsAtTheTailAndListsTheChainBeforeIt) {
  TellInsert(table_, Name("A"));
  TellInsert(table_, Name("Q"));
  TellInsert(table_, Name("A"));  // a name already there goes in again, behind the others
  ClearScreen();
  // The listing shows the chain as it was before this name joined it: 3 names on the screen, 4 in
  // the bucket afterwards.
  TellInsert(table_, Name("a"));
  EXPECT_EQ(Shown(1, 3), (Rows{"Fölveszem \"a\"-t",
                               "  a(z) 1. listába, ahol a következô 3 db elem van:", "  ->A/Q/A"}));
  EXPECT_EQ(table_[1].Count, 4);
  EXPECT_EQ(Chain(1), (Rows{"A", "Q", "A", "a"}));
}

TEST_F(TableTest, InsertStartsAPageAfterAKeyFromRow20) {
  // Nineteen line feeds bring the cursor from row 1 to row 20.
  WriteText(std::string(19, '\n'));
  device_.Keys = {'x'};
  TellInsert(table_, Name("Sebestyén Ferenc"));
  ASSERT_EQ(device_.Waits.size(), 1u);
  EXPECT_EQ(Shown(1, 5), (Rows{"                         Táblázat -- táblába fölvétel", "",
                               "Fölveszem \"Sebestyén Ferenc\"-t",
                               "  a(z) 10. listába, ahol a következô 0 db elem van:", "  ->"}));
}

TEST_F(TableTest, NoMemoryForANodeEndsTheRunWith203) {
  TellInsert(table_, Name("A"));
  {
    // The inner block ends the replacement before the checks below. The first name was inserted
    // with the usual allocator, so the fixture can delete its node.
    ScopedNodeAllocator no_memory([]() -> NameNode* { return nullptr; });
    try {
      TellInsert(table_, Name("Q"));
      FAIL() << "the run went on";
    } catch (const RunEnded& ended) {
      EXPECT_EQ(ended.Code, 203);
    }
  }
  // The first insertion fills rows 1 to 3 and the second starts on row 4, so its "->" is on row 6.
  // The message follows it directly, before any name of the chain.
  auto rows = Shown(6, 7);
  // Only the beginning is compared, so the source line number after the colon may change freely.
  EXPECT_EQ(rows[0].rfind("  ->Runtime error 203 at table/hash_table.cpp:", 0), 0u) << rows[0];
  EXPECT_EQ(rows[0].back(), '.');
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(table_[1].Count, 1);
}

#include "design/flood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "case_names.h"
#include "names/name_generator.h"
#include "names/random.h"

namespace design {
namespace {

struct FloodCase {
  std::string Name;
  HashFunction Hash;
  int Size;
  FloodWay Way;
};

class FloodTest : public testing::TestWithParam<FloodCase> {};

// Every name lands where the first does, none is held already, no two are
// alike, and as many are made as were asked for.
TEST_P(FloodTest, MakesDifferentNamesThatAllLandInOnePlace) {
  RandomSeed = 0;
  const std::vector<NameString> held = {MakeRandomName(), MakeRandomName()};
  const FloodCase& c = GetParam();
  const Flood flood = MakeFlood(c.Hash, c.Size, 300, held, MakeRandomName);
  EXPECT_EQ(flood.Way, c.Way);
  ASSERT_EQ(flood.Names.size(), 300u);
  std::set<std::string> seen;
  for (const NameString& name : held) seen.emplace(NameText(name));
  for (const NameString& name : flood.Names) {
    EXPECT_EQ(static_cast<int>(HashValue(c.Hash, name) % c.Size), flood.Target) << NameText(name);
    EXPECT_TRUE(seen.emplace(NameText(name)).second) << NameText(name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hashes, FloodTest,
    testing::Values(FloodCase{"Xor16", HashFunction::kXor, 16, FloodWay::kReordered},
                    FloodCase{"Sum97", HashFunction::kSum, 97, FloodWay::kReordered},
                    FloodCase{"Polynomial16", HashFunction::kPolynomial, 16, FloodWay::kSearched},
                    FloodCase{"Djb2Of64", HashFunction::kDjb2, 64, FloodWay::kSearched},
                    FloodCase{"Fnv1a16", HashFunction::kFnv1a, 16, FloodWay::kSearched}),
    CaseName());

NameString Kiss() {
  return MakeName("Kiss Eva");
}

// Under the XOR: the first name drawn, then its letters in other orders,
// each word's first letter and the blank in place; when they run out, no
// more (every draw is that name again).
TEST(Flood, ReordersTheLettersAfterEachWordsFirstAndStopsWhenTheyRunOut) {
  const Flood flood = MakeFlood(HashFunction::kXor, 16, 100, {}, Kiss);
  // "iss" has 3 orders and "va" 2, but the letters move across the words:
  // the 5 bytes i s s v a have 5!/2! = 60 orders.
  ASSERT_EQ(flood.Names.size(), 60u);
  EXPECT_EQ(NameText(flood.Names[0]), "Kiss Eva");
  for (const NameString& name : flood.Names) {
    const std::string text(NameText(name));
    EXPECT_EQ(text[0], 'K');
    EXPECT_EQ(text[4], ' ');
    EXPECT_EQ(text[5], 'E');
    std::string letters = text;
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, " EKaissv");
  }
}

// As many as asked, not one more, whichever way they are found.
TEST(Flood, MakesNoMoreThanAsked) {
  for (int count : {1, 2, 59}) {
    EXPECT_EQ(MakeFlood(HashFunction::kXor, 16, count, {}, Kiss).Names.size(),
              static_cast<std::size_t>(count));
  }
  RandomSeed = 0;
  EXPECT_EQ(MakeFlood(HashFunction::kDjb2, 16, 1, {}, MakeRandomName).Names.size(), 1u);
}

TEST(Flood, TheKeyedHashIsNotAimedAt) {
  const Flood flood = MakeFlood(HashFunction::kSip, 16, 10, {}, Kiss);
  EXPECT_EQ(flood.Way, FloodWay::kKeyed);
  EXPECT_TRUE(flood.Names.empty());
}

}  // namespace
}  // namespace design

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp852.h"
#include "cp852_text.h"
#include "names/name_generator.h"
#include "names/random.h"

namespace {

std::vector<std::string> FillPhaseNames() {
  RandomSeed = 0;
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back(Utf8(NameText(MakeRandomName())));
  return names;
}

}  // namespace

TEST(RandomSource, FirstStatesAndDraws) {
  RandomSeed = 0;
  EXPECT_EQ(RandomInt(55), 0);
  EXPECT_EQ(RandomSeed, 1u);
  double r = RandomReal();
  EXPECT_EQ(RandomSeed, 134775814u);
  EXPECT_EQ(r, 2282259462.0 / 4294967296.0);
  EXPECT_EQ(RandomInt(58), 49);
  EXPECT_EQ(RandomSeed, 3698175007u);
}

// The state that steps to `next`: s * a + 1 = next (mod 2^32).
uint32_t StateBefore(uint32_t next) {
  uint32_t inverse = 1;
  for (int i = 0; i < 5; ++i) inverse *= 2 - 134775813u * inverse;  // Newton's step for 1/a
  return (next - 1) * inverse;
}

TEST(RandomSource, BoundsOfTheDraws) {
  RandomSeed = StateBefore(0xFFFFFFFFu);
  EXPECT_EQ(RandomInt(55), 54);
  EXPECT_EQ(RandomSeed, 0xFFFFFFFFu);
  RandomSeed = StateBefore(0);
  EXPECT_EQ(RandomReal(), 0.5);
  RandomSeed = StateBefore(0x80000000u);
  EXPECT_EQ(RandomReal(), 0.0);
}

// The seed whose draw number `draw` (1 = the next one) is k / 2^32.
uint32_t SeedForDraw(int draw, uint32_t k) {
  uint32_t state = k ^ 0x80000000u;
  for (int i = 0; i < draw; ++i) state = StateBefore(state);
  return state;
}

// A name's second draw is the married test (r < 0.14), its third the maiden
// test (r2 < 0.2), both in double precision. Held as floats the constants are
// larger and would also take k = 601295422, and 858993460 to 858993471.
TEST(NameGenerator, TheMarriedAndMaidenTestsAreExactAtTheirBounds) {
  const struct {
    int draw;
    uint32_t k;
    const char* name;
  } kCases[] = {
      {2, 601295421, "Egri Ferencné"},   // married: the largest k below 0.14
      {2, 601295422, "Váradi Katalin"},  // not married
      // These two seeds' married draws are k = 359103856 and 110435083.
      {3, 858993457, "Kimané Malgot Zsuzsanna"},  // maiden form
      {3, 858993464, "Bujtor Istvánné"},          // husband's form, not maiden
  };
  for (const auto& c : kCases) {
    RandomSeed = SeedForDraw(c.draw, c.k);
    EXPECT_EQ(Utf8(NameText(MakeRandomName())), c.name) << c.k;
  }
}

TEST(NameGenerator, FirstFiveNames) {
  auto names = FillPhaseNames();
  std::vector<std::string> first(names.begin(), names.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{"Nagy László", "Chák József", "Czipot Sándor",
                                             "Boér Ferenc", "Micu Andrea"}));
}

TEST(NameGenerator, TheFillPhaseDrawsAndForms) {
  auto names = FillPhaseNames();
  EXPECT_EQ(RandomSeed, 168507719u);  // 315 draws
  EXPECT_EQ(names[12], "Jaszovszky Sándor");
  EXPECT_EQ(names[35], names[12]);
  EXPECT_EQ(names[21], "Sárváriné Ürömi Irma");
  EXPECT_EQ(names[25], "Szekeres Jánosné");
  EXPECT_EQ(names[65], "Ákosné Kövi Erika");
  int maiden = 0, husbands = 0;
  std::size_t longest = 0;
  for (const std::string& name : names) {
    std::string cp852 = Cp852(name);
    longest = std::max(longest, cp852.size());
    if (cp852.find(Cp852Text<"né ">) != std::string::npos) {
      ++maiden;
    } else if (cp852.size() > 2 && cp852.substr(cp852.size() - 2) == Cp852Text<"né">) {
      ++husbands;
    }
  }
  EXPECT_EQ(maiden, 2);
  EXPECT_EQ(husbands, 11);
  EXPECT_EQ(longest, 20u);
  // The search phase's first draws go on from this state: records 99 (the
  // 100th name), 16, 4, 5 and 10.
  std::vector<int> records;
  for (int probe = 0; probe < 5; ++probe) records.push_back(RandomInt(100));
  EXPECT_EQ(records, (std::vector<int>{99, 16, 4, 5, 10}));
}

TEST(NameGenerator, TablesAreHeldInCp852) {
  EXPECT_EQ(Surname(34), "\x90l\x93");
  EXPECT_EQ(Utf8(Surname(45)), "Szônyi");
  EXPECT_EQ(Utf8(Surname(55)), "Ákos");
  EXPECT_EQ(Utf8(FirstName(1)), "Ágota");
  EXPECT_EQ(Utf8(FirstName(21)), "Dezsô");
  EXPECT_EQ(Utf8(FirstName(58)), "Ákos");
}

TEST(NameString, KeepsTheFirst40CharactersAndComparesByLengthAndBytes) {
  NameString name = MakeName(std::string(45, 'x'));
  EXPECT_EQ(name.Length, 40);
  EXPECT_EQ(NameText(name), std::string(40, 'x'));
  // A shorter name written over a longer one leaves the rest of the buffer.
  AssignName(name, "ab");
  EXPECT_EQ(NameText(name), "ab");
  EXPECT_EQ(name.Chars[2], 'x');
  EXPECT_TRUE(name == MakeName("ab"));
  EXPECT_FALSE(name == MakeName("aB"));
  EXPECT_FALSE(MakeName("ab") == MakeName("abc"));
}

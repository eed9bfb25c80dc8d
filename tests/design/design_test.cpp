#include "design/design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "case_names.h"
#include "design/statistics.h"
#include "design_support.h"
#include "table/hash_table.h"

namespace design {
namespace {

struct HashCase {
  std::string Name;
  HashFunction Function;
  std::string Text;
  uint32_t Value;
};

class HashValueTest : public testing::TestWithParam<HashCase> {};

TEST_P(HashValueTest, GivesTheStatedFormulasValue) {
  EXPECT_EQ(HashValue(GetParam().Function, MakeName(GetParam().Text)), GetParam().Value);
}

// "ab" is the bytes 97 and 98; the empty name gives each function's start.
INSTANTIATE_TEST_SUITE_P(
    Functions, HashValueTest,
    testing::Values(HashCase{"XorAb", HashFunction::kXor, "ab", 97 ^ 98},
                    HashCase{"XorHighBytes", HashFunction::kXor, "\xA0\x82", 0xA0 ^ 0x82},
                    HashCase{"SumAb", HashFunction::kSum, "ab", 195},
                    HashCase{"SumHighBytes", HashFunction::kSum, "\xA0\x82", 0xA0 + 0x82},
                    HashCase{"PolynomialAb", HashFunction::kPolynomial, "ab", 97 * 31 + 98},
                    HashCase{"PolynomialEmpty", HashFunction::kPolynomial, "", 0},
                    HashCase{"Djb2Ab", HashFunction::kDjb2, "ab", (5381 * 33 + 97) * 33 + 98},
                    HashCase{"Djb2Empty", HashFunction::kDjb2, "", 5381},
                    HashCase{"Fnv1aAb", HashFunction::kFnv1a, "ab", 1294271946u},
                    HashCase{"Fnv1aEmpty", HashFunction::kFnv1a, "", 2166136261u},
                    // 32 bytes of 0xFF: the polynomial wraps at 32 bits.
                    HashCase{"PolynomialWraps", HashFunction::kPolynomial, std::string(32, '\xFF'),
                             [] {
                               uint32_t h = 0;
                               for (int i = 0; i < 32; ++i) h = h * 31u + 0xFF;
                               return h;
                             }()}),
    CaseName());

// The reference vectors of SipHash-2-4: the key 00 01 ... 0f, and the
// messages of 0 to 63 bytes 00 01 02 ..., each the value as a 64-bit number
// (the reference lists its bytes little-endian).
constexpr uint64_t kSipVectors[64] = {
    0x726fdb47dd0e0e31u, 0x74f839c593dc67fdu, 0x0d6c8009d9a94f5au,
    0x85676696d7fb7e2du, 0xcf2794e0277187b7u, 0x18765564cd99a68du,
    0xcbc9466e58fee3ceu, 0xab0200f58b01d137u, 0x93f5f5799a932462u,
    0x9e0082df0ba9e4b0u, 0x7a5dbbc594ddb9f3u, 0xf4b32f46226bada7u,
    0x751e8fbc860ee5fbu, 0x14ea5627c0843d90u, 0xf723ca908e7af2eeu,
    0xa129ca6149be45e5u, 0x3f2acc7f57c29bdbu, 0x699ae9f52cbe4794u,
    0x4bc1b3f0968dd39cu, 0xbb6dc91da77961bdu, 0xbed65cf21aa2ee98u,
    0xd0f2cbb02e3b67c7u, 0x93536795e3a33e88u, 0xa80c038ccd5ccec8u,
    0xb8ad50c6f649af94u, 0xbce192de8a85b8eau, 0x17d835b85bbb15f3u,
    0x2f2e6163076bcfadu, 0xde4daaaca71dc9a5u, 0xa6a2506687956571u,
    0xad87a3535c49ef28u, 0x32d892fad841c342u, 0x7127512f72f27cceu,
    0xa7f32346f95978e3u, 0x12e0b01abb051238u, 0x15e034d40fa197aeu,
    0x314dffbe0815a3b4u, 0x027990f029623981u, 0xcadcd4e59ef40c4du,
    0x9abfd8766a33735cu, 0x0e3ea96b5304a7d0u, 0xad0c42d6fc585992u,
    0x187306c89bc215a9u, 0xd4a60abcf3792b95u, 0xf935451de4f21df2u,
    0xa9538f0419755787u, 0xdb9acddff56ca510u, 0xd06c98cd5c0975ebu,
    0xe612a3cb9ecba951u, 0xc766e62cfcadaf96u, 0xee64435a9752fe72u,
    0xa192d576b245165au, 0x0a8787bf8ecb74b2u, 0x81b3e73d20b49b6fu,
    0x7fa8220ba3b2eceau, 0x245731c13ca42499u, 0xb78dbfaf3a8d83bdu,
    0xea1ad565322a1a0bu, 0x60e61c23a3795013u, 0x6606d7e446282b93u,
    0x6ca4ecb15c5f91e1u, 0x9f626da15c9625f3u, 0xe51b38608ef25f57u,
    0x958a324ceb064572u,
};

TEST(SipHash, GivesTheReferenceVectors) {
  HashKey key{};
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(i);
  std::string message;
  for (int n = 0; n < 64; ++n) {
    EXPECT_EQ(SipHash24(key, message), kSipVectors[n]) << n << " bytes";
    message.push_back(static_cast<char>(n));
  }
}

TEST(SipHash, TheWorkbenchsHashIsItsLowHalfUnderTheKeySet) {
  const HashKey kept = CurrentHashKey();
  HashKey key{};
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(i);
  SetHashKey(key);
  EXPECT_EQ(HashValue(HashFunction::kSip, MakeName("")), 0xdd0e0e31u);
  const uint32_t under_one = HashValue(HashFunction::kSip, MakeName("Kiss Anna"));
  EXPECT_EQ(under_one, static_cast<uint32_t>(SipHash24(key, "Kiss Anna")));
  key[15] ^= 1;
  SetHashKey(key);
  EXPECT_NE(HashValue(HashFunction::kSip, MakeName("Kiss Anna")), under_one);
  SetHashKey(kept);
}

// The program's own design: 16 buckets, the XOR hash, separate chaining,
// no resizing.
bool IsProgramDesign(const Design& design) {
  return design.Size == kProgramSize && design.Hash == HashFunction::kXor &&
         design.Collision == Strategy::kChaining && design.Growth == Resize::kNone;
}

TEST(ProgramDesign, PlacesTheStandardNamesAsTheProgramsTableDoes) {
  Workbench bench;
  ASSERT_TRUE(IsProgramDesign(bench.Current()));
  for (const NameString& name : StandardNames()) {
    Trace trace = bench.Insert(name);
    EXPECT_EQ(trace.Home, HashName(name));
  }
  const int kCounts[16] = {7, 4, 7, 9, 7, 4, 2, 6, 4, 6, 10, 5, 8, 6, 5, 10};
  for (int b = 0; b < 16; ++b) EXPECT_EQ(bench.Table().At(b).size(), kCounts[b]) << b;
}

// The first search and the 30th deletion of the standard run, as the
// program counts them: 10 and 4 comparisons.
TEST(Chaining, CountsComparisonsAsTheProgramDoes) {
  std::vector<NameString> names = StandardNames();
  Workbench bench;
  for (const NameString& name : names) bench.Insert(name);
  Trace hit = bench.Search(MakeName("Ivacs J\xA3lia"));
  EXPECT_EQ(hit.Result, Outcome::kFound);
  EXPECT_EQ(hit.Home, 3);
  EXPECT_EQ(hit.Visited.size(), 9u);
  EXPECT_EQ(hit.Comparisons, 10);

  // "Kiss Anan" has the bytes of "Kiss Anna", so their bucket; "Kiss Annb"
  // hashes to an empty one.
  Workbench one;
  one.Insert(MakeName("Kiss Anna"));
  EXPECT_EQ(one.Search(MakeName("Kiss Anan")).Comparisons, 2);
  Trace empty = one.Search(MakeName("Kiss Annb"));
  EXPECT_TRUE(empty.Visited.empty());
  EXPECT_EQ(empty.Comparisons, 0);
}

Design OpenDesign(Strategy strategy, int size, HashFunction hash = HashFunction::kSum) {
  Design design;
  design.Size = size;
  design.Hash = hash;
  design.Collision = strategy;
  return design;
}

// On 16 slots i*i modulo 16 is 0, 1, 4 or 9: four names of one home fill
// what they can reach, and the fifth finds no slot while twelve are free,
// after the offsets of i = 0 to 8.
TEST(QuadraticProbing, SaysWhenNoFreeSlotCanBeReachedAndChangesNothing) {
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kQuadratic, 16)));
  std::vector<NameString> names = SameSumNames(5);
  std::set<int> slots;
  for (int i = 0; i < 4; ++i) {
    Trace trace = bench.Insert(names[i]);
    ASSERT_EQ(trace.Result, Outcome::kInserted);
    slots.insert((trace.Slot - trace.Home + 16) % 16);
  }
  EXPECT_EQ(slots, (std::set<int>{0, 1, 4, 9}));
  Trace fifth = bench.Insert(names[4]);
  EXPECT_EQ(fifth.Result, Outcome::kNoReachableSlot);
  EXPECT_EQ(fifth.Visited.size(), 9u);  // i = 0 to 8
  EXPECT_EQ(bench.Table().Names(), 4);
  EXPECT_EQ(bench.Held().size(), 4u);
  EXPECT_EQ(bench.Search(names[4]).Result, Outcome::kMissed);
}

// On 2^k slots names of one home fill every slot, and one more finds the
// table full.
TEST(TriangularProbing, ReachesEverySlotOfATableOfTwoToTheK) {
  for (int size : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512}) {
    Workbench bench;
    ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kTriangular, size)));
    std::vector<NameString> names = SameSumNames(size + 1);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(size + 1));
    for (int i = 0; i < size; ++i) {
      ASSERT_EQ(bench.Insert(names[i]).Result, Outcome::kInserted) << size << " " << i;
    }
    Trace extra = bench.Insert(names[size]);
    EXPECT_EQ(extra.Result, Outcome::kFull) << size;
    EXPECT_EQ(extra.Visited.size(), static_cast<std::size_t>(size)) << size;
  }
}

// Double hashing's step 1 + (H mod (m - 1)), and 1 on one or two slots.
TEST(DoubleHashing, StepsByTheSecondHash) {
  for (int size : {1, 2, 3, 13, 16}) {
    Workbench bench;
    ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kDouble, size)));
    NameString name = MakeName("ab");
    Trace trace = bench.Insert(name);
    int expected = size > 2 ? 1 + 195 % (size - 1) : 1;
    EXPECT_EQ(trace.Step, expected) << size;
    EXPECT_EQ(trace.Home, 195 % size) << size;
  }
  // The names of SameSumNames have H = 291: on 15 slots the step is
  // 1 + 291 mod 14 = 12, which reaches 5 slots; a sixth name finds none.
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kDouble, 15)));
  std::vector<NameString> names = SameSumNames(6);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(bench.Insert(names[i]).Result, Outcome::kInserted) << i;
  }
  Trace sixth = bench.Insert(names[5]);
  EXPECT_EQ(sixth.Result, Outcome::kNoReachableSlot);
  EXPECT_EQ(sixth.Visited.size(), 5u);
}

// A deletion leaves a tombstone: a name past it is still found, the
// tombstone is counted, and the next insertion on its sequence takes it.
TEST(OpenAddressing, DeletesByTombstone) {
  for (Strategy strategy :
       {Strategy::kLinear, Strategy::kQuadratic, Strategy::kTriangular, Strategy::kDouble}) {
    Workbench bench;
    ASSERT_TRUE(bench.Redesign(OpenDesign(strategy, 17)));
    std::vector<NameString> names = SameSumNames(3);
    for (const NameString& name : names) bench.Insert(name);
    Trace deleted = bench.Delete(names[0]);
    ASSERT_EQ(deleted.Result, Outcome::kDeleted);
    EXPECT_EQ(bench.Table().StateAt(deleted.Slot), SlotState::kTombstone);
    EXPECT_EQ(bench.Table().Tombstones(), 1);
    Trace found = bench.Search(names[2]);
    EXPECT_EQ(found.Result, Outcome::kFound);
    EXPECT_EQ(found.Visited.front().State, SlotState::kTombstone);
    // The tombstone is passed, not compared: one name met, then the key.
    EXPECT_EQ(found.Comparisons, 3);
    Trace again = bench.Insert(names[0]);
    EXPECT_EQ(again.Slot, deleted.Slot);
    EXPECT_EQ(bench.Table().Tombstones(), 0);
  }
}

struct GrowthCase {
  std::string Name;
  Resize Growth;
  int From;
  int To;
};

class GrownSizeTest : public testing::TestWithParam<GrowthCase> {};

TEST_P(GrownSizeTest, GivesTheNextSize) {
  EXPECT_EQ(GrownSize(GetParam().Growth, GetParam().From), GetParam().To);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GrownSizeTest,
    testing::Values(GrowthCase{"NoneStays", Resize::kNone, 16, 16},
                    GrowthCase{"Doubles", Resize::kDoubling, 16, 32},
                    GrowthCase{"DoublesToTheLargest", Resize::kDoubling, 600, 1000},
                    GrowthCase{"LargestStays", Resize::kDoubling, 1000, 1000},
                    GrowthCase{"PrimeFromOne", Resize::kNextPrime, 1, 2},
                    GrowthCase{"PrimeAboveDouble", Resize::kNextPrime, 16, 37},
                    GrowthCase{"PrimeToTheLargest", Resize::kNextPrime, 500, 997},
                    GrowthCase{"LargestPrimeStays", Resize::kNextPrime, 997, 997},
                    GrowthCase{"PrimeNeverShrinks", Resize::kNextPrime, 1000, 1000},
                    GrowthCase{"PrimeNeverShrinksFrom998", Resize::kNextPrime, 998, 998}),
    CaseName());

// Passing the limit rebuilds the names in the larger table, tombstones left
// behind, every name still found.
TEST(Workbench, GrowsPastTheLoadLimit) {
  Design design = OpenDesign(Strategy::kLinear, 4, HashFunction::kFnv1a);
  design.Growth = Resize::kDoubling;
  design.LoadLimit = 0.5;
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(design));
  std::vector<NameString> names = StandardNames(5);
  Growth growth;
  bench.Insert(names[0], &growth);
  bench.Insert(names[1], &growth);
  EXPECT_EQ(growth.From, growth.To);
  bench.Delete(names[0]);
  bench.Insert(names[2], &growth);
  EXPECT_EQ(growth.From, 4);
  EXPECT_EQ(growth.To, 8);
  EXPECT_EQ(bench.Current().Size, 8);
  EXPECT_EQ(bench.Table().Tombstones(), 0);
  EXPECT_EQ(bench.Table().Names(), 2);
  EXPECT_EQ(bench.Search(names[1]).Result, Outcome::kFound);
  EXPECT_EQ(bench.Search(names[2]).Result, Outcome::kFound);
}

// A design that cannot hold the names is refused and changes nothing;
// with growth it takes them.
TEST(Workbench, RedesignKeepsEveryNameOrChangesNothing) {
  Workbench bench;
  for (const NameString& name : StandardNames(20)) bench.Insert(name);
  NameString unplaced{};
  EXPECT_FALSE(bench.Redesign(OpenDesign(Strategy::kLinear, 16), &unplaced));
  EXPECT_EQ(unplaced, bench.Held()[16]);
  EXPECT_TRUE(IsProgramDesign(bench.Current()));
  EXPECT_EQ(bench.Table().Names(), 20);

  Design growing = OpenDesign(Strategy::kLinear, 16);
  growing.Growth = Resize::kNextPrime;
  ASSERT_TRUE(bench.Redesign(growing));
  EXPECT_EQ(bench.Current().Size, 37);
  for (const NameString& name : bench.Held()) {
    EXPECT_EQ(bench.Search(name).Result, Outcome::kFound);
  }
}

// A name held twice, quadratic probing on 32 slots: every name has home 1
// (the XOR of each name's bytes is 1), so the second DE's insertion met
// 1 A, 2 BC, 5 DE, 10 FG, 17 HI, 26 JK, 5 DE and took 18: reaching it meets
// the first DE twice and costs 9, not the 6 of stopping at slot 5 again.
TEST(Workbench, ReachingACopyCostsItsOwnPathNotTheFirstCopysMetAgain) {
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kQuadratic, 32, HashFunction::kXor)));
  for (const char* name : {"A", "BC", "DE", "FG", "HI", "JK", "DE"}) bench.Insert(MakeName(name));
  Trace second = bench.Table().Reach(MakeName("DE"), 1);
  EXPECT_EQ(second.Slot, 18);
  EXPECT_EQ(second.Comparisons, 9);
  EXPECT_EQ(second.Visited.size(), 8u);
  EXPECT_EQ(bench.Table().Reach(MakeName("DE"), 2).Result, Outcome::kMissed);
  Figures f = Measure(bench);
  EXPECT_DOUBLE_EQ(f.Hit, 36.0 / 7);  // 2 + 3 + 4 + 5 + 6 + 7 + 9
  EXPECT_EQ(f.LongestProbe, 8);
}

// Anagrams share the XOR hash: Kiss Anna, Anna Kiss and Siks Anna take
// slots h, h + 1, h + 2. Deleting Kiss Anna leaves a tombstone at h, which
// the second Anna Kiss takes; deleting Anna Kiss then frees h again, so the
// Anna Kiss that stays is the one that went in second, before Siks Anna.
TEST(Workbench, DeletingALaterCopyKeepsTheOrderTheNamesWentIn) {
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kLinear, 11, HashFunction::kXor)));
  const NameString kiss = MakeName("Kiss Anna");
  const NameString anna = MakeName("Anna Kiss");
  const NameString siks = MakeName("Siks Anna");
  for (const NameString& name : {kiss, anna, siks}) bench.Insert(name);
  bench.Delete(kiss);
  bench.Insert(anna);
  Trace deleted = bench.Delete(anna);
  EXPECT_EQ(deleted.Slot, deleted.Home);
  EXPECT_EQ(bench.Held(), (std::vector<NameString>{anna, siks}));
  const int home = deleted.Home;
  ASSERT_TRUE(bench.Redesign(bench.Current()));
  EXPECT_EQ(bench.Table().At(home), std::vector<NameString>{anna});
  EXPECT_EQ(bench.Table().At((home + 1) % 11), std::vector<NameString>{siks});
}

// The limit passed at the largest size: nothing to grow to, and said so;
// below the limit nothing is due.
TEST(Workbench, AGrowthDueAtTheLargestSizeSaysSo) {
  Design design = OpenDesign(Strategy::kChaining, kLargestSize, HashFunction::kFnv1a);
  design.Growth = Resize::kDoubling;
  design.LoadLimit = 0.1;
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(design));
  std::vector<NameString> names = StandardNames(101);
  Growth growth;
  for (int i = 0; i < 100; ++i) bench.Insert(names[i], &growth);
  EXPECT_FALSE(growth.AtLargest);
  bench.Insert(names[100], &growth);
  EXPECT_TRUE(growth.AtLargest);
  EXPECT_FALSE(growth.Failed);
  EXPECT_EQ(growth.To, kLargestSize);
  design.Growth = Resize::kNone;
  ASSERT_TRUE(bench.Redesign(design));
  bench.Insert(names[0], &growth);
  EXPECT_FALSE(growth.AtLargest);
}

// Double hashing with the XOR hash reaches few slots: 277 names in 552
// slots pass the limit 0.5, and 1000 slots cannot place them all.
TEST(Workbench, AGrowthThatCannotPlaceEveryNameIsReportedAndKeepsTheTable) {
  Design design = OpenDesign(Strategy::kDouble, 69, HashFunction::kXor);
  design.Growth = Resize::kDoubling;
  design.LoadLimit = 0.5;
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(design));
  std::vector<NameString> names = StandardNames(277);
  Growth growth;
  for (int i = 0; i < 276; ++i) {
    bench.Insert(names[i], &growth);
    ASSERT_FALSE(growth.Failed) << i;
  }
  EXPECT_EQ(bench.Current().Size, 552);
  bench.Insert(names[276], &growth);
  EXPECT_TRUE(growth.Failed);
  EXPECT_EQ(growth.From, 552);
  EXPECT_EQ(growth.To, 552);
  EXPECT_EQ(growth.Unplaced, std::vector<int>{1000});
  EXPECT_EQ(bench.Current().Size, 552);
  for (const NameString& name : names) EXPECT_EQ(bench.Search(name).Result, Outcome::kFound);
}

// A size on the way that cannot place every name is passed over: double
// hashing and the byte sum on 80 slots give some names a step that shares
// a factor with 80, and the 32nd standard name's growth from 40 goes to 160.
TEST(Workbench, ASizeThatCannotPlaceEveryNameIsPassedOver) {
  Design design = OpenDesign(Strategy::kDouble, 5, HashFunction::kSum);
  design.Growth = Resize::kDoubling;
  Workbench bench;
  ASSERT_TRUE(bench.Redesign(design));
  Growth growth;
  for (const NameString& name : StandardNames(32)) bench.Insert(name, &growth);
  EXPECT_EQ(growth.From, 40);
  EXPECT_EQ(growth.To, 160);
  EXPECT_EQ(growth.Unplaced, std::vector<int>{80});
  EXPECT_FALSE(growth.Failed);
}

// Emptying forgets the names: a later change rebuilds none.
TEST(Workbench, EmptyingForgetsTheNames) {
  Workbench bench;
  for (const NameString& name : StandardNames(10)) bench.Insert(name);
  bench.Empty();
  EXPECT_TRUE(bench.Held().empty());
  ASSERT_TRUE(bench.Redesign(OpenDesign(Strategy::kLinear, 5)));
  EXPECT_EQ(bench.Table().Names(), 0);
}

}  // namespace
}  // namespace design

namespace design {
namespace {

struct ReachCase {
  std::string Name;
  Strategy Collision;
  int Size;
  int Home;
  int Step;
  std::vector<int> Slots;
};

class ReachableTest : public testing::TestWithParam<ReachCase> {};

// The slots a probe offers before it ends: quadratic probing on 16 slots
// reaches 0, 1, 4, 9 from home; a double-hashing step sharing the factor g
// with m reaches m/g; triangular probing misses slots when m is no power of 2.
TEST_P(ReachableTest, GivesTheSlotsTheProbeOffers) {
  const ReachCase& c = GetParam();
  EXPECT_EQ(MakeTable(c.Collision, HashFunction::kXor, c.Size)->Reachable(c.Home, c.Step), c.Slots);
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, ReachableTest,
    testing::Values(ReachCase{"Chaining", Strategy::kChaining, 16, 5, 0, {5}},
                    ReachCase{"Linear", Strategy::kLinear, 5, 3, 0, {0, 1, 2, 3, 4}},
                    ReachCase{"Quadratic16", Strategy::kQuadratic, 16, 0, 0, {0, 1, 4, 9}},
                    ReachCase{"Quadratic16From15", Strategy::kQuadratic, 16, 15, 0, {0, 3, 8, 15}},
                    ReachCase{"Triangular12", Strategy::kTriangular, 12, 0, 0, {0, 1, 3, 4, 6, 7, 9, 10}},
                    ReachCase{"Triangular8", Strategy::kTriangular, 8, 2, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                    ReachCase{"DoubleStep8Of16", Strategy::kDouble, 16, 1, 8, {1, 9}},
                    ReachCase{"DoubleStep6Of16", Strategy::kDouble, 16, 0, 6, {0, 2, 4, 6, 8, 10, 12, 14}},
                    ReachCase{"DoubleStep3Of9", Strategy::kDouble, 9, 2, 3, {2, 5, 8}}),
    CaseName());

TEST(Steps, DoubleHashingHasEveryStepFrom1ToMMinus1AndTheOthersNone) {
  std::vector<int> every(15);
  for (int i = 0; i < 15; ++i) every[i] = i + 1;
  EXPECT_EQ(MakeTable(Strategy::kDouble, HashFunction::kXor, 16)->Steps(), every);
  EXPECT_EQ(MakeTable(Strategy::kDouble, HashFunction::kXor, 2)->Steps(), std::vector<int>{1});
  EXPECT_EQ(MakeTable(Strategy::kQuadratic, HashFunction::kXor, 16)->Steps(), std::vector<int>{0});
  EXPECT_EQ(MakeTable(Strategy::kChaining, HashFunction::kXor, 16)->Steps(), std::vector<int>{0});
}

}  // namespace
}  // namespace design

namespace design {
namespace {

// "Anna Kiss" has the letters of "Kiss Anna", so the XOR gives it the same
// home slot: it goes behind, and the tombstone of "Kiss Anna" stands before it.
TEST(LooksFirst, PassesATombstoneToFindTheNameAndAddsNoCopy) {
  for (bool looks : {false, true}) {
    Design d;
    d.Collision = Strategy::kLinear;
    d.LooksFirst = looks;
    Workbench bench(d);
    const int home = bench.Insert(MakeName("Kiss Anna")).Slot;
    const int behind = bench.Insert(MakeName("Anna Kiss")).Slot;
    ASSERT_EQ(behind, (home + 1) % 16);
    bench.Delete(MakeName("Kiss Anna"));
    const Trace again = bench.Insert(MakeName("Anna Kiss"));
    EXPECT_EQ(again.Result, looks ? Outcome::kFound : Outcome::kInserted) << looks;
    EXPECT_EQ(again.Slot, looks ? behind : home) << looks;
    EXPECT_EQ(bench.Table().Names(), looks ? 1 : 2) << looks;
    EXPECT_EQ(bench.Held().size(), looks ? 1u : 2u) << looks;
  }
}

// A rebuild in a design that looks first leaves the second copies out.
TEST(LooksFirst, ARebuildLeavesTheSecondCopiesOut) {
  Workbench bench;
  bench.Insert(MakeName("Kiss Anna"));
  bench.Insert(MakeName("Kiss Anna"));
  Design d = bench.Current();
  d.LooksFirst = true;
  ASSERT_TRUE(bench.Redesign(d));
  EXPECT_EQ(bench.Table().Names(), 1);
}

}  // namespace
}  // namespace design

namespace design {
namespace {

// Robin Hood: a name farther from its home takes the slot of one nearer
// its own, which moves on; a deletion shifts the names after it back.
TEST(RobinHood, DisplacesTheRicherAndShiftsBackOnDeletion) {
  // Under the sum hash in 8 slots: "A" (65) home 1, "B" (66) home 2, "I"
  // (73) home 1.
  Workbench bench(Design{8, HashFunction::kSum, Strategy::kRobinHood});
  bench.Insert(MakeName("A"));
  bench.Insert(MakeName("B"));
  const Trace trace = bench.Insert(MakeName("I"));
  // "I" meets "A" (distance 0 = its own 0), then "B" at home (0 < 1): it
  // takes slot 2, and "B" goes on to slot 3.
  EXPECT_EQ(trace.Slot, 2);
  ASSERT_EQ(trace.Moves.size(), 2u);
  EXPECT_EQ(trace.Moves[0].To, 2);
  EXPECT_EQ(trace.Moves[1].Name, MakeName("B"));
  EXPECT_EQ(trace.Moves[1].From, 2);
  EXPECT_EQ(trace.Moves[1].To, 3);
  EXPECT_EQ(bench.HeldAt(), (std::vector<int>{1, 3, 2}));
  // "Q" (81) has home 1: it compares "A" (0 from home) and "I" (1), then
  // stops early at "B", 1 from home where the probe has come 2.
  const Trace miss = bench.Search(MakeName("Q"));
  EXPECT_TRUE(miss.StoppedEarly);
  EXPECT_EQ(miss.Comparisons, 3);
  const Trace deleted = bench.Delete(MakeName("A"));
  ASSERT_EQ(deleted.Moves.size(), 2u);
  EXPECT_EQ(deleted.Moves[0].From, 2);  // "I" back to its home
  EXPECT_EQ(deleted.Moves[0].To, 1);
  EXPECT_EQ(deleted.Moves[1].From, 3);  // "B" back to its home
  EXPECT_EQ(deleted.ShiftStop, 4);
  EXPECT_EQ(bench.Table().StateAt(3), SlotState::kEmpty);
  EXPECT_EQ(bench.Table().Tombstones(), 0);
  EXPECT_EQ(bench.HeldAt(), (std::vector<int>{2, 1}));
}

// Three names with the same two places: the third's chain of evictions
// goes round them until the bound, and the table is rebuilt with a new
// second hash, which places all three.
TEST(Cuckoo, ACycleStopsAtTheBoundAndTheTableIsRebuilt) {
  const int m = 7;
  Workbench probe(Design{m, HashFunction::kSum, Strategy::kCuckoo});
  std::vector<NameString> same;
  Trace first;
  for (int i = 0; i < 2000 && same.size() < 3; ++i) {
    const NameString name = MakeName("N" + std::to_string(i));
    const Trace places = probe.Table().Search(name);
    if (same.empty()) {
      first = places;
      same.push_back(name);
    } else if (places.Home == first.Home && places.Other == first.Other) {
      same.push_back(name);
    }
  }
  ASSERT_EQ(same.size(), 3u);
  Workbench bench(Design{m, HashFunction::kSum, Strategy::kCuckoo});
  EXPECT_EQ(bench.Insert(same[0]).Evictions, 0);
  EXPECT_EQ(bench.Insert(same[1]).Slot, first.Other);
  const Trace third = bench.Insert(same[2]);
  EXPECT_EQ(third.Evictions - third.RebuildEvictions, CuckooEvictionBound(m));
  EXPECT_GE(third.Rebuilds, 1);
  ASSERT_EQ(third.Result, Outcome::kInserted);
  for (const NameString& name : same) EXPECT_EQ(bench.Search(name).Result, Outcome::kFound);
  EXPECT_EQ(bench.Table().Rebuilds(), third.Rebuilds);
  // Each held where the workbench says.
  for (std::size_t i = 0; i < same.size(); ++i) {
    EXPECT_EQ(bench.Table().At(bench.HeldAt()[i]).front(), same[i]);
  }
  // A hit looks at two places at most.
  for (const NameString& name : same) EXPECT_LE(bench.Search(name).Visited.size(), 2u);
}

}  // namespace
}  // namespace design

#pragma once
// The design workbench: the same names in tables of other sizes, hash
// functions and collision strategies, with what each operation visited and
// the figures a textbook predicts for the design. Pure: nothing here writes;
// the lab narrates what the operations report.
//
// The one counting rule of key comparisons, for every strategy: each name a
// probe compares with the key counts 1, and a probe that compared any name
// counts 1 more for the test that ends it. So a name found as the k-th name
// met costs k + 1, a miss that met j names costs j + 1, and a probe that met
// no name (an empty bucket, or empty slots and tombstones only) costs 0. For
// separate chaining this is the program's own count: a name at the head of
// its chain costs 2, a name absent from a chain of L names costs L + 1.
// Empty slots and tombstones hold no name and are visited, not compared.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "names/name_string.h"

namespace design {

constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 1000;
// The program's own design: 16 buckets, the XOR hash, separate chaining,
// no resizing.
constexpr int kProgramSize = 16;

// Every function works on the name's CP852 bytes b1..bk and gives a value H;
// the bucket or home slot is H mod m.
//   kXor         H = b1 xor b2 xor ... xor bk, 8 bits (the program's own)
//   kSum         H = b1 + b2 + ... + bk (at most 40 * 255, so never wraps)
//   kPolynomial  H = 0, then H = H * 31 + b for each byte, unsigned 32 bits
//   kDjb2        H = 5381, then H = H * 33 + b for each byte, unsigned 32 bits
//   kFnv1a       H = 2166136261, then H = (H xor b) * 16777619 for each
//                byte, unsigned 32 bits
//   kSip         H = the low 32 bits of SipHash-2-4 of the bytes under the
//                128-bit key now set (SetHashKey): a keyed hash, whose
//                buckets cannot be aimed at without the key
// kCount is how many there are, not a function: each of the three kinds of
// choice below ends so, and its table (at the end of this header) has one
// entry for each, in the order of the enum, or the build stops.
enum class HashFunction { kXor, kSum, kPolynomial, kDjb2, kFnv1a, kSip, kCount };
uint32_t HashValue(HashFunction function, const NameString& name);

// The keyed hash's key, 16 bytes: bytes 0..7 are k0 and bytes 8..15 k1,
// each little-endian. One key for every table of the process, as a server
// draws one secret key when it starts, so that a design, its twin and its
// comparisons place a name alike; all zeros until it is set.
using HashKey = std::array<uint8_t, 16>;
void SetHashKey(const HashKey& key);
const HashKey& CurrentHashKey();
// SipHash-2-4 of `bytes` under `key`: the whole 64-bit value.
uint64_t SipHash24(const HashKey& key, std::string_view bytes);

// Open addressing probes the slots (home + offset(i)) mod m for i = 0, 1, ...:
//   kLinear      offset i
//   kQuadratic   offset i * i
//   kTriangular  offset i * (i + 1) / 2
//   kDouble      offset i * step, step = 1 + (H mod (m - 1)); with m = 1 or
//                m = 2 the step is 1 (with m = 2 that is linear probing)
// A probe stops once its sequence has offered every slot it can reach: after
// m slots (m/2 + 1 for quadratic probing, m/g for a double-hashing step that
// shares the factor g with m), so it never loops, and an insertion that met
// no free slot in that many can reach none.
// Two strategies move names that went in before:
//   kRobinHood   linear probing where the name being inserted, once it is
//                farther from its home than a slot's occupant is from its
//                own, takes that slot and carries the occupant on; a search
//                stops early at a name nearer its home than the probe has
//                come; a deletion shifts the names after it back one slot
//                (backward shift), so there are no tombstones
//   kCuckoo      one table of m slots and two places a name: its home H mod m
//                and a second place from a second hash (FNV-1a of the bytes
//                from a seed); an insertion that finds both taken evicts
//                the home's occupant to its other place, and so on, up to
//                CuckooEvictionBound(m) evictions; past it the table is
//                rebuilt with the next seed (robin_hood.cpp, cuckoo.cpp)
enum class Strategy { kChaining, kLinear, kQuadratic, kTriangular, kDouble, kRobinHood, kCuckoo, kCount };

// Growing: after an insertion that takes (names + tombstones) / m past the
// limit, the table is rebuilt in a larger size from its names in the order
// they were inserted (tombstones dropped): kDoubling takes 2m, kNextPrime
// the smallest prime above 2m; never more than kLargestSize (997 for the
// primes). When the larger size cannot place every name (quadratic probing
// may reach too few slots) the next size up is tried.
enum class Resize { kNone, kDoubling, kNextPrime, kCount };

struct Design {
  int Size = kProgramSize;
  HashFunction Hash = HashFunction::kXor;
  Strategy Collision = Strategy::kChaining;
  Resize Growth = Resize::kNone;
  double LoadLimit = 0.75;
  // A name inserted that the table holds already: false, a second copy goes
  // in (the program's own way: a search meets the first copy, a deletion
  // takes it first); true, the insertion searches for the name first, past
  // tombstones, and adds nothing when it finds it (what a set or a map does).
  bool LooksFirst = false;
};

enum class SlotState : uint8_t { kEmpty, kTombstone, kName };

// One slot (open addressing) or one node (chaining) an operation visited,
// in the order it visited them, as it found it.
struct Visit {
  int Slot;
  SlotState State;
  NameString Name;  // when State is kName
};

enum class Outcome {
  kInserted,
  kFound,
  kDeleted,
  kMissed,
  kNoReachableSlot,  // free slots left, but none on the name's probe sequence
  kFull,             // no free slot at all
};

// A name an operation put into a slot, in the order it did so: a Robin Hood
// displacement (the name carried takes the slot of one nearer its home,
// which is carried on), a backward shift, a cuckoo eviction. From is the
// slot the name left, -1 for the name being inserted; Visit the index in
// Visited of the slot it went to, -1 for a backward shift (which moves the
// names after the probe's end).
struct Move {
  NameString Name{};
  int From = -1;
  int To = -1;
  int Visit = -1;
};

struct Trace {
  int Home = 0;  // the bucket or home slot: H mod m
  int Step = 0;  // double hashing's step; 0 for the others
  std::vector<Visit> Visited;
  Outcome Result = Outcome::kMissed;
  int Slot = -1;        // the bucket or slot inserted into, found or freed
  int Comparisons = 0;  // by the one rule above; 0 for an insertion
  // The names moved, in order (Robin Hood, cuckoo); empty when none moved.
  std::vector<Move> Moves;
  // Robin Hood: a search that stopped at the last slot visited, whose name
  // is nearer its home than the probe has come (so the key is not farther
  // on); that name is not compared with the key, and the stop is the test
  // that ends the probe.
  bool StoppedEarly = false;
  // Robin Hood: for each visit, how many slots past its home the name in the
  // slot stood then (-1 for an empty slot), so that the steps need no hash.
  std::vector<int> Distances;
  // Robin Hood deletion: the slot that ended the backward shift (empty, or
  // its name at its home).
  int ShiftStop = -1;
  SlotState ShiftStopHeld = SlotState::kEmpty;  // what that slot held
  // Cuckoo: the name's second place (its first is Home); the evictions of
  // the insertion (those of its rebuilds included) and its rebuilds.
  int Other = -1;
  int Evictions = 0;
  int Rebuilds = 0;
  int RebuildEvictions = 0;  // of Evictions, those made by the rebuilds
  // Cuckoo: an insertion that rebuilt the table, the table before it, a
  // name a slot (empty: an empty slot); empty for the others.
  std::vector<NameString> Before;
};

// One collision strategy behind one small interface; each strategy is one
// file. Insertion never looks for the name first: a table may hold a name
// twice, and a search or deletion meets the copy its probe reaches first.
class CollisionTable {
 public:
  virtual ~CollisionTable() = default;
  virtual Trace Insert(const NameString& name) = 0;
  Trace Search(const NameString& key) const { return Reach(key, 0); }
  virtual Trace Delete(const NameString& key) = 0;
  // A search that passes `copies` copies of the key, each in a place of its
  // own, before it stops at the next: what reaching each copy of a name held
  // twice costs (a copy met a second time on the way is compared again, and
  // counted, but is not the next copy).
  virtual Trace Reach(const NameString& key, int copies) const = 0;

  virtual int Size() const = 0;
  virtual int Names() const = 0;
  virtual int Tombstones() const = 0;
  // Chaining: the names of bucket i, head first. Open addressing: slot i
  // alone, or nothing for an empty slot or a tombstone.
  virtual std::vector<NameString> At(int i) const = 0;
  // Open addressing: what slot i holds; chaining: kName or kEmpty.
  virtual SlotState StateAt(int i) const = 0;
  // The average cost of a search for a name the table does not hold, over
  // every bucket or slot as its start (and, for double hashing, every step).
  virtual double MeasuredMissCost() const = 0;
  // As Insert and Search, for a table filled by the hundred thousand (the
  // cost curve), without a trace: the names an insertion met before its
  // slot or at the tail of its chain, or -1 when it placed nothing; a
  // search's key comparisons, and whether it found the key.
  virtual int InsertCounted(const NameString& name) = 0;
  virtual int SearchCounted(const NameString& key, bool& found) const = 0;
  // Where a probe can go: the slots the sequence from `home` with `step`
  // offers before it ends, in ascending order, each once (chaining: the
  // bucket itself); and the steps a name may have, ascending ({0} when the
  // sequence has no step of its own).
  virtual std::vector<int> Reachable(int home, int step) const = 0;
  virtual std::vector<int> Steps() const = 0;
  // Cuckoo hashing: the evictions and the rebuilds since the table was made;
  // 0 for the others.
  virtual long long Evictions() const { return 0; }
  virtual int Rebuilds() const { return 0; }
  // The table as it stands, names, tombstones, moves and seeds alike.
  virtual std::unique_ptr<CollisionTable> Clone() const = 0;
};

std::unique_ptr<CollisionTable> MakeTable(Strategy strategy, HashFunction hash, int size);

// The textbook's expected cost of a search, converted to the counting rule
// above, for n names in m buckets or slots (load factor a = n / m).
struct Prediction {
  bool HitDefined = false;
  double Hit = 0;
  bool MissDefined = false;
  double Miss = 0;
};
Prediction Predict(Strategy strategy, int names, int size);

// A growth step: the sizes before and after, or From == To for none.
struct Growth {
  int From = 0;
  int To = 0;
  bool Failed = false;  // no size up to the largest could place every name
  // Due, but the table is at the largest size its growth gives.
  bool AtLargest = false;
  // The sizes tried on the way that could not place every name.
  std::vector<int> Unplaced;
};

// A table in one design that keeps its names in the order they went in, so
// that a new design, or a growth, rebuilds it from them.
class Workbench {
 public:
  Workbench();
  explicit Workbench(const Design& design);
  const Design& Current() const { return design_; }
  const CollisionTable& Table() const { return *table_; }
  // The names held, in the order they went in.
  const std::vector<NameString>& Held() const { return held_; }
  // The bucket or slot of each, alike.
  const std::vector<int>& HeldAt() const { return held_at_; }

  // An insertion, then a growth when the design asks for one. When the
  // design looks first and the key is held, the search's trace instead,
  // kFound, and nothing inserted.
  Trace Insert(const NameString& name, Growth* growth = nullptr);
  Trace Search(const NameString& key) const { return table_->Search(key); }
  // A deletion; of a name held twice the copy the probe meets first goes,
  // which need not be the one that went in first.
  Trace Delete(const NameString& key);
  void Empty();
  // The workbench as it stands, its table cloned: what the next operation
  // does here, it does there (a rebuild from the names in order would lose
  // what depends on the history: a cuckoo table's seed, the ties of Robin
  // Hood's displacements).
  Workbench Copy() const;
  // Rebuilds the names in `design`. False, with nothing changed, when the
  // new table cannot place every name; `unplaced` is then the first name
  // that found no slot.
  bool Redesign(const Design& design, NameString* unplaced = nullptr);
  // Inserts the names in order, growing as the design asks; false at the
  // first that finds no slot, which `unplaced` then holds.
  bool InsertAll(const std::vector<NameString>& names, NameString* unplaced = nullptr);

 private:
  Design design_;
  std::unique_ptr<CollisionTable> table_;
  std::vector<NameString> held_;
  std::vector<int> held_at_;
};

// Sizes the growth of `resize` gives after m; m itself when it gives none.
int GrownSize(Resize resize, int size);
bool IsPrime(int n);
// The decimals that show a limit as it was given: 2 (0.75, 10.00), or 3
// for a limit such as 0.125.
int LimitDecimals(double limit);

// --- The tables of choices --------------------------------------------------
//
// One entry per choice, in the order of its enum; everything that differs by
// choice is read from here, and every array indexed by a choice is sized by
// its count (OnePer below), so a choice added to an enum and missed in a
// table or an array stops the build.

constexpr std::size_t kHashCount = static_cast<std::size_t>(HashFunction::kCount);
constexpr std::size_t kStrategyCount = static_cast<std::size_t>(Strategy::kCount);
constexpr std::size_t kResizeCount = static_cast<std::size_t>(Resize::kCount);

// The hash functions' own files give these (hash_functions.cpp).
uint32_t XorHash(std::string_view bytes);
uint32_t SumHash(std::string_view bytes);
uint32_t PolynomialHash(std::string_view bytes);
uint32_t Djb2Hash(std::string_view bytes);
uint32_t Fnv1aHash(std::string_view bytes);
uint32_t SipHash(std::string_view bytes);

struct HashEntry {
  HashFunction Id;
  std::string_view Name;  // one lower-case word, as the page's picture names it
  uint32_t (*Value)(std::string_view bytes);
};
constexpr HashEntry kHashTable[] = {
    {HashFunction::kXor, "xor", XorHash},
    {HashFunction::kSum, "sum", SumHash},
    {HashFunction::kPolynomial, "polynomial", PolynomialHash},
    {HashFunction::kDjb2, "djb2", Djb2Hash},
    {HashFunction::kFnv1a, "fnv1a", Fnv1aHash},
    {HashFunction::kSip, "sip", SipHash},
};

// Each strategy's own file gives these (chaining.cpp, linear_probing.cpp,
// ...).
std::unique_ptr<CollisionTable> MakeChaining(HashFunction hash, int size);
std::unique_ptr<CollisionTable> MakeLinearProbing(HashFunction hash, int size);
std::unique_ptr<CollisionTable> MakeQuadraticProbing(HashFunction hash, int size);
std::unique_ptr<CollisionTable> MakeTriangularProbing(HashFunction hash, int size);
std::unique_ptr<CollisionTable> MakeDoubleHashing(HashFunction hash, int size);
Prediction PredictChaining(int names, int size);
Prediction PredictLinearProbing(int names, int size);
// Quadratic and triangular probing: the textbook's figures for probing
// whose sequence depends on the home slot alone (secondary clustering).
Prediction PredictSecondaryClustering(int names, int size);
Prediction PredictDoubleHashing(int names, int size);
std::unique_ptr<CollisionTable> MakeRobinHood(HashFunction hash, int size);
std::unique_ptr<CollisionTable> MakeCuckoo(HashFunction hash, int size);
Prediction PredictRobinHood(int names, int size);
Prediction PredictCuckoo(int names, int size);
// Cuckoo hashing: the most evictions one insertion makes before the table is
// rebuilt, 4 + 2 * (the bits of m), about 2 log2 m: a chain that long has
// almost surely met a cycle; and the rebuilds one insertion may make, each
// with the next seed of the second hash, before the name is not placed.
int CuckooEvictionBound(int size);
constexpr int kCuckooMostRebuilds = 8;

struct StrategyEntry {
  Strategy Id;
  std::string_view Name;  // one lower-case word, as the page's picture names it
  bool Open;              // open addressing: slots, not chains
  bool Stepped;           // its probe sequence has a step of its own per name
  bool Moves;             // it moves names that went in before (Trace::Moves)
  std::unique_ptr<CollisionTable> (*Make)(HashFunction hash, int size);
  Prediction (*Predict)(int names, int size);
  // The predictions' formulas: the textbook's, then what the counting rule
  // changes (a = n/m), in every language alike.
  std::string_view HitFormula;
  std::string_view MissFormula;
};
constexpr StrategyEntry kStrategyTable[] = {
    {Strategy::kChaining, "chaining", false, false, false, MakeChaining, PredictChaining,
     "1 + a/2 - a/(2n), +1", "a, +1 - (1 - 1/m)^n"},
    {Strategy::kLinear, "linear", true, false, false, MakeLinearProbing, PredictLinearProbing,
     "(1 + 1/(1-a))/2, +1", "(1 + 1/(1-a)^2)/2, -1 + a"},
    {Strategy::kQuadratic, "quadratic", true, false, false, MakeQuadraticProbing,
     PredictSecondaryClustering, "1 - ln(1-a) - a/2, +1", "1/(1-a) - a - ln(1-a), -1 + a"},
    {Strategy::kTriangular, "triangular", true, false, false, MakeTriangularProbing,
     PredictSecondaryClustering, "1 - ln(1-a) - a/2, +1", "1/(1-a) - a - ln(1-a), -1 + a"},
    {Strategy::kDouble, "double", true, true, false, MakeDoubleHashing, PredictDoubleHashing,
     "ln(1/(1-a))/a, +1", "1/(1-a), -1 + a"},
    {Strategy::kRobinHood, "robinhood", true, false, true, MakeRobinHood, PredictRobinHood,
     "as linear: (1 + 1/(1-a))/2, +1", "-"},
    {Strategy::kCuckoo, "cuckoo", true, false, true, MakeCuckoo, PredictCuckoo,
     "at most 2 places: 2 to 3", "2a + 1 - (1-a)^2"},
};

int GrowNone(int size);
int GrowDoubling(int size);
int GrowNextPrime(int size);

struct ResizeEntry {
  Resize Id;
  std::string_view Name;   // one lower-case word, as the page's picture names it
  int (*Grown)(int size);  // the size after m; m itself for none
};
constexpr ResizeEntry kResizeTable[] = {
    {Resize::kNone, "none", GrowNone},
    {Resize::kDoubling, "doubling", GrowDoubling},
    {Resize::kNextPrime, "prime", GrowNextPrime},
};

// True when `table` has one entry for each choice of its enum, in its order.
template <typename Entry, std::size_t N>
consteval bool InEnumOrder(const Entry (&table)[N], std::size_t count) {
  if (N != count) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].Id) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(kHashTable, kHashCount), "one entry per hash function, in order");
static_assert(InEnumOrder(kStrategyTable, kStrategyCount), "one entry per strategy, in order");
static_assert(InEnumOrder(kResizeTable, kResizeCount), "one entry per growth, in order");

constexpr const HashEntry& Entry(HashFunction hash) {
  return kHashTable[static_cast<std::size_t>(hash)];
}
constexpr const StrategyEntry& Entry(Strategy strategy) {
  return kStrategyTable[static_cast<std::size_t>(strategy)];
}
constexpr const ResizeEntry& Entry(Resize resize) {
  return kResizeTable[static_cast<std::size_t>(resize)];
}
constexpr bool IsOpenAddressing(Strategy strategy) {
  return Entry(strategy).Open;
}

// Every choice of a kind, in order: for (Strategy s : kStrategies).
template <typename Choice, std::size_t N>
consteval std::array<Choice, N> EveryChoice() {
  std::array<Choice, N> every{};
  for (std::size_t i = 0; i < N; ++i) every[i] = static_cast<Choice>(i);
  return every;
}
constexpr auto kHashFunctions = EveryChoice<HashFunction, kHashCount>();
constexpr auto kStrategies = EveryChoice<Strategy, kStrategyCount>();
constexpr auto kResizes = EveryChoice<Resize, kResizeCount>();

// An array of one item per choice, written as a list that must have exactly
// that many: OnePer<kStrategyCount>({"chaining", ...}). A list one short (or
// one long) stops the build, where a plain array would fill the gap with
// empty items.
template <std::size_t Count, typename Item, std::size_t N>
consteval std::array<Item, Count> OnePer(const Item (&items)[N]) {
  static_assert(N == Count, "one item for each choice of its table");
  std::array<Item, Count> all{};
  for (std::size_t i = 0; i < N; ++i) all[i] = items[i];
  return all;
}

}  // namespace design

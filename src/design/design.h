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
enum class HashFunction { kXor, kSum, kPolynomial, kDjb2, kFnv1a };
constexpr HashFunction kHashFunctions[] = {HashFunction::kXor, HashFunction::kSum,
                                           HashFunction::kPolynomial, HashFunction::kDjb2,
                                           HashFunction::kFnv1a};
uint32_t HashValue(HashFunction function, const NameString& name);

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
enum class Strategy { kChaining, kLinear, kQuadratic, kTriangular, kDouble };
constexpr Strategy kStrategies[] = {Strategy::kChaining, Strategy::kLinear, Strategy::kQuadratic,
                                    Strategy::kTriangular, Strategy::kDouble};

// Growing: after an insertion that takes (names + tombstones) / m past the
// limit, the table is rebuilt in a larger size from its names in the order
// they were inserted (tombstones dropped): kDoubling takes 2m, kNextPrime
// the smallest prime above 2m; never more than kLargestSize (997 for the
// primes). When the larger size cannot place every name (quadratic probing
// may reach too few slots) the next size up is tried.
enum class Resize { kNone, kDoubling, kNextPrime };

struct Design {
  int Size = kProgramSize;
  HashFunction Hash = HashFunction::kXor;
  Strategy Collision = Strategy::kChaining;
  Resize Growth = Resize::kNone;
  double LoadLimit = 0.75;
};
bool IsProgramDesign(const Design& design);
bool IsOpenAddressing(Strategy strategy);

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

struct Trace {
  int Home = 0;  // the bucket or home slot: H mod m
  int Step = 0;  // double hashing's step; 0 for the others
  std::vector<Visit> Visited;
  Outcome Result = Outcome::kMissed;
  int Slot = -1;        // the bucket or slot inserted into, found or freed
  int Comparisons = 0;  // by the one rule above; 0 for an insertion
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
  // A search that passes `copies` copies of the key before it stops at the
  // next: what reaching each copy of a name held twice costs.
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

  // An insertion, then a growth when the design asks for one.
  Trace Insert(const NameString& name, Growth* growth = nullptr);
  Trace Search(const NameString& key) const { return table_->Search(key); }
  Trace Delete(const NameString& key);
  void Empty();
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
};

// Sizes the growth of `resize` gives after m; m itself when it gives none.
int GrownSize(Resize resize, int size);
bool IsPrime(int n);

}  // namespace design

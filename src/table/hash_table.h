#pragma once
// The hash table of the demonstration: 16 buckets, each the head of a singly
// linked chain of names in insertion order and the chain's length, and the
// operations on it. The operations write nothing: each returns its trace (the
// bucket, the names it met in order, the outcome, the key comparisons), in
// the workbench's terms, which the narrator (narrator/narrator.h) turns into
// the program's text and the page's picture draws.
//
// A chain's trace, in design::Trace's terms: Home is the bucket, and Slot
// too when the operation inserted, found or removed a name; Visited holds,
// head first, the names an insertion went behind or the names a probe
// compared with the key (each with Slot = the bucket); Comparisons counts as
// the workbench counts (a walk that stops at the k-th name costs k + 1, an
// empty bucket 0); an insertion that got no node ends in Outcome::kFull.

#include <array>
#include <cstdint>
#include <vector>

#include "design/design.h"
#include "names/name_string.h"

constexpr int kBucketCount = 16;

struct NameNode {
  NameString Name;
  NameNode* Next;
};

// Count equals the number of nodes reachable from Head; Head is null exactly
// when Count is 0.
struct Bucket {
  NameNode* Head;
  uint16_t Count;
};

using HashTable = std::array<Bucket, kBucketCount>;

// Key comparisons of the current probe phase: the phases add each probe's.
extern int16_t ComparisonCount;

// Empties the 16 buckets without walking or releasing their chains.
void ClearTable(HashTable& table);
// Gives every node back, then empties the buckets (the lab's and the quiz's
// tables; the run never empties its own).
void ReleaseChains(HashTable& table);
// The XOR of the name's bytes, and that modulo 16.
uint8_t XorOfBytes(std::string_view bytes);
int HashName(NameString name);

// Appends the name at the tail of its bucket's chain; the trace holds the
// chain it went behind. Without a node (the allocator gave none) the table
// is unchanged and the trace ends in Outcome::kFull.
design::Trace InsertName(HashTable& table, NameString name);
// Walk the key's chain from the head and stop at the first node that holds
// the key or at the last node. DeleteName also unlinks and releases the node
// it found.
design::Trace SearchName(const HashTable& table, NameString key);
design::Trace DeleteName(HashTable& table, NameString key);
// The chains, head first, one per bucket: what the listing shows.
std::vector<std::vector<NameString>> ChainsOf(const HashTable& table);

// Where nodes come from. The default takes them from the heap; tests put in
// their own. When it gives none the run ends with exit code 203, with the
// report below, where the insertion wanted its node.
using NodeAllocator = NameNode* (*)();
NodeAllocator SetNodeAllocator(NodeAllocator allocator);
constexpr int kHeapExhaustedExitCode = 203;
const char* HeapExhaustedReport();

// What an operation of the program's table was, for a display beside the
// console. kHash: the name was only hashed, to show how (the lab's h).
enum class TableOperation { kInsert, kSearch, kDelete, kHash };
// A second reader of the operations, beside their narration (the browser
// page draws the table from it): told of each operation's trace once it is
// done, with the table as it stands after it, or that the table was emptied.
// The operations do not tell it; the run and the lab do, through the
// narrator, on the page that shows the operation.
class TableListener {
 public:
  virtual void Traced(const HashTable& table, TableOperation operation, NameString name,
                      const design::Trace& trace) = 0;
  virtual void Cleared(const HashTable& table) = 0;

 protected:
  ~TableListener() = default;
};

#pragma once
// The hash table of the demonstration: 16 buckets, each the head of a singly
// linked chain of names in insertion order and the chain's length, and the
// traced operations on it. Every operation narrates itself on the console
// and reports what it did to the table's listener, if one is set.

#include <array>
#include <cstdint>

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

// Key comparisons of the current probe phase, advanced by SearchName and
// DeleteName.
extern int16_t ComparisonCount;

// Empties the 16 buckets without walking or releasing their chains.
void ClearTable(HashTable& table);
// The XOR of the name's bytes, modulo 16.
int HashName(NameString name);
// Appends the name at the tail of its bucket's chain, with a three-row trace.
void InsertName(HashTable& table, NameString name);
// Lists every bucket and the statistics of the chain lengths, in pages. The
// run waits for a key before the first page and after the statistics; the
// lab lists right after a command line and goes back to its prompt, so it
// passes a first wait of 0 and no wait at the end.
struct ListingWaits {
  int16_t FirstPage = -1;  // as ShowPage takes it
  bool AtEnd = true;
};
void PrintTable(const HashTable& table, ListingWaits waits = {});
// The listing's statistics rows, after an empty row, for chains of
// `buckets` buckets (the lab's designs list other sizes alike).
void PrintChainStatistics(int total, int colliding, int minimum, int maximum, int buckets);
// Walk the key's chain with a two-line trace and set `found`. DeleteName also
// unlinks and releases the first node that holds the key.
void SearchName(const HashTable& table, NameString key, bool& found);
void DeleteName(HashTable& table, NameString key, bool& found);

// Where nodes come from. The default takes them from the heap and ends the
// run with exit code 203 when it is exhausted; tests put in their own.
using NodeAllocator = NameNode* (*)();
NodeAllocator SetNodeAllocator(NodeAllocator allocator);

// A second reader of what the operations do, beside their narration (the
// browser page draws the table from it). Each operation starts with Hashed
// (or Cleared), which hands over the table it works on and what it does; the chain positions
// count from 0 at the head. A node handed over stays valid until Removed
// reports it or the table is cleared. A trace that starts a new page waits
// for its key before Hashed, so all of an operation is reported between the
// same two key waits.
// kHash: the name was only hashed, to show how (the lab's h).
enum class TableOperation { kInsert, kSearch, kDelete, kHash };
class TableListener {
 public:
  virtual void Hashed(const HashTable& table, TableOperation operation, NameString name,
                      int bucket) = 0;
  // The walk of a search or a deletion compared the key with this node.
  virtual void Compared(int bucket, int index, const NameNode& node) = 0;
  virtual void Inserted(int bucket, int index, const NameNode& node) = 0;
  // Reported before the node is released.
  virtual void Removed(int bucket, int index, const NameNode& node) = 0;
  virtual void Cleared(const HashTable& table) = 0;

 protected:
  ~TableListener() = default;
};
// None by default; the previous one is returned.
TableListener* SetTableListener(TableListener* listener);
// HashName, reported to the listener as an operation of its own.
int ReportHash(const HashTable& table, NameString name);

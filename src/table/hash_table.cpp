#include "table/hash_table.h"

#include <new>

int16_t ComparisonCount = 0;

namespace {

// The nothrow form returns null when the heap is exhausted, which InsertName tests for.
NameNode* HeapNode() {
  return new (std::nothrow) NameNode;
}

NodeAllocator allocate_node = HeapNode;

#define HASHDEMO_STRINGIFY(x) #x
#define HASHDEMO_LINE(x) HASHDEMO_STRINGIFY(x)

}  // namespace

NodeAllocator SetNodeAllocator(NodeAllocator allocator) {
  NodeAllocator previous = allocate_node;
  allocate_node = allocator;
  return previous;
}

void ClearTable(HashTable& table) {
  for (Bucket& bucket : table) {
    bucket.Head = nullptr;
    bucket.Count = 0;
  }
}

void ReleaseChains(HashTable& table) {
  for (Bucket& bucket : table) {
    while (NameNode* node = bucket.Head) {
      bucket.Head = node->Next;
      delete node;
    }
  }
  ClearTable(table);
}

uint8_t XorOfBytes(std::string_view bytes) {
  uint8_t accumulator = 0;
  for (char c : bytes) accumulator ^= static_cast<uint8_t>(c);
  return accumulator;
}

int HashName(NameString name) {
  return XorOfBytes(NameText(name)) % kBucketCount;
}

// The report is one literal: with the heap exhausted nothing may be
// allocated. It names the insertion, which asks for the node.
constexpr const char* kHeapExhaustedReport =
    "Runtime error 203 at table/hash_table.cpp:" HASHDEMO_LINE(__LINE__) ".";

design::Trace InsertName(HashTable& table, NameString name) {
  design::Trace trace;
  trace.Home = HashName(name);
  Bucket& bucket = table[trace.Home];
  trace.Visited.reserve(bucket.Count);
  NameNode** link = &bucket.Head;
  for (; *link != nullptr; link = &(*link)->Next) {
    trace.Visited.push_back({trace.Home, design::SlotState::kName, (*link)->Name});
  }
  NameNode* node = allocate_node();
  if (node == nullptr) {
    trace.Result = design::Outcome::kFull;
    return trace;
  }
  node->Name = name;
  node->Next = nullptr;
  *link = node;
  ++bucket.Count;
  trace.Result = design::Outcome::kInserted;
  trace.Slot = trace.Home;
  return trace;
}

const char* HeapExhaustedReport() {
  return kHeapExhaustedReport;
}

namespace {

// The walk of both probes. Returns the link to the node that holds the key,
// or null. The last node of a chain is where a walk that found nothing stops.
NameNode* const* Walk(const Bucket& bucket, int b, NameString key, design::Trace& trace) {
  trace.Home = b;
  trace.Visited.reserve(bucket.Count);
  NameNode* const* link = &bucket.Head;
  for (; *link != nullptr; link = &(*link)->Next) {
    trace.Visited.push_back({b, design::SlotState::kName, (*link)->Name});
    if ((*link)->Name == key) break;
  }
  const int met = static_cast<int>(trace.Visited.size());
  // The stop node counts as two comparisons, matched or not, so a walk that
  // stops at the k-th node costs k + 1: a name at the head costs 2, a name
  // missing from a chain of L nodes L + 1, an empty bucket nothing.
  trace.Comparisons = met == 0 ? 0 : met + 1;
  if (*link == nullptr) {
    trace.Result = design::Outcome::kMissed;
    return nullptr;
  }
  trace.Result = design::Outcome::kFound;
  trace.Slot = b;
  return link;
}

}  // namespace

design::Trace SearchName(const HashTable& table, NameString key) {
  design::Trace trace;
  int b = HashName(key);
  Walk(table[b], b, key, trace);
  return trace;
}

design::Trace DeleteName(HashTable& table, NameString key) {
  design::Trace trace;
  int b = HashName(key);
  Bucket& bucket = table[b];
  if (NameNode* const* found = Walk(bucket, b, key, trace)) {
    NameNode** link = const_cast<NameNode**>(found);
    NameNode* removed = *link;
    *link = removed->Next;
    --bucket.Count;
    delete removed;
    trace.Result = design::Outcome::kDeleted;
  }
  return trace;
}

std::vector<std::vector<NameString>> ChainsOf(const HashTable& table) {
  std::vector<std::vector<NameString>> chains(kBucketCount);
  for (int b = 0; b < kBucketCount; ++b) {
    for (const NameNode* node = table[b].Head; node != nullptr; node = node->Next) {
      chains[b].push_back(node->Name);
    }
  }
  return chains;
}

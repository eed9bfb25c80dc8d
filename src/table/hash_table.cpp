/*
 * Hashes names into chained buckets and traces each insertion on the console. An insertion tells
 * the listener the bucket, prints its count, then walks the chain to the tail, printing names on
 * the way, and links the new node there. The setters for listener and allocator return the
 * previous pointer, so a caller can put it back.
 */
#include "table/hash_table.h"

#include <new>

#include "console/console.h"
#include "console/pages.h"
#include "table/listener.h"
#include "texts/texts.h"

int16_t ComparisonCount = 0;

namespace {

constexpr int kHeapExhaustedExitCode = 203;

// The nothrow form returns null when the heap is exhausted, which InsertName tests for.
NameNode* HeapNode() {
  return new (std::nothrow) NameNode;
}

NodeAllocator allocate_node = HeapNode;

#define HASHDEMO_STRINGIFY(x) #x
// The extra level expands __LINE__ to its number before # quotes it.
#define HASHDEMO_LINE(x) HASHDEMO_STRINGIFY(x)

// The report is one literal: with the heap exhausted nothing may be allocated.
#define HASHDEMO_HEAP_EXHAUSTED_REPORT \
  "Runtime error 203 at table/hash_table.cpp:" HASHDEMO_LINE(__LINE__) "."

}  // namespace

TableListener* table_listener = nullptr;

TableListener* SetTableListener(TableListener* listener) {
  TableListener* previous = table_listener;
  table_listener = listener;
  return previous;
}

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
  if (table_listener) table_listener->Cleared(table);
}

// For "Ab" the XOR is 0x41 ^ 0x62 = 0x23, or 35, and 35 % 16 gives bucket 3.
int HashName(NameString name) {
  uint8_t accumulator = 0;
  for (char c : NameText(name)) accumulator ^= static_cast<uint8_t>(c);
  return accumulator % kBucketCount;
}

int ReportHash(const HashTable& table, NameString name) {
  int b = HashName(name);
  if (table_listener) table_listener->Hashed(table, TableOperation::kHash, name, b);
  return b;
}

// Equal names are not looked for, so a duplicate gets its own node.
void InsertName(HashTable& table, NameString name) {
  const TextTable& text = Text();
  if (CursorRow() >= kTracePageRow) ShowPage(text.InsertTitle, -1);
  int b = HashName(name);
  if (table_listener) table_listener->Hashed(table, TableOperation::kInsert, name, b);
  Bucket& bucket = table[b];
  WriteText(text.InsertOpening);
  WriteText(NameText(name));
  WriteText(text.InsertAfterName);
  NewLine();
  WriteText(text.InsertBucket);
  WriteInt(b);
  WriteText(text.InsertBeforeCount);
  WriteInt(bucket.Count);
  WriteText(text.InsertAfterCount.For(bucket.Count));
  NewLine();
  WriteText(text.InsertChain);

  NameNode* node = allocate_node();
  if (node == nullptr) {
    WriteText(HASHDEMO_HEAP_EXHAUSTED_REPORT);
    NewLine();
    // The lines below use node unchecked, so they rely on this call not returning.
    EndRun(kHeapExhaustedExitCode);
  }
  node->Name = name;
  node->Next = nullptr;

  if (bucket.Head == nullptr) {
    bucket.Head = node;
    bucket.Count = 1;
  } else {
    ++bucket.Count;
    NameNode* last = bucket.Head;
    // Stopping at the last node leaves its name without a '/' after it and gives the link to
    // extend.
    for (; last->Next != nullptr; last = last->Next) {
      WriteText(NameText(last->Name));
      WriteChar('/');
    }
    WriteText(NameText(last->Name));
    last->Next = node;
  }
  if (table_listener) table_listener->Inserted(b, bucket.Count - 1, *node);
  NewLine();
}

#include "console/console.h"
#include "console/pages.h"
#include "table/hash_table.h"
#include "table/listener.h"
#include "texts/texts.h"

namespace {

// The two probes differ only in their texts (`texts`); the walk and the
// counting are shared. Writes the trace and walks the key's chain. Returns
// the stop node's link (the bucket's Head or the predecessor's Next) when it
// holds the key, else null. The last node of a chain is never compared inside
// the walk.
NameNode** Probe(const HashTable& table, TableOperation operation, Bucket& bucket, int b,
                 const NameString& key, const ProbeTexts& texts, bool& found) {
  if (CursorRow() >= kTracePageRow) ShowPage(texts.Title, -1);
  // After the page's key wait: the probe belongs to the page that shows it.
  if (table_listener) table_listener->Hashed(table, operation, key, b);
  WriteText(texts.Opening);
  WriteChar('"');
  WriteText(NameText(key));
  WriteChar('"');
  WriteText(texts.AfterKey);
  const TextTable& text = Text();
  WriteInt(b, text.ProbeIndexWidth);
  WriteText(text.ProbeBeforeCount);
  WriteInt(bucket.Count);
  WriteText(text.ProbeAfterCount.For(bucket.Count));
  NewLine();
  if (bucket.Head == nullptr) {
    // Line 2 stays empty: the caller's line end closes it.
    found = false;
    return nullptr;
  }
  WriteText(texts.ListOpening);
  NameNode** link = &bucket.Head;
  int index = 0;
  while ((*link)->Next != nullptr && !((*link)->Name == key)) {
    if (table_listener) table_listener->Compared(b, index, **link);
    ++index;
    ++ComparisonCount;
    WriteText(NameText((*link)->Name));
    WriteChar(',');
    link = &(*link)->Next;
  }
  if (table_listener) table_listener->Compared(b, index, **link);
  WriteText(NameText((*link)->Name));
  found = (*link)->Name == key;
  // The stop node counts as two comparisons, matched or not, so a walk that
  // stops at the k-th node adds k + 1: a name at the head costs 2, a name
  // missing from a chain of L nodes L + 1. The totals the probe phases show
  // are counted so.
  ComparisonCount = static_cast<int16_t>(ComparisonCount + 2);
  return found ? link : nullptr;
}

// The position of the node that `link` points to in its chain.
int IndexOf(const Bucket& bucket, NameNode* const* link) {
  int index = 0;
  for (const NameNode* node = bucket.Head; node != *link; node = node->Next) ++index;
  return index;
}

}  // namespace

void SearchName(const HashTable& table, NameString key, bool& found) {
  int b = HashName(key);
  // The search only reads: a copy of the bucket keeps the table untouched.
  Bucket bucket = table[b];
  Probe(table, TableOperation::kSearch, bucket, b, key, Text().Search, found);
  NewLine();
}

void DeleteName(HashTable& table, NameString key, bool& found) {
  int b = HashName(key);
  Bucket& bucket = table[b];
  if (NameNode** link =
          Probe(table, TableOperation::kDelete, bucket, b, key, Text().Delete, found)) {
    NameNode* removed = *link;
    if (table_listener) table_listener->Removed(b, IndexOf(bucket, link), *removed);
    --bucket.Count;
    *link = removed->Next;
    delete removed;
  }
  NewLine();
}

#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "table/hash_table.h"

namespace {

// The texts that tell the two probes apart; the walk and the counting are shared.
struct ProbeTexts {
  std::string_view Title;
  std::string_view Opening;
  std::string_view AfterKey;
  std::string_view ListOpening;
};

constexpr ProbeTexts kSearchTexts = {kSearchTitle, "Keresem a(z) ", ", ami a(z) ",
                                     Cp852Text<"  Mégpedig (a megtalálásig): ">};
constexpr ProbeTexts kDeleteTexts = {kDeleteTitle, Cp852Text<"Törlöm a(z) ">, "-t, ami a(z) ",
                                     Cp852Text<"  Mégpedig: ">};

// Writes the trace and walks the key's chain. Returns the stop node's link
// (the bucket's Head or the predecessor's Next) when it holds the key, else
// null. The last node of a chain is never compared inside the walk.
NameNode** Probe(Bucket& bucket, int b, const NameString& key, const ProbeTexts& texts,
                 bool& found) {
  if (CursorRow() >= kTracePageRow) ShowPage(texts.Title, -1);
  WriteText(texts.Opening);
  WriteChar('"');
  WriteText(NameText(key));
  WriteChar('"');
  WriteText(texts.AfterKey);
  WriteInt(b, 5);
  WriteText(Cp852Text<". indexü, ahol ">);
  WriteInt(bucket.Count);
  WriteText(" elem van.");
  NewLine();
  if (bucket.Head == nullptr) {
    // Line 2 stays empty: the caller's line end closes it.
    found = false;
    return nullptr;
  }
  WriteText(texts.ListOpening);
  NameNode** link = &bucket.Head;
  while ((*link)->Next != nullptr && !((*link)->Name == key)) {
    ++ComparisonCount;
    WriteText(NameText((*link)->Name));
    WriteChar(',');
    link = &(*link)->Next;
  }
  WriteText(NameText((*link)->Name));
  found = (*link)->Name == key;
  // The stop node counts as two comparisons, matched or not, so a walk that
  // stops at the k-th node adds k + 1: a name at the head costs 2, a name
  // missing from a chain of L nodes L + 1. The totals the probe phases show
  // are counted so.
  ComparisonCount = static_cast<int16_t>(ComparisonCount + 2);
  return found ? link : nullptr;
}

}  // namespace

void SearchName(const HashTable& table, NameString key, bool& found) {
  int b = HashName(key);
  // The search only reads: a copy of the bucket keeps the table untouched.
  Bucket bucket = table[b];
  Probe(bucket, b, key, kSearchTexts, found);
  NewLine();
}

void DeleteName(HashTable& table, NameString key, bool& found) {
  int b = HashName(key);
  Bucket& bucket = table[b];
  if (NameNode** link = Probe(bucket, b, key, kDeleteTexts, found)) {
    NameNode* removed = *link;
    --bucket.Count;
    *link = removed->Next;
    delete removed;
  }
  NewLine();
}

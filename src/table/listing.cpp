/*
 * Prints the buckets in index order with their chains, gathering the length statistics in the same
 * pass, then hands the totals to a separate routine that writes the summary rows. That routine
 * works from plain numbers and needs no table.
 */
#include "console/console.h"
#include "console/pages.h"
#include "table/hash_table.h"
#include "texts/texts.h"

namespace {

// The minimum starts here and never exceeds it, even for longer chains.
constexpr int16_t kMinimumStart = 100;

void WriteChain(const NameNode* node, char separator) {
  for (; node != nullptr; node = node->Next) {
    WriteText(NameText(node->Name));
    if (node->Next != nullptr) WriteChar(separator);
  }
}

}  // namespace

void PrintTable(const HashTable& table, ListingWaits waits) {
  const TextTable& text = Text();
  ShowPage(text.ListTitle, waits.FirstPage);
  int16_t total = 0;
  int16_t colliding = 0;
  // An empty bucket brings the minimum down to 0.
  int16_t minimum = kMinimumStart;
  int16_t maximum = 0;
  for (int i = 0; i < kBucketCount; ++i) {
    const Bucket& bucket = table[i];
    int16_t n = static_cast<int16_t>(bucket.Count);
    total = static_cast<int16_t>(total + n);
    if (n < minimum) minimum = n;
    if (n > maximum) maximum = n;
    // Each name after the first in a chain counts as colliding: lengths 3, 1 and 0 add 2, 0 and 0.
    if (n > 1) colliding = static_cast<int16_t>(colliding + n - 1);

    WriteInt(i, 5);
    WriteChar('(');
    WriteInt(bucket.Count);
    WriteText("):");
    WriteChain(bucket.Head, '/');
    NewLine();
    // Tested after the last bucket too, so the statistics can start on a new page.
    if (CursorRow() >= kListPageRow) ShowPage(text.ListTitle, -1);
  }
  PrintChainStatistics(total, colliding, minimum, maximum, kBucketCount);
  if (waits.AtEnd) WaitKey();
}

void PrintChainStatistics(int total, int colliding, int minimum, int maximum, int buckets) {
  const TextTable& text = Text();
  // The cursor stands at column 1, so this leaves one empty row.
  WriteText("\r\n");
  WriteText(text.ListTotal);
  WriteInt(total);
  NewLine();
  WriteText(text.ListColliding);
  WriteInt(colliding);
  NewLine();
  WriteText(text.ListShortest);
  WriteInt(minimum, text.ListLengthWidth);
  WriteText(text.ListLongest);
  WriteInt(maximum, text.ListLengthWidth);
  WriteText(text.ListAverage);
  // The cast keeps the fraction: 100 names in 16 buckets average 6.25, not 6.
  WriteReal(static_cast<double>(total) / buckets, text.ListAverageWidth, 2);
  NewLine();
}

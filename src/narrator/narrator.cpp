#include "narrator/narrator.h"

#include <algorithm>

#include "console/console.h"
#include "console/field.h"
#include "console/pages.h"
#include "texts/design_texts.h"

namespace {

TableListener* table_listener = nullptr;
TraceListener* trace_listener = nullptr;

using design::Outcome;
using design::SlotState;
using design::Trace;

// The names of a trace's visits, `separator` between them.
void WriteNames(const Trace& trace, char separator) {
  for (std::size_t i = 0; i < trace.Visited.size(); ++i) {
    if (i > 0) WriteChar(separator);
    WriteText(NameText(trace.Visited[i].Name));
  }
}

// Line 1 of an insertion, in every design.
void WriteInsertHead(NameString name) {
  WriteText(Text().InsertOpening);
  WriteText(NameText(name));
  WriteText(Text().InsertAfterName);
  NewLine();
}

// Line 1 of a probe up to its bucket or home slot, in its field.
void WriteProbeHead(const ProbeTexts& texts, std::string_view after_key, NameString key,
                    const Trace& trace) {
  WriteText(texts.Opening);
  WriteChar('"');
  WriteText(NameText(key));
  WriteChar('"');
  WriteText(after_key);
  WriteInt(trace.Home, Text().ProbeIndexWidth);
}

// The slots a probe tried, ", " between them. A slot that would not fit on
// the row goes on the next, so that a name is never cut by the row's end.
void WriteVisits(const Trace& trace) {
  const DesignTexts& t = DesignText();
  constexpr std::string_view kContinued = "     ";
  bool first = true;
  for (const design::Visit& visit : trace.Visited) {
    std::string piece = FormatInt(visit.Slot) + " ";
    switch (visit.State) {
      case SlotState::kEmpty:
        piece += t.Empty;
        break;
      case SlotState::kTombstone:
        piece += t.Tombstone;
        break;
      case SlotState::kName:
        piece += NameText(visit.Name);
        break;
    }
    const std::size_t column = static_cast<std::size_t>(ConsoleScreen().Column());
    const std::size_t separator = first ? 0 : 2;
    // A row keeps the last column free, and room for the comma before the
    // break: text there would send the cursor to the next row at once.
    if (column + separator + piece.size() + 1 >= static_cast<std::size_t>(kScreenColumns)) {
      WriteLine(first ? "" : ",");
      WriteText(kContinued);
    } else if (!first) {
      WriteText(", ");
    }
    first = false;
    WriteText(piece);
  }
}

void WriteStep(const design::Design& design, const Trace& trace) {
  if (!design::Entry(design.Collision).Stepped) return;
  WriteText(DesignText().StepLabel);
  WriteInt(trace.Step);
}

void NarrateSlotInsertion(const design::Design& design, NameString name, const Trace& trace) {
  const DesignTexts& t = DesignText();
  WriteInsertHead(name);
  WriteText(t.InsertFrom);
  WriteInt(trace.Home);
  WriteText(t.FromEnd);
  WriteStep(design, trace);
  WriteText(t.InsertTrying);
  WriteVisits(trace);
  NewLine();
  switch (trace.Result) {
    case Outcome::kInserted:
      WriteText(t.Placed);
      WriteInt(trace.Slot);
      WriteLine(t.PlacedEnd);
      break;
    case Outcome::kNoReachableSlot:
      WriteLine(t.NoReachable);
      break;
    default:
      WriteLine(t.Full);
      break;
  }
}

void NarrateSlotProbe(const design::Design& design, const ProbeTexts& texts, NameString key,
                      const Trace& trace) {
  const DesignTexts& t = DesignText();
  const bool deletion = &texts == &Text().Delete;
  WriteProbeHead(texts, deletion ? t.DeleteFrom : t.SearchFrom, key, trace);
  WriteText(t.ProbeFromEnd);
  WriteStep(design, trace);
  WriteChar('.');
  NewLine();
  WriteText(t.Trying);
  WriteVisits(trace);
  NewLine();
  if (trace.Result == Outcome::kDeleted) {
    WriteText(t.Buried);
    WriteInt(trace.Slot);
    WriteLine(t.BuriedEnd);
  }
}

// A probe of the program's table on the page that shows it: the listener
// hears of it, the narrator tells it, the phase's counter adds its cost.
void TellProbe(const HashTable& table, TableOperation operation, const ProbeTexts& texts,
               NameString key, const Trace& trace, int length, bool& found) {
  if (table_listener) table_listener->Traced(table, operation, key, trace);
  NarrateChainProbe(texts, key, trace, length);
  NewLine();
  found = trace.Result == Outcome::kFound || trace.Result == Outcome::kDeleted;
  ComparisonCount = static_cast<int16_t>(ComparisonCount + trace.Comparisons);
}

}  // namespace

void StartTracePage(std::string_view title) {
  if (CursorRow() >= kTracePageRow) ShowPage(title, -1);
}

void NarrateChainInsertion(NameString name, const Trace& trace) {
  const TextTable& text = Text();
  WriteInsertHead(name);
  const int count = static_cast<int>(trace.Visited.size());
  WriteText(text.InsertBucket);
  WriteInt(trace.Home);
  WriteText(text.InsertBeforeCount);
  WriteInt(count);
  WriteText(text.InsertAfterCount.For(count));
  NewLine();
  WriteText(text.InsertChain);
  if (trace.Result == Outcome::kFull) {
    WriteText(HeapExhaustedReport());
    NewLine();
    EndRun(kHeapExhaustedExitCode);
  }
  WriteNames(trace, '/');
  NewLine();
}

void NarrateChainProbe(const ProbeTexts& texts, NameString key, const Trace& trace, int length) {
  const TextTable& text = Text();
  WriteProbeHead(texts, texts.AfterKey, key, trace);
  WriteText(text.ProbeBeforeCount);
  WriteInt(length);
  WriteText(text.ProbeAfterCount.For(length));
  NewLine();
  // An empty bucket leaves the second row empty.
  if (trace.Visited.empty()) return;
  WriteText(texts.ListOpening);
  WriteNames(trace, ',');
}

void NarrateChains(const std::vector<std::vector<NameString>>& chains, int minimum_start) {
  const int buckets = static_cast<int>(chains.size());
  int total = 0;
  int colliding = 0;
  int minimum = minimum_start;
  int maximum = 0;
  for (int i = 0; i < buckets; ++i) {
    const std::vector<NameString>& chain = chains[i];
    const int n = static_cast<int>(chain.size());
    total += n;
    minimum = std::min(minimum, n);
    maximum = std::max(maximum, n);
    if (n > 1) colliding += n - 1;
    WriteInt(i, 5);
    WriteChar('(');
    WriteInt(n);
    WriteText("):");
    for (int k = 0; k < n; ++k) {
      if (k > 0) WriteChar('/');
      WriteText(NameText(chain[k]));
    }
    NewLine();
    if (CursorRow() >= kListPageRow) ShowPage(Text().ListTitle, -1);
  }
  NarrateChainStatistics(total, colliding, minimum, maximum, buckets);
}

void NarrateChainStatistics(int total, int colliding, int minimum, int maximum, int buckets) {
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
  WriteReal(static_cast<double>(total) / buckets, text.ListAverageWidth, 2);
  NewLine();
}

void NarrateInsertion(const design::Design& design, NameString name, const Trace& trace) {
  const bool open = design::IsOpenAddressing(design.Collision);
  // A design that looks first found the name: its search, and no copy.
  if (trace.Result == Outcome::kFound) {
    const DesignTexts& t = DesignText();
    WriteInsertHead(name);
    WriteText(t.LooksFirst);
    if (open) {
      WriteVisits(trace);
    } else {
      WriteNames(trace, ',');
    }
    NewLine();
    WriteText(t.AlreadyHeld);
    WriteInt(trace.Slot);
    WriteLine(t.AlreadyHeldEnd);
    return;
  }
  if (open) {
    NarrateSlotInsertion(design, name, trace);
  } else {
    NarrateChainInsertion(name, trace);
  }
}

void NarrateProbe(const design::Design& design, const ProbeTexts& texts, NameString key,
                  const Trace& trace, int length) {
  if (design::IsOpenAddressing(design.Collision)) {
    NarrateSlotProbe(design, texts, key, trace);
  } else {
    NarrateChainProbe(texts, key, trace, length);
    NewLine();
  }
}

void TellInsert(HashTable& table, NameString name) {
  StartTracePage(Text().InsertTitle);
  Trace trace = InsertName(table, name);
  if (table_listener && trace.Result == Outcome::kInserted) {
    table_listener->Traced(table, TableOperation::kInsert, name, trace);
  }
  NarrateChainInsertion(name, trace);
}

void TellInsertQuietly(HashTable& table, NameString name) {
  Trace trace = InsertName(table, name);
  if (table_listener && trace.Result == Outcome::kInserted) {
    table_listener->Traced(table, TableOperation::kInsert, name, trace);
  }
}

void TellSearch(const HashTable& table, NameString key, bool& found) {
  StartTracePage(Text().Search.Title);
  const Trace trace = SearchName(table, key);
  TellProbe(table, TableOperation::kSearch, Text().Search, key, trace, table[trace.Home].Count,
            found);
}

void TellDelete(HashTable& table, NameString key, bool& found) {
  StartTracePage(Text().Delete.Title);
  const Trace trace = DeleteName(table, key);
  // The chain's length before the deletion, as line 1 says it.
  const int length = table[trace.Home].Count + (trace.Result == Outcome::kDeleted ? 1 : 0);
  TellProbe(table, TableOperation::kDelete, Text().Delete, key, trace, length, found);
}

int TellHash(const HashTable& table, NameString name) {
  Trace trace;
  trace.Home = HashName(name);
  if (table_listener) table_listener->Traced(table, TableOperation::kHash, name, trace);
  return trace.Home;
}

void TellCleared(const HashTable& table) {
  if (table_listener) table_listener->Cleared(table);
}

void PrintTable(const HashTable& table, ListingWaits waits) {
  ShowPage(Text().ListTitle, waits.FirstPage);
  // The minimum starts here and never exceeds it, even for longer chains.
  constexpr int kMinimumStart = 100;
  NarrateChains(ChainsOf(table), kMinimumStart);
  if (waits.AtEnd) WaitKey();
}

TableListener* SetTableListener(TableListener* listener) {
  TableListener* previous = table_listener;
  table_listener = listener;
  return previous;
}

TraceListener* SetTraceListener(TraceListener* listener) {
  TraceListener* previous = trace_listener;
  trace_listener = listener;
  return previous;
}

void TellExplained(design::Strategy strategy, design::Operation operation, uint32_t value,
                   NameString name, const design::Trace& trace) {
  if (trace_listener) trace_listener->Explained(strategy, operation, value, name, trace);
}

#include "narrator/narrator.h"

#include <algorithm>

#include "console/console.h"
#include "console/field.h"
#include "console/pages.h"
#include "texts/design_texts.h"
#include "texts/fault_texts.h"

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

std::string Quoted(NameString name) {
  // Appended piece by piece: g++ 12 at -O3 takes "\"" + a string for an
  // overlapping copy (-Wrestrict).
  std::string quoted(1, '"');
  quoted += NameText(name);
  quoted += '"';
  return quoted;
}

// The names an insertion moved, a row each: Robin Hood's displacements (the
// distances that decided them) and cuckoo hashing's evictions, then the
// name that went into an empty slot; a cuckoo chain that reached its bound,
// and the rebuild.
void WriteMoves(const design::Design& design, const Trace& trace) {
  const DesignTexts& t = DesignText();
  const bool cuckoo = design.Collision == design::Strategy::kCuckoo;
  // Robin Hood: the visit where the name now carried was taken out, and its
  // distance there; the name being inserted starts at its home.
  int taken_at = 0;
  int taken_distance = 0;
  if (!cuckoo && !trace.Moves.empty()) WriteLine(t.MoveFromHome);
  for (const design::Move& move : trace.Moves) {
    const std::size_t v = static_cast<std::size_t>(move.Visit);
    const design::Visit& there = trace.Visited[v];
    const int theirs = v < trace.Distances.size() ? trace.Distances[v] : 0;
    // A row written whole, so that a page turns before it and not in it.
    std::string row("   ");
    row.append(t.MoveTakes).append(FormatInt(move.To)).append(": ").append(Quoted(move.Name));
    if (!cuckoo) row.append(" (").append(FormatInt(taken_distance + move.Visit - taken_at)).append(")");
    if (there.State == SlotState::kEmpty) {
      WriteLine(row.append(t.MoveLands));
      continue;
    }
    row.append(t.MoveOf).append(Quoted(there.Name));
    if (cuckoo) {
      // Its other place: where the next move puts it, or the slot the chain
      // visited last when it stopped at its bound.
      row += t.MoveEvicting;
      const std::size_t k = static_cast<std::size_t>(&move - trace.Moves.data());
      const int other =
          k + 1 < trace.Moves.size() ? trace.Moves[k + 1].To : trace.Visited.back().Slot;
      WriteLine(row.append(t.MoveToOther).append(FormatInt(other)).append("."));
      continue;
    }
    taken_at = move.Visit;
    taken_distance = theirs;
    WriteLine(row.append(" (").append(FormatInt(theirs)).append(")").append(t.MoveGoesOn));
  }
  if (!cuckoo) return;
  const int chain = trace.Evictions - trace.RebuildEvictions;
  if (trace.Rebuilds > 0) {
    WriteText(t.CuckooBound);
    WriteInt(chain);
    WriteLine(t.CuckooBoundEnd);
    if (trace.Result == Outcome::kInserted) {
      WriteText(t.CuckooRebuilt);
      WriteInt(trace.Rebuilds);
      WriteText(t.CuckooRebuiltTries.For(trace.Rebuilds));
      WriteInt(trace.RebuildEvictions);
      WriteLine(t.CuckooRebuiltEnd);
    } else {
      WriteLine(t.CuckooGaveUp);
    }
  }
  if (trace.Evictions > 0) {
    WriteText(t.CuckooEvictions);
    WriteInt(trace.Evictions);
    WriteLine(".");
  }
}

void NarrateSlotInsertion(const design::Design& design, NameString name, const Trace& trace) {
  const DesignTexts& t = DesignText();
  WriteInsertHead(name);
  if (design.Collision == design::Strategy::kCuckoo) {
    WriteText(t.CuckooPlaces);
    WriteInt(trace.Home);
    WriteText(t.CuckooAnd);
    WriteInt(trace.Other);
  } else {
    WriteText(t.InsertFrom);
    WriteInt(trace.Home);
    WriteText(t.FromEnd);
    WriteStep(design, trace);
  }
  WriteText(t.InsertTrying);
  WriteVisits(trace);
  NewLine();
  WriteMoves(design, trace);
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
  if (trace.StoppedEarly && !trace.Visited.empty()) {
    const std::size_t last = trace.Visited.size() - 1;
    WriteText(t.EarlyStop);
    WriteText(Quoted(trace.Visited[last].Name));
    WriteText(t.EarlyStopSlot);
    WriteInt(trace.Visited[last].Slot);
    WriteText(t.EarlyStopStands);
    WriteInt(last < trace.Distances.size() ? trace.Distances[last] : 0);
    WriteText(t.EarlyStopProbe);
    WriteInt(static_cast<int>(last));
    WriteLine(t.EarlyStopEnd);
  }
  if (trace.Result != Outcome::kDeleted) return;
  if (!design::Entry(design.Collision).Moves) {
    WriteText(t.Buried);
    WriteInt(trace.Slot);
    WriteLine(t.BuriedEnd);
    return;
  }
  // No tombstone: the slot is emptied, and Robin Hood shifts back the names
  // after it.
  const int emptied = trace.Moves.empty() ? trace.Slot : trace.Moves.back().From;
  if (!trace.Moves.empty()) {
    WriteLine(t.ShiftHeading);
    for (const design::Move& move : trace.Moves) {
      std::string row("   ");
      WriteLine(row.append(Quoted(move.Name)).append(" ").append(FormatInt(move.From)).append(" -> ")
                    .append(FormatInt(move.To)));
    }
  }
  if (trace.ShiftStop >= 0) {
    WriteText(t.ShiftEnds);
    WriteInt(trace.ShiftStop);
    WriteLine(trace.ShiftStopHeld == SlotState::kEmpty ? t.ShiftEmpty : t.ShiftHome);
  }
  WriteText(t.Emptied);
  WriteInt(emptied);
  WriteLine(t.EmptiedEnd);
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

void NarrateFaultyInsertion(const design::Design& design, NameString name,
                            const design::FaultyTrace& faulty) {
  if (!faulty.Endless) {
    NarrateInsertion(design, name, faulty.Told);
    return;
  }
  const DesignTexts& t = DesignText();
  const Trace& trace = faulty.Told;
  WriteInsertHead(name);
  WriteText(t.InsertFrom);
  WriteInt(trace.Home);
  WriteText(t.FromEnd);
  WriteStep(design, trace);
  WriteText(t.InsertTrying);
  WriteVisits(trace);
  NewLine();
  WriteLine(FaultText().Endless);
}

void NarrateFaultyProbe(const design::Design& design, const ProbeTexts& texts, NameString key,
                        const design::FaultyTrace& faulty) {
  if (!faulty.Emptied) {
    // A deletion's tombstone, said as the sound table says it.
    NarrateSlotProbe(design, texts, key, faulty.Told);
    if (faulty.Endless) WriteLine(FaultText().Endless);
    return;
  }
  Trace told = faulty.Told;
  told.Result = Outcome::kFound;  // its slot is said below, not buried
  NarrateSlotProbe(design, texts, key, told);
  WriteText(FaultText().Emptied);
  WriteInt(told.Slot);
  WriteLine(FaultText().EmptiedEnd);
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

#pragma once
// The narrator: one place that turns an operation's trace into the program's
// words on the console. It tells the program's own table and a design of the
// workbench alike (a chaining design in the program's words, an
// open-addressing design in the workbench's), and the quiz's traces too; the
// operations themselves write nothing.

#include <string_view>
#include <vector>

#include "design/design.h"
#include "design/faults.h"
#include "design/steps.h"
#include "names/name_string.h"
#include "table/hash_table.h"
#include "texts/texts.h"

constexpr int kNoMinimumStart = 1 << 30;

// A trace starts a new page when the cursor stands on row 20 or below: the
// page it belongs to. Called before the operation, so that a display beside
// the console shows it after the page's key.
void StartTracePage(std::string_view title);

// An insertion into a chain: three rows (the name; the bucket and its length
// before; the chain it went behind). An insertion that got no node ends the
// run with exit code 203 after the third row's opening.
void NarrateChainInsertion(NameString name, const design::Trace& trace);
// A search or a deletion in a chain of `length` names: the key and its
// bucket, then the names compared; the cursor stays at the end of the second
// row, which the caller ends.
void NarrateChainProbe(const ProbeTexts& texts, NameString key, const design::Trace& trace,
                       int length);
// Every chain, one row per bucket, a new page when a row reaches row 19,
// then the statistics of their lengths. The page title comes first, the
// caller's. The shortest length said is at most `minimum_start` (the
// program's listing starts its minimum at 100 and never goes above it).
void NarrateChains(const std::vector<std::vector<NameString>>& chains,
                   int minimum_start = kNoMinimumStart);
// The listing's statistics rows, after an empty row, for chains of
// `buckets` buckets.
void NarrateChainStatistics(int total, int colliding, int minimum, int maximum, int buckets);

// Any design's insertion and probe: in a chain as above; in slots, the home
// slot (and double hashing's step), the slots tried and the outcome. The
// probe's rows are ended here.
void NarrateInsertion(const design::Design& design, NameString name, const design::Trace& trace);
void NarrateProbe(const design::Design& design, const ProbeTexts& texts, NameString key,
                  const design::Trace& trace, int length);

// A faulty table's step (design/faults.h), as that table tells it: as
// NarrateInsertion and NarrateProbe tell a slot design, but a deletion that
// emptied its slot says so, and a probe that went round without end is told
// for two rounds and said never to end.
void NarrateFaultyInsertion(const design::Design& design, NameString name,
                            const design::FaultyTrace& faulty);
void NarrateFaultyProbe(const design::Design& design, const ProbeTexts& texts, NameString key,
                        const design::FaultyTrace& faulty);

// The program's table's operations as the run and the lab carry them out:
// each on the page that shows it, told to the table's listener and narrated.
// The probes add their key comparisons to ComparisonCount and set `found`.
void TellInsert(HashTable& table, NameString name);
// An insertion told to the listener alone, not narrated: one of many names
// put in at once (the lab's flood), which a summary narrates.
void TellInsertQuietly(HashTable& table, NameString name);
void TellSearch(const HashTable& table, NameString key, bool& found);
void TellDelete(HashTable& table, NameString key, bool& found);
// HashName, told to the listener as an operation of its own.
int TellHash(const HashTable& table, NameString name);
// ClearTable (the run) or ReleaseChains (the lab), told to the listener.
void TellCleared(const HashTable& table);
// Lists every bucket and the statistics of the chain lengths, in pages. The
// run waits for a key before the first page and after the statistics; the
// lab lists right after a command line and goes back to its prompt, so it
// passes a first wait of 0 and no wait at the end.
struct ListingWaits {
  int16_t FirstPage = -1;  // as ShowPage takes it
  bool AtEnd = true;
};
void PrintTable(const HashTable& table, ListingWaits waits = {});

// The display beside the console that hears of the program's table's
// operations (the browser page's picture); none by default. The previous one
// is returned.
TableListener* SetTableListener(TableListener* listener);

// Hears of an operation the run explains on a table of its own that no
// picture shows (the quiz's traces, worked on copies): the page's step mode
// steps through it. None by default; the previous one is returned.
class TraceListener {
 public:
  virtual void Explained(design::Strategy strategy, design::Operation operation, uint32_t value,
                         NameString name, const design::Trace& trace) = 0;

 protected:
  ~TraceListener() = default;
};
TraceListener* SetTraceListener(TraceListener* listener);
// Tells the trace listener, if there is one: `value` is the hash H.
void TellExplained(design::Strategy strategy, design::Operation operation, uint32_t value,
                   NameString name, const design::Trace& trace);

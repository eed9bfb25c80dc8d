#include "workbench/design_lab.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "design/statistics.h"
#include "lines/command_words.h"
#include "texts/design_texts.h"
#include "picture/design_picture.h"
#include "texts/texts.h"

namespace {

using design::Design;
using design::Outcome;
using design::SlotState;
using design::Strategy;
using design::Trace;

design::Workbench bench;
bool chosen = false;

const DesignTexts& T() {
  return DesignText();
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

int IndexOf(design::HashFunction hash) {
  return static_cast<int>(hash);
}
int IndexOf(Strategy strategy) {
  return static_cast<int>(strategy);
}

bool Open() {
  return design::IsOpenAddressing(bench.Current().Collision);
}

// What the display beside the console, when there is one, draws.
void Picture(DesignPicture::Kind kind, NameString name, const Trace& trace,
             const design::Growth& growth = {}) {
  if (DesignPicture* picture = CurrentDesignPicture()) picture->Traced(kind, name, trace, growth);
}

// --- The traces -----------------------------------------------------------

void WriteVisits(const Trace& trace) {
  bool first = true;
  for (const design::Visit& visit : trace.Visited) {
    if (!first) WriteText(", ");
    first = false;
    WriteInt(visit.Slot);
    WriteChar(' ');
    switch (visit.State) {
      case SlotState::kEmpty:
        WriteText(T().Empty);
        break;
      case SlotState::kTombstone:
        WriteText(T().Tombstone);
        break;
      case SlotState::kName:
        WriteText(NameText(visit.Name));
        break;
    }
  }
}

void WriteStep(const Trace& trace) {
  if (!design::Entry(bench.Current().Collision).Stepped) return;
  WriteText(T().StepLabel);
  WriteInt(trace.Step);
}

// The limit as it was given (0.75, 0.125).
void WriteLimit() {
  double limit = bench.Current().LoadLimit;
  WriteReal(limit, 0, design::LimitDecimals(limit));
}

void WriteSize(int size) {
  WriteInt(size);
  WriteText((Open() ? T().SlotsUnit : T().BucketsUnit).For(size));
}

void WriteGrowth(const design::Growth& growth) {
  if (growth.From == growth.To && !growth.Failed && !growth.AtLargest) return;
  const design::CollisionTable& table = bench.Table();
  WriteText(T().GrowLoad);
  WriteLimit();
  WriteText(T().GrowAbove);
  if (growth.AtLargest) {
    WriteText(T().GrowAtLargest);
    WriteSize(growth.From);
    WriteLine(T().GrowAtLargestEnd);
    return;
  }
  if (growth.Failed) {
    WriteLine(T().GrowFailed);
    return;
  }
  WriteText(T().GrowSizes);
  WriteInt(growth.From);
  WriteText(T().GrowArrow);
  WriteSize(growth.To);
  WriteText(T().GrowNames);
  WriteInt(table.Names());
  WriteLine(T().RebuiltEnd.For(table.Names()));
  for (int size : growth.Unplaced) {
    WriteText(T().GrowPassed);
    WriteSize(size);
    WriteLine(T().GrowPassedEnd);
  }
  double load = static_cast<double>(table.Names() + table.Tombstones()) / table.Size();
  if (load > bench.Current().LoadLimit) WriteLine(T().GrowStillAbove);
}

// Line 1 of an insertion, as the program writes it.
void WriteInsertHead(NameString name) {
  WriteText(Text().InsertOpening);
  WriteText(NameText(name));
  WriteText(Text().InsertAfterName);
  NewLine();
}

void InsertIntoChain(NameString name) {
  const TextTable& c = Text();
  design::Growth growth;
  Trace trace = bench.Insert(name, &growth);
  Picture(DesignPicture::Kind::kInsert, name, trace, growth);
  WriteInsertHead(name);
  WriteText(c.InsertBucket);
  WriteInt(trace.Home);
  WriteText(c.InsertBeforeCount);
  int count = static_cast<int>(trace.Visited.size());
  WriteInt(count);
  WriteText(c.InsertAfterCount.For(count));
  NewLine();
  WriteText(c.InsertChain);
  for (std::size_t i = 0; i < trace.Visited.size(); ++i) {
    if (i > 0) WriteChar('/');
    WriteText(NameText(trace.Visited[i].Name));
  }
  NewLine();
  WriteGrowth(growth);
}

void InsertIntoSlots(NameString name) {
  design::Growth growth;
  Trace trace = bench.Insert(name, &growth);
  Picture(DesignPicture::Kind::kInsert, name, trace, growth);
  WriteInsertHead(name);
  WriteText(T().InsertFrom);
  WriteInt(trace.Home);
  WriteText(T().FromEnd);
  WriteStep(trace);
  WriteText(T().InsertTrying);
  WriteVisits(trace);
  NewLine();
  switch (trace.Result) {
    case Outcome::kInserted:
      WriteText(T().Placed);
      WriteInt(trace.Slot);
      WriteLine(T().PlacedEnd);
      break;
    case Outcome::kNoReachableSlot:
      WriteLine(T().NoReachable);
      break;
    default:
      WriteLine(T().Full);
      break;
  }
  WriteGrowth(growth);
}

// Line 1 as the program writes it, the bucket or home slot in its field.
void WriteProbeHead(const ProbeTexts& words, std::string_view after_key, NameString key,
                    const Trace& trace) {
  WriteText(words.Opening);
  WriteChar('"');
  WriteText(NameText(key));
  WriteChar('"');
  WriteText(after_key);
  WriteInt(trace.Home, Text().ProbeIndexWidth);
}

void ProbeChain(const ProbeTexts& words, NameString key, const Trace& trace) {
  WriteProbeHead(words, words.AfterKey, key, trace);
  WriteText(Text().ProbeBeforeCount);
  int count = static_cast<int>(bench.Table().At(trace.Home).size());
  if (trace.Result == Outcome::kDeleted) ++count;
  WriteInt(count);
  WriteText(Text().ProbeAfterCount.For(count));
  NewLine();
  if (!trace.Visited.empty()) {
    WriteText(words.ListOpening);
    for (std::size_t i = 0; i < trace.Visited.size(); ++i) {
      if (i > 0) WriteChar(',');
      WriteText(NameText(trace.Visited[i].Name));
    }
  }
  NewLine();
}

void ProbeSlots(const ProbeTexts& words, NameString key, const Trace& trace) {
  bool deletion = &words == &Text().Delete;
  WriteProbeHead(words, deletion ? T().DeleteFrom : T().SearchFrom, key, trace);
  WriteText(T().ProbeFromEnd);
  WriteStep(trace);
  WriteChar('.');
  NewLine();
  WriteText(T().Trying);
  WriteVisits(trace);
  NewLine();
  if (trace.Result == Outcome::kDeleted) {
    WriteText(T().Buried);
    WriteInt(trace.Slot);
    WriteLine(T().BuriedEnd);
  }
}

void Probe(const ProbeTexts& words, const Trace& trace, NameString key, bool& found) {
  found = trace.Result == Outcome::kFound || trace.Result == Outcome::kDeleted;
  ComparisonCount = static_cast<int16_t>(ComparisonCount + trace.Comparisons);
  if (Open()) {
    ProbeSlots(words, key, trace);
  } else {
    ProbeChain(words, key, trace);
  }
}

// --- The design -----------------------------------------------------------

void WriteDesign() {
  const Design& d = bench.Current();
  WriteText(T().DesignHeading);
  WriteSize(d.Size);
  WriteText(T().HashLabel);
  WriteText(T().HashNames[IndexOf(d.Hash)]);
  WriteText(T().StrategyLabel);
  WriteText(T().StrategyNames[IndexOf(d.Collision)]);
  NewLine();
  WriteText(T().GrowthLabel);
  WriteText(T().GrowthNames[static_cast<int>(d.Growth)]);
  if (d.Growth != design::Resize::kNone) {
    WriteText(T().LimitLabel);
    WriteLimit();
  }
  WriteText(T().NamesLabel);
  WriteInt(bench.Table().Names());
  WriteLine(".");
}

void Apply(const Design& design) {
  NameString unplaced{};
  int from = bench.Table().Size();
  if (!bench.Redesign(design, &unplaced)) {
    WriteText(T().Refused);
    WriteText(NameText(unplaced));
    WriteLine(T().RefusedEnd);
    return;
  }
  chosen = true;
  if (DesignPicture* picture = CurrentDesignPicture()) {
    if (!picture->Following()) picture->Follow(&bench);
    picture->Redesigned(from, bench.Table().Size());
  }
  WriteText(T().Rebuilt);
  WriteInt(bench.Table().Names());
  WriteLine(T().RebuiltEnd.For(bench.Table().Names()));
  WriteDesign();
}

// The choice `typed` names among `words`: its word, or a beginning of it
// that no other word shares; a negative number for none, after the answer
// that says why (none typed, a beginning shared, no such word).
int Choose(std::string_view typed, std::span<const std::string_view> words) {
  if (typed.empty()) {
    WriteLine(T().MissingChoice);
    return -1;
  }
  int found = -1;
  bool shared = false;
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    if (SameCommandWord(typed, words[i])) return i;
    if (BeginsCommandWord(typed, words[i])) {
      shared = found >= 0;
      if (shared) break;
      found = i;
    }
  }
  if (shared) {
    WriteLine(T().AmbiguousChoice);
    return -1;
  }
  if (found < 0) WriteLine(T().UnknownChoice);
  return found;
}

bool ParseNumber(std::string_view text, int& value) {
  uint64_t digits = 0;
  if (!ParseDigits(text, 4, digits)) return false;
  value = static_cast<int>(digits);
  return true;
}

// A limit as 0.75 or 0,75, from 0.1 to 10.
bool ParseLimit(std::string_view text, double& limit) {
  std::size_t point = text.find_first_of(".,");
  int whole = 0;
  int fraction = 0;
  int scale = 1;
  if (!ParseNumber(text.substr(0, point), whole)) return false;
  if (point != std::string_view::npos) {
    std::string_view decimals = text.substr(point + 1);
    if (decimals.size() > 3 || !ParseNumber(decimals, fraction)) return false;
    for (std::size_t i = 0; i < decimals.size(); ++i) scale *= 10;
  }
  limit = whole + static_cast<double>(fraction) / scale;
  return limit >= 0.1 && limit <= 10;
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {text, {}};
  std::string_view rest = text.substr(blank);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return {text.substr(0, blank), rest};
}

void ChooseGrowth(std::string_view argument) {
  auto [word, limit_text] = SplitWord(argument);
  int growth = Choose(word, T().GrowthWords);
  if (growth < 0) return;
  Design d = bench.Current();
  d.Growth = static_cast<design::Resize>(growth);
  if (!limit_text.empty() && !ParseLimit(limit_text, d.LoadLimit)) {
    WriteLine(T().LimitRange);
    return;
  }
  Apply(d);
}

// --- The figures ----------------------------------------------------------

void WriteFigure(bool defined, double value, int width = 8) {
  if (defined) {
    WriteReal(value, width, 2);
  } else {
    WriteText(T().NoFigure, width);
  }
}

// A comparison row's first column.
constexpr int kNameColumn = 11;
void WriteNameColumn(std::string_view name) {
  // One write with its blank, so that a page turns before the row, not in it.
  WriteText(std::string(" ").append(name));
  WriteText("", kNameColumn - static_cast<int>(name.size()));
}

void WriteHistogram(const design::Figures& f) {
  WriteLine(T().ChainTable);
  int in_row = 0;
  // A length left out between two shown gets a note.
  bool shown = false;
  bool left_out = false;
  bool gaps = false;
  for (int k = 0; k < static_cast<int>(f.ChainLengths.size()); ++k) {
    if (f.ChainLengths[k] == 0 && f.Binomial[k] < 0.005) {
      left_out = shown;
      continue;
    }
    gaps = gaps || left_out;
    shown = true;
    WriteInt(k, 5);
    WriteChar(':');
    WriteInt(f.ChainLengths[k], 4);
    WriteText(" /");
    WriteReal(f.Binomial[k], 6, 2);
    if (++in_row == 4) {
      NewLine();
      in_row = 0;
    }
  }
  if (in_row > 0) NewLine();
  if (gaps) WriteLine(T().ChainTableGaps);
}

void WriteSpread(const design::Spread& s) {
  if (!s.Tested) {
    WriteLine(T().SpreadUntested);
    return;
  }
  WriteText(T().SpreadLabel);
  WriteInt(s.Freedom);
  WriteLine(T().SpreadFreedom.For(s.Freedom));
  WriteText(T().SpreadStatistic);
  WriteReal(s.Statistic, 0, 2);
  WriteText(T().SpreadCritical);
  WriteReal(s.Critical, 0, 2);
  WriteLine(s.Flagged ? T().SpreadUneven : T().SpreadEven);
  if (s.OneBucket) WriteLine(T().OneBucket);
  if (s.Rough) WriteLine(T().SpreadRough);
}

void ShowMeasure() {
  design::Figures f = design::Measure(bench);
  WriteText(T().MeasureHeading);
  WriteReal(f.Load, 0, 2);
  NewLine();
  WriteDesign();
  for (std::string_view line : T().Rule) WriteLine(line);
  WriteLine(T().Columns);
  WriteText(T().Hit);
  WriteFigure(f.HitMeasured, f.Hit);
  WriteFigure(f.Predicted.HitDefined, f.Predicted.Hit);
  WriteText("   ");
  WriteLine(design::Entry(bench.Current().Collision).HitFormula);
  WriteText(T().Miss);
  WriteFigure(true, f.Miss);
  WriteFigure(f.Predicted.MissDefined, f.Predicted.Miss);
  WriteText("   ");
  WriteLine(design::Entry(bench.Current().Collision).MissFormula);
  WriteText(Open() ? T().EmptySlots : T().EmptyBuckets);
  WriteInt(f.Empty);
  if (Open()) {
    WriteText(T().Tombstones);
    WriteInt(f.Tombstones);
  }
  WriteText(Open() ? T().CollidingSlots : T().CollidingChains);
  WriteInt(f.Colliding);
  NewLine();
  WriteText(Open() ? T().LongestCluster : T().LongestChain);
  WriteInt(f.Longest);
  WriteText(T().LongestProbe);
  WriteInt(f.LongestProbe);
  NewLine();
  if (!Open()) WriteHistogram(f);
  WriteSpread(f.HashSpread);
  if (f.SecondCopies > 0) {
    WriteText(T().HeldTwice);
    WriteInt(f.SecondCopies);
    WriteLine(T().HeldTwiceEnd.For(f.SecondCopies));
    WriteLine(T().HeldTwiceWhy);
  }
}

void WriteCompareRow(std::string_view name, const design::Workbench& w) {
  design::Figures f = design::Measure(w);
  WriteNameColumn(name);
  WriteInt(f.Size, 5);
  WriteInt(f.Empty, 6);
  WriteInt(f.Longest, 6);
  WriteInt(f.LongestProbe, 6);
  WriteFigure(f.HitMeasured, f.Hit);
  WriteFigure(f.Predicted.HitDefined, f.Predicted.Hit, 7);
  WriteFigure(true, f.Miss);
  WriteFigure(f.Predicted.MissDefined, f.Predicted.Miss, 7);
  NewLine();
}

void CompareStrategies(design::HashFunction hash) {
  for (Strategy strategy : design::kStrategies) {
    Design d = bench.Current();
    d.Collision = strategy;
    d.Hash = hash;
    design::Workbench w(d);
    std::string_view name = T().StrategyWords[IndexOf(strategy)];
    NameString unplaced{};
    if (!w.InsertAll(bench.Held(), &unplaced)) {
      WriteNameColumn(name);
      WriteText(T().CompareUnplaced);
      WriteText(NameText(unplaced));
      WriteLine(T().CompareUnplacedEnd);
      continue;
    }
    WriteCompareRow(name, w);
  }
}

void Compare(std::string_view argument) {
  bool every_hash = false;
  if (!argument.empty()) {
    if (!SameCommandWord(argument, std::string_view(&T().Hash.Letter, 1)) &&
        !SameCommandWord(argument, T().Hash.Word)) {
      WriteLine(T().UnknownChoice);
      return;
    }
    every_hash = true;
  }
  WriteText(T().CompareHeading);
  WriteInt(bench.Table().Names());
  WriteLine(T().CompareHeadingEnd);
  for (std::string_view line : T().CompareColumns) WriteLine(line);
  if (!every_hash) {
    CompareStrategies(bench.Current().Hash);
    return;
  }
  for (design::HashFunction hash : design::kHashFunctions) {
    WriteLine(std::string(" ").append(T().HashNames[IndexOf(hash)]));
    CompareStrategies(hash);
  }
}

// --- Listing --------------------------------------------------------------

void ListSlots() {
  const design::CollisionTable& table = bench.Table();
  int m = table.Size();
  for (int i = 0; i < m;) {
    int run = i;
    while (run < m && table.StateAt(run) == SlotState::kEmpty) ++run;
    if (run - i >= 1) {
      WriteInt(i, 5);
      if (run - i > 1) {
        WriteChar('-');
        WriteInt(run - 1);
      }
      WriteText(": ");
      WriteLine(T().Empty);
      i = run;
    } else {
      WriteInt(i, 5);
      WriteText(": ");
      if (table.StateAt(i) == SlotState::kTombstone) {
        WriteText(T().ListTombstone);
      } else {
        NameString name = table.At(i).front();
        WriteText(NameText(name));
        WriteText(T().ListHome);
        WriteInt(bench.Search(name).Home);
        WriteChar(')');
      }
      NewLine();
      ++i;
    }
    if (CursorRow() >= kListPageRow) ShowPage(Text().ListTitle, -1);
  }
  WriteText("\r\n");
  WriteText(T().ListNames);
  WriteInt(table.Names());
  WriteText(T().ListTombstones);
  WriteInt(table.Tombstones());
  WriteText(T().ListEmpties);
  int empty = 0;
  for (int i = 0; i < m; ++i) empty += table.StateAt(i) == SlotState::kEmpty;
  WriteInt(empty);
  WriteText(T().ListLoad);
  WriteReal(static_cast<double>(table.Names()) / m, 0, 2);
  NewLine();
}

void ListChains() {
  const design::CollisionTable& table = bench.Table();
  int m = table.Size();
  int total = 0;
  int colliding = 0;
  int shortest = table.Names();
  int longest = 0;
  for (int i = 0; i < m; ++i) {
    std::vector<NameString> chain = table.At(i);
    int n = static_cast<int>(chain.size());
    total += n;
    shortest = std::min(shortest, n);
    longest = std::max(longest, n);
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
  PrintChainStatistics(total, colliding, shortest, longest, m);
}

}  // namespace

void StartDesignSession() {
  bench = design::Workbench();
  chosen = false;
  if (DesignPicture* picture = CurrentDesignPicture()) picture->Follow(nullptr);
}

void EndDesignSession() {
  if (DesignPicture* picture = CurrentDesignPicture()) picture->Follow(nullptr);
}

bool DesignChosen() {
  return chosen;
}

void NoteInserted(NameString name) {
  bench.Insert(name);
}

void NoteDeleted(NameString name) {
  bench.Delete(name);
}

void NoteEmptied() {
  bench.Empty();
  if (DesignPicture* picture = CurrentDesignPicture(); picture && chosen) picture->Emptied();
}

void DesignInsert(NameString name) {
  if (CursorRow() >= kTracePageRow) ShowPage(Text().InsertTitle, -1);
  if (Open()) {
    InsertIntoSlots(name);
  } else {
    InsertIntoChain(name);
  }
}

void NarrateInsertion(design::Workbench& workbench, NameString name) {
  // The quiz's table is not the lab's design: the picture beside the console
  // keeps to the lab's.
  DesignPicture* picture = SetDesignPicture(nullptr);
  std::swap(bench, workbench);
  if (Open()) {
    InsertIntoSlots(name);
  } else {
    InsertIntoChain(name);
  }
  std::swap(bench, workbench);
  SetDesignPicture(picture);
}

void DesignSearch(HashTable& /*unused*/, NameString key, bool& found) {
  if (CursorRow() >= kTracePageRow) ShowPage(Text().Search.Title, -1);
  Trace trace = bench.Search(key);
  Picture(DesignPicture::Kind::kSearch, key, trace);
  Probe(Text().Search, trace, key, found);
}

void DesignDelete(HashTable& /*unused*/, NameString key, bool& found) {
  if (CursorRow() >= kTracePageRow) ShowPage(Text().Delete.Title, -1);
  Trace trace = bench.Delete(key);
  Picture(DesignPicture::Kind::kDelete, key, trace);
  Probe(Text().Delete, trace, key, found);
}

void DesignList() {
  ShowPage(Text().ListTitle, 0);
  if (Open()) {
    ListSlots();
  } else {
    ListChains();
  }
}

int DesignNames() {
  return bench.Table().Names();
}

namespace {

const CommandWord* FindCommandWord(std::string_view word) {
  const DesignTexts& t = T();
  for (const CommandWord* w :
       {&t.Show, &t.Size, &t.Hash, &t.Strategy, &t.Growth, &t.Measure, &t.Compare}) {
    if (SameCommandWord(word, std::string_view(&w->Letter, 1)) || SameCommandWord(word, w->Word)) {
      return w;
    }
  }
  return nullptr;
}

void NothingMayFollow(const CommandWord& w) {
  WriteText(Text().LabNothingAfter);
  WriteText(std::string_view(&w.Letter, 1));
  WriteLine(Text().LabNothingAfterEnd);
}

}  // namespace

bool IsDesignCommand(std::string_view word) {
  return FindCommandWord(word) != nullptr;
}

DesignAnswer DesignAnswerOf(std::string_view word, std::string_view argument) {
  const CommandWord* w = FindCommandWord(word);
  if (w == &T().Show && argument.empty()) return DesignAnswer::kHelpPage;
  if ((w == &T().Measure && argument.empty()) || w == &T().Compare) return DesignAnswer::kPage;
  return DesignAnswer::kLines;
}

void RunDesignCommand(std::string_view word, std::string_view argument) {
  const DesignTexts& t = T();
  const CommandWord* w = FindCommandWord(word);
  Design d = bench.Current();
  if (w == &t.Show || w == &t.Measure) {
    if (!argument.empty()) {
      NothingMayFollow(*w);
    } else if (w == &t.Show) {
      WriteDesign();
      for (std::string_view help : t.HelpPage) WriteLine(help);
    } else {
      ShowMeasure();
    }
  } else if (w == &t.Size) {
    if (!ParseNumber(argument, d.Size) || d.Size < design::kSmallestSize ||
        d.Size > design::kLargestSize) {
      WriteLine(t.SizeRange);
      return;
    }
    Apply(d);
  } else if (w == &t.Hash || w == &t.Strategy) {
    bool hash = w == &t.Hash;
    int choice = Choose(argument, hash ? std::span<const std::string_view>(t.HashWords)
                                       : std::span<const std::string_view>(t.StrategyWords));
    if (choice < 0) return;
    if (hash) {
      d.Hash = design::kHashFunctions[choice];
    } else {
      d.Collision = design::kStrategies[choice];
    }
    Apply(d);
  } else if (w == &t.Growth) {
    ChooseGrowth(argument);
  } else if (w == &t.Compare) {
    Compare(argument);
  }
}

const DesignTexts& DesignText() {
  return CurrentTexts == &kEnglishTexts ? kEnglishDesignTexts : kHungarianDesignTexts;
}

/*
 * Carries out the lab's design commands: it changes the size, hash, collision strategy and growth
 * of the session's hash table, and writes measures, comparisons, scores, cost curves, probe reach
 * and step listings about it. Run finds the command word and hands the rest of the line to one
 * handler. A handler that changes the design edits a copy of Current() and passes it to Apply,
 * which rebuilds the table or writes a refusal. DesignState carries what the handlers share, such
 * as the bench, the optional twin, the pictures and the last operation. The hash key and
 * RandomSeed lie outside it, so code that borrows them has to put them back.
 */
#include "workbench/design_lab.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "console/field.h"
#include "design/flood.h"
#include "design/statistics.h"
#include "design/sweep.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "lines/command_words.h"
#include "texts/design_texts.h"
#include "picture/curve_picture.h"
#include "picture/design_picture.h"
#include "narrator/narrator.h"
#include "texts/texts.h"

namespace {

using design::Design;
using design::Outcome;
using design::SlotState;
using design::Strategy;
using design::Trace;

// FindCommandWord, AnswerOf and Run compare the addresses of this table's members, so DesignText()
// has to return the same object from the lookup of a command to its end.
const DesignTexts& T() {
  return DesignText();
}

// The enum's value is the index into HashNames, so those texts have to stand in the order of the
// enumerators.
int IndexOf(design::HashFunction hash) {
  return static_cast<int>(hash);
}
// StrategyWords is read both by this value, in CompareStrategies, and by position in kStrategies,
// in ChooseStrategy. The enum and that array therefore have to keep the same order.
int IndexOf(Strategy strategy) {
  return static_cast<int>(strategy);
}

// Chooses the vocabulary of the reports: slots, clusters and tombstones when this is true, buckets
// and chains otherwise.
bool Open(const design::Workbench& bench) {
  return design::IsOpenAddressing(bench.Current().Collision);
}

// The pictures beside the session's, or null without a display.
DesignPicture* TwinPicture(const DesignState& state) {
  // Null can come from the missing picture or from Twin() itself, so callers test the result
  // before using it.
  return state.Picture ? state.Picture->Twin() : nullptr;
}
CurvePicture* CurveOf(const DesignState& state) {
  return state.Picture ? state.Picture->Curve() : nullptr;
}

// --- The design -----------------------------------------------------------

// The limit as it was given (0.75, 0.125).
void WriteLimit(const design::Workbench& bench) {
  double limit = bench.Current().LoadLimit;
  // The number of decimals depends on the value, since a fixed two could not show 0.125.
  WriteReal(limit, 0, design::LimitDecimals(limit));
}

void WriteSize(const design::Workbench& bench, int size) {
  WriteInt(size);
  // The unit follows the strategy of the bench passed in, so the twin's size is worded by the
  // twin's own design; For picks the form that suits the number.
  WriteText((Open(bench) ? T().SlotsUnit : T().BucketsUnit).For(size));
}

void WriteGrowth(const design::Workbench& bench, const design::Growth& growth) {
  // An insertion that left the size alone says nothing, unless the table is at its largest size or
  // the growth failed; those two have equal or meaningless sizes but still need their line.
  if (growth.From == growth.To && !growth.Failed && !growth.AtLargest) return;
  const design::CollisionTable& table = bench.Table();
  WriteText(T().GrowLoad);
  WriteLimit(bench);
  WriteText(T().GrowAbove);
  if (growth.AtLargest) {
    WriteText(T().GrowAtLargest);
    WriteSize(bench, growth.From);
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
  WriteSize(bench, growth.To);
  WriteText(T().GrowNames);
  WriteInt(table.Names());
  WriteLine(T().RebuiltEnd.For(table.Names()));
  for (int size : growth.Unplaced) {
    WriteText(T().GrowPassed);
    WriteSize(bench, size);
    WriteLine(T().GrowPassedEnd);
  }
  // Tombstones count towards the load here. With 16 slots, 10 names and 3 tombstones it is 13/16 =
  // 0.8125, above a limit of 0.75, although the names alone make 0.625.
  double load = static_cast<double>(table.Names() + table.Tombstones()) / table.Size();
  if (load > bench.Current().LoadLimit) WriteLine(T().GrowStillAbove);
}

void WriteDesign(const design::Workbench& bench) {
  const Design& d = bench.Current();
  WriteText(T().DesignHeading);
  WriteSize(bench, d.Size);
  WriteText(T().HashLabel);
  WriteText(T().HashNames[IndexOf(d.Hash)]);
  WriteText(T().StrategyLabel);
  WriteText(T().StrategyNames[IndexOf(d.Collision)]);
  NewLine();
  WriteText(T().GrowthLabel);
  WriteText(T().GrowthNames[static_cast<int>(d.Growth)]);
  // Without growth the limit has no effect and is left out, but the design still carries it, so a
  // later growth choice without a number takes it up again.
  if (d.Growth != design::Resize::kNone) {
    WriteText(T().LimitLabel);
    WriteLimit(bench);
  }
  WriteText(T().NamesLabel);
  WriteInt(bench.Table().Names());
  if (d.LooksFirst) WriteText(T().LooksFirstLabel);
  WriteLine(".");
}

// The path by which the session's own design changes. On false the refusal, with the name that
// found no place, has already been written, so callers just return; ChooseHash also restores its
// key.
bool Apply(DesignState& state, const Design& design) {
  design::Workbench& bench = state.Bench;
  NameString unplaced{};
  // Has to be read before Redesign replaces the size, because the picture is told both the old and
  // the new one.
  int from = bench.Table().Size();
  if (!bench.Redesign(design, &unplaced)) {
    WriteText(T().Refused);
    WriteText(NameText(unplaced));
    WriteLine(T().RefusedEnd);
    return false;
  }
  // From here on the session's design counts: NoteOperation records it in place of the default
  // one, InsertQuietly inserts into the bench, and NoteEmptied tells the picture.
  state.Chosen = true;
  if (DesignPicture* picture = state.Picture) {
    // The constructor leaves the picture following nothing, so the first accepted design attaches
    // it. It has to follow the bench before it hears of the new size.
    if (!picture->Following()) picture->Follow(&bench);
    picture->Redesigned(from, bench.Table().Size());
  }
  WriteText(T().Rebuilt);
  WriteInt(bench.Table().Names());
  WriteLine(T().RebuiltEnd.For(bench.Table().Names()));
  WriteDesign(bench);
  return true;
}

// The choice `typed` names, as Choose takes it, without an answer: -1 for
// none, -2 for a beginning more than one word shares.
int Match(std::string_view typed, std::span<const std::string_view> words) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    // A whole word wins at once over a beginning found earlier. With the words "linear" and "lin",
    // typing "lin" first sets found to 0, then matches exactly at 1 and returns 1.
    if (SameCommandWord(typed, words[i])) return i;
    if (BeginsCommandWord(typed, words[i])) {
      if (found >= 0) return -2;
      found = i;
    }
  }
  return found;
}

// The choice `typed` names among `words`: its word, or a beginning of it
// that no other word shares; a negative number for none, after the answer
// that says why (none typed, a beginning shared, no such word).
int Choose(std::string_view typed, std::span<const std::string_view> words) {
  // Tested before Match so that a missing word gets its own message instead of being compared with
  // the list.
  if (typed.empty()) {
    WriteLine(T().MissingChoice);
    return -1;
  }
  const int found = Match(typed, words);
  if (found == -2) {
    WriteLine(T().AmbiguousChoice);
    return -1;
  }
  if (found < 0) WriteLine(T().UnknownChoice);
  return found;
}

// The value is written only on success, which lets ChooseTwin try a word as a size first and keep
// d.Size when it is none. With the default of four digits the largest number is 9999, and the six
// that ShowCurve asks for also fit an int, so the cast loses nothing.
bool ParseNumber(std::string_view text, int& value, std::size_t most_digits = 4) {
  uint64_t digits = 0;
  if (!ParseDigits(text, most_digits, digits)) return false;
  value = static_cast<int>(digits);
  return true;
}

// A limit as 0.75 or 0,75, from 0.1 to 10.
bool ParseLimit(std::string_view text, double& limit) {
  // With no point or comma, point is npos, substr takes the whole text as the integer part, and
  // fraction 0 over scale 1 adds nothing.
  std::size_t point = text.find_first_of(".,");
  int whole = 0;
  int fraction = 0;
  int scale = 1;
  if (!ParseNumber(text.substr(0, point), whole)) return false;
  if (point != std::string_view::npos) {
    std::string_view decimals = text.substr(point + 1);
    if (decimals.size() > 3 || !ParseNumber(decimals, fraction)) return false;
    // The scale follows the number of digits, not their value, so zeros after the point count:
    // 1.05 gives fraction 5 and scale 100, and 0,125 gives 125 over 1000.
    for (std::size_t i = 0; i < decimals.size(); ++i) scale *= 10;
  }
  // The limit is already written when the range test fails, so a caller must drop it on false;
  // ChooseGrowth returns without applying its copy of the design.
  limit = whole + static_cast<double>(fraction) / scale;
  return limit >= 0.1 && limit <= 10;
}

// Both views point into the given text, which has to outlive them. "lin  32" has its blank at 3,
// so the word is "lin" and the rest, with its two leading blanks removed, is "32". Each call uses
// up at least one character of a text that isn't empty, so the loops over the rest come to an end.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {text, {}};
  std::string_view rest = text.substr(blank);
  // When only blanks are left, find_first_not_of returns npos; the min turns that into the whole
  // length and the rest becomes empty.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return {text.substr(0, blank), rest};
}

// Takes a growth word and an optional limit. Both are checked on a copy before Apply, so a bad
// limit leaves the growth unchanged too. The word's position is cast to design::Resize, which ties
// the order of GrowthWords to that enum.
void ChooseGrowth(DesignState& state, std::string_view argument) {
  const design::Workbench& bench = state.Bench;
  auto [word, limit_text] = SplitWord(argument);
  int growth = Choose(word, T().GrowthWords);
  if (growth < 0) return;
  Design d = bench.Current();
  d.Growth = static_cast<design::Resize>(growth);
  if (!limit_text.empty() && !ParseLimit(limit_text, d.LoadLimit)) {
    WriteLine(T().LimitRange);
    return;
  }
  Apply(state, d);
}

// --- The keyed hash's key ---------------------------------------------------

// The key from the lab's random source: 16 draws of a byte.
void DrawKey(DesignState& state) {
  design::HashKey key{};
  for (uint8_t& byte : key) byte = static_cast<uint8_t>(RandomInt(256));
  // The key is shared by whatever uses the keyed hash, the twin and temporary tables included, and
  // not held by one table.
  design::SetHashKey(key);
  state.KeySet = true;
}

// The key, drawn the first time something needs it.
void NeedKey(DesignState& state) {
  // Drawing moves the lab's random source on by 16 draws, so the key is put off until it is
  // needed; a session without the keyed hash keeps its sequence of names.
  if (!state.KeySet) DrawKey(state);
}

// 32 hexadecimal digits, either case, k0's bytes first.
bool ParseKey(std::string_view text, design::HashKey& key) {
  // The length is checked first, so the loop can read two characters for each byte. A bad digit
  // further on returns false with the earlier bytes already written, so the key must not be used
  // then.
  if (text.size() != 2 * key.size()) return false;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < key.size(); ++i) {
    int high = digit(text[2 * i]);
    int low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // The first digit of a pair is the high one: "a7" gives 10 * 16 + 7 = 167.
    key[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

bool Keyed(const design::Workbench& bench) {
  return bench.Current().Hash == design::HashFunction::kSip;
}

// `u F`, or `u sip KEY`: a new key rebuilds whatever the keyed hash places,
// the twin too, so that its names stay where a search looks for them.
void ChooseHash(DesignState& state, std::string_view argument) {
  const DesignTexts& t = T();
  auto [word, key_text] = SplitWord(argument);
  int choice = Choose(word, t.HashWords);
  if (choice < 0) return;
  Design d = state.Bench.Current();
  d.Hash = design::kHashFunctions[choice];
  design::HashKey key{};
  // A key is accepted only after the keyed hash's word. Nothing has been changed at this point, so
  // returning leaves the design and the key alone.
  if (!key_text.empty() && (d.Hash != design::HashFunction::kSip || !ParseKey(key_text, key))) {
    WriteLine(t.KeyForm);
    return;
  }
  // The rebuild hashes with the key that is set at the time, so a new key has to be in place
  // before Apply. The old one and its flag are kept for the case that Apply refuses.
  const design::HashKey kept = design::CurrentHashKey();
  const bool kept_set = state.KeySet;
  const bool given = !key_text.empty();
  // Naming the keyed hash again without a key keeps the one the session has; a draw happens only
  // when there is none.
  const bool drawn = d.Hash == design::HashFunction::kSip && !given && !state.KeySet;
  if (given) {
    design::SetHashKey(key);
    state.KeySet = true;
  } else if (drawn) {
    DrawKey(state);
  }
  if (!Apply(state, d)) {
    // Refused: the design and its key stay as they were.
    design::SetHashKey(kept);
    state.KeySet = kept_set;
    return;
  }
  // A changed key changes the hash values at once, while the twin's names still lie where the old
  // key put them. Redesigning the twin with its own current design places them anew.
  if (design::CurrentHashKey() != kept && state.Twin && Keyed(*state.Twin)) {
    DesignPicture* twin_picture = TwinPicture(state);
    const int size = state.Twin->Table().Size();
    if (!state.Twin->Redesign(state.Twin->Current())) {
      // The names may not all fit under the new key, and then the twin is given up. Its picture
      // follows it by pointer, so Follow(nullptr) has to go with the reset.
      state.Twin.reset();
      if (twin_picture) twin_picture->Follow(nullptr);
      WriteLine(t.TwinOff);
    } else if (twin_picture) {
      twin_picture->Redesigned(size, state.Twin->Table().Size());
    }
  }
  // Said after Apply has succeeded, since a refusal takes the drawn key back.
  if (drawn) WriteLine(t.KeyDrawn);
  if (given) {
    WriteText(t.KeyGiven);
    for (uint8_t byte : key) WriteText(HexDigits(byte));
    WriteLine(t.KeyGivenEnd);
  }
}

// `c S`, `c S once`, `c twice`: a strategy, the convention for a name held
// already, or both, in either order.
void ChooseStrategy(DesignState& state, std::string_view argument) {
  const DesignTexts& t = T();
  if (argument.empty()) {
    WriteLine(t.MissingChoice);
    return;
  }
  Design d = state.Bench.Current();
  // Each word changes only the copy d, so an unknown or ambiguous word further on leaves the
  // design as it was. When two words name the same kind of thing, the later one holds.
  for (std::string_view rest = argument; !rest.empty();) {
    auto [word, after] = SplitWord(rest);
    rest = after;
    int choice = Match(word, t.StrategyWords);
    if (choice >= 0) {
      d.Collision = design::kStrategies[choice];
    } else if (choice == -1 && (choice = Match(word, t.CopyWords)) >= 0) {
      // Position 1 in CopyWords switches LooksFirst on and the other position switches it off, so
      // the order of those texts matters.
      d.LooksFirst = choice == 1;
    } else {
      WriteLine(choice == -2 ? t.AmbiguousChoice : t.UnknownChoice);
      return;
    }
  }
  Apply(state, d);
}

// --- The figures ----------------------------------------------------------

void WriteFigure(bool defined, double value, int width = 8) {
  // The mark for a missing figure takes the same width as a number, so the columns stay in line;
  // the value is ignored then.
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
  // The empty text with a width serves as padding: a name of 6 letters gets 5 blanks, which with
  // the leading blank makes 12 columns.
  WriteText("", kNameColumn - static_cast<int>(name.size()));
}

// Writes for each chain length the number of chains that have it and the number the binomial
// distribution expects. Binomial is read at the same index as ChainLengths and has to be at least
// as long.
void WriteHistogram(const design::Figures& f) {
  WriteLine(T().ChainTable);
  int in_row = 0;
  // A length left out between two shown gets a note.
  bool shown = false;
  bool left_out = false;
  bool gaps = false;
  for (int k = 0; k < static_cast<int>(f.ChainLengths.size()); ++k) {
    // 0.005 is where the expected number stops rounding to 0.00 at two decimals, so an entry that
    // would read 0 / 0.00 is skipped.
    if (f.ChainLengths[k] == 0 && f.Binomial[k] < 0.005) {
      // Lengths skipped before the first one shown don't count as a gap, and those after the last
      // don't either, because gaps is set only when another length is shown. With 0, 1 and 2
      // shown, 3 skipped and 4 shown, the note appears.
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
    // An entry takes 5 + 1 + 4 + 2 + 6 = 18 columns, so four make 72 and stay within an 80-column
    // row.
    if (++in_row == 4) {
      NewLine();
      in_row = 0;
    }
  }
  if (in_row > 0) NewLine();
  if (gaps) WriteLine(T().ChainTableGaps);
}

void WriteSpread(const design::Spread& s) {
  // An untested spread has no statistic to show, so the notes on one bucket and on a rough test
  // are left out with it.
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

// "0:12 1:5 2:3; longest 2, variance 0.53."
void WriteLengths(std::string_view label, const design::Figures& f) {
  const DesignTexts& t = T();
  WriteLine(label);
  std::string row("  ");
  for (std::size_t k = 0; k < f.ProbeLengths.size(); ++k) {
    if (f.ProbeLengths[k] == 0) continue;
    std::string item = std::to_string(k) + ":" + std::to_string(f.ProbeLengths[k]) + " ";
    // A long spread keeps to one row: its tail is in the longest figure.
    if (row.size() + item.size() > 40) {
      row += "... ";
      break;
    }
    row += item;
  }
  // Items and the cut mark both end in a blank, and this removes the last one before the text that
  // follows.
  row.pop_back();
  WriteText(row);
  WriteText(t.LengthsLongest);
  // The last index is taken as the longest length. The list must not be empty, or this would write
  // -1; WriteMovingFigures returns early for the session's own table in that case.
  WriteInt(static_cast<int>(f.ProbeLengths.size()) - 1);
  WriteText(t.LengthsVariance);
  WriteReal(f.LengthVariance, 0, 2);
  WriteLine(".");
}

// Linear probing and Robin Hood hashing: the spread of the probe lengths,
// Robin Hood's beside linear probing's for the same names; cuckoo hashing:
// the names in each of their two places, the evictions and the rebuilds.
void WriteMovingFigures(const design::Workbench& bench, const design::Figures& f) {
  const DesignTexts& t = T();
  const Strategy strategy = bench.Current().Collision;
  if (f.ProbeLengths.empty()) return;
  if (strategy == Strategy::kLinear || strategy == Strategy::kRobinHood) {
    WriteLengths(t.LengthsLabel, f);
  }
  if (strategy == Strategy::kRobinHood) {
    Design d = bench.Current();
    d.Collision = Strategy::kLinear;
    // A temporary table with the same size, hash and growth, filled with the held names, so the
    // two rows differ by the strategy alone. If linear probing can't place them all, its row is
    // left out.
    design::Workbench linear(d);
    if (linear.InsertAll(bench.Held())) WriteLengths(t.LinearLengths, design::Measure(linear));
  }
  if (strategy == Strategy::kCuckoo) {
    WriteText(t.CuckooFirst);
    WriteInt(f.ProbeLengths[0]);
    WriteText(t.CuckooSecond);
    // The list can end after its first entry, and then no name lies in a second place.
    WriteInt(f.ProbeLengths.size() > 1 ? f.ProbeLengths[1] : 0);
    WriteText(t.CuckooEvicted);
    WriteInt(static_cast<int>(bench.Table().Evictions()));
    WriteText(t.CuckooRebuilds);
    WriteInt(bench.Table().Rebuilds());
    WriteLine(".");
  }
}

void ShowMeasure(const design::Workbench& bench) {
  // The figures come from one Measure call and so describe the same state of the table. Each cost
  // row then has the measured value, the predicted one and the strategy's formula. The hit can
  // lack a measured value, while the miss is written without a test.
  design::Figures f = design::Measure(bench);
  WriteText(T().MeasureHeading);
  WriteReal(f.Load, 0, 2);
  NewLine();
  WriteDesign(bench);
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
  WriteText(Open(bench) ? T().EmptySlots : T().EmptyBuckets);
  WriteInt(f.Empty);
  if (Open(bench)) {
    WriteText(T().Tombstones);
    WriteInt(f.Tombstones);
  }
  WriteText(Open(bench) ? T().CollidingSlots : T().CollidingChains);
  WriteInt(f.Colliding);
  NewLine();
  WriteText(Open(bench) ? T().LongestCluster : T().LongestChain);
  WriteInt(f.Longest);
  WriteText(T().LongestProbe);
  WriteInt(f.LongestProbe);
  NewLine();
  // The distribution of chain lengths has a meaning only where a bucket holds a chain.
  if (!Open(bench)) WriteHistogram(f);
  WriteMovingFigures(bench, f);
  WriteSpread(f.HashSpread);
  if (f.SecondCopies > 0) {
    WriteText(T().HeldTwice);
    WriteInt(f.SecondCopies);
    WriteLine(T().HeldTwiceEnd.For(f.SecondCopies));
    WriteLine(T().HeldTwiceWhy);
  }
}

// The widths have to match the headings in CompareColumns: 12 columns for the name, then 5, 6, 6,
// 6, 8, 7, 8 and 7, which makes 65.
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

// Builds a temporary table for each strategy from the session's design and puts the held names in,
// so the session's own table isn't touched. A strategy that can't place every name gets a line
// naming the first failure instead of figures, and the loop goes on with the next.
void CompareStrategies(const design::Workbench& bench, design::HashFunction hash) {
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

// Every hash's rows but the keyed hash's before it has a key: drawing one
// here would change every name the session draws after.
void Compare(const design::Workbench& bench, std::string_view argument, bool key_set) {
  bool every_hash = false;
  if (!argument.empty()) {
    // The argument may be the letter or the word of the hash command itself. Letter is a single
    // char, so a view of length 1 is made from its address.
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
    CompareStrategies(bench, bench.Current().Hash);
    return;
  }
  for (design::HashFunction hash : design::kHashFunctions) {
    WriteLine(std::string(" ").append(T().HashNames[IndexOf(hash)]));
    // The rest of the comparison still appears; only the keyed hash's rows are replaced by a note.
    if (hash == design::HashFunction::kSip && !key_set) {
      WriteLine(T().KeyNotYet);
      continue;
    }
    CompareStrategies(bench, hash);
  }
}

// --- The score ----------------------------------------------------------------

// The worst hit: the most key comparisons a search for a name held makes.
int WorstHit(const design::Workbench& bench) {
  // Stays 0 for a table without names. The searches run on the bench directly, so neither the
  // picture nor the last operation hears of them.
  int worst = 0;
  for (const NameString& name : bench.Held()) {
    worst = std::max(worst, bench.Search(name).Comparisons);
  }
  return worst;
}

// Wider than kNameColumn because these rows begin with the full names of the hashes, not with the
// short command words.
constexpr int kScoreNameColumn = 13;

void WriteScoreRow(design::HashFunction hash, const design::Workbench& bench) {
  Design d = bench.Current();
  d.Hash = hash;
  // Stays empty for the design's own hash, so that row measures the session's table as it stands,
  // tombstones included. Another hash gets a fresh table filled from the held names.
  std::optional<design::Workbench> other;
  if (hash != bench.Current().Hash) {
    other.emplace(d);
    NameString unplaced{};
    if (!other->InsertAll(bench.Held(), &unplaced)) {
      WriteText(std::string(" ").append(T().HashNames[IndexOf(hash)]));
      WriteText("", kScoreNameColumn - static_cast<int>(T().HashNames[IndexOf(hash)].size()));
      WriteText(T().CompareUnplaced);
      WriteText(NameText(unplaced));
      WriteLine(T().CompareUnplacedEnd);
      return;
    }
  }
  const design::Workbench& w = other ? *other : bench;
  const design::Figures f = design::Measure(w);
  std::string_view name = T().HashNames[IndexOf(hash)];
  WriteText(std::string(" ").append(name));
  WriteText("", kScoreNameColumn - static_cast<int>(name.size()));
  WriteFigure(f.HitMeasured, f.Hit, 10);
  WriteInt(WorstHit(w), 7);
  WriteInt(f.Longest, 6);
  WriteInt(f.LongestProbe, 6);
  if (f.HashSpread.Tested) {
    WriteReal(f.HashSpread.Statistic, 10, 2);
    WriteReal(f.HashSpread.Critical, 10, 2);
  } else {
    // An untested spread gets one mark in the statistic's column, and the critical value's column
    // stays blank.
    WriteText(T().NoFigure, 10);
  }
  NewLine();
}

// The names' cost in the design, then in the same design under FNV-1a and
// under the keyed hash, each rebuilt from the names in the order they went in.
void ShowScore(DesignState& state) {
  // The keyed hash has a row here whatever the current design is, so the key has to exist before
  // the first table is built. Compare, in contrast, leaves those rows out.
  NeedKey(state);
  const design::Workbench& bench = state.Bench;
  WriteText(T().ScoreHeading);
  WriteInt(bench.Table().Names());
  WriteLine(T().ScoreHeadingEnd);
  for (std::string_view line : T().ScoreColumns) WriteLine(line);
  WriteScoreRow(bench.Current().Hash, bench);
  for (design::HashFunction hash : {design::HashFunction::kFnv1a, design::HashFunction::kSip}) {
    // The current hash already has the first row, so it is skipped here: two rows when it is
    // FNV-1a or the keyed hash, three otherwise.
    if (hash != bench.Current().Hash) WriteScoreRow(hash, bench);
  }
}

// --- Where a probe can go ------------------------------------------------------

// Numbers joined by `separator`, cut short with " ..." so that they take no
// more than `room` columns.
std::string NumberList(const std::vector<int>& numbers, std::size_t room,
                       std::string_view separator) {
  constexpr std::string_view kCut = " ...";
  std::string list;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    std::string item = (k > 0 ? std::string(separator) : std::string()) + std::to_string(numbers[k]);
    // Each number but the last must leave room for the cut mark after it. With room 8 and ", "
    // between them, 0, 1, 2 fits whole in 7 columns, while 0, 1, 2, 3 stops at the third number,
    // as 4 + 3 + 4 = 11 is too many, and gives "0, 1 ..." in exactly 8.
    if (list.size() + item.size() + (k + 1 < numbers.size() ? kCut.size() : 0) > room) {
      return list.append(kCut);
    }
    list += item;
  }
  return list;
}

// The widest row of the reach report, one column short of an 80-column screen.
constexpr std::size_t kRowEnd = 79;
// Larger tables list this many home slots and then a note that there are more.
constexpr int kReachHomeRows = 16;

// What the probes of a design's sequence reach: the steps grouped by how
// many slots a probe with each reaches (most first), and the step that
// reaches fewest; steps are only double hashing's.
struct Reach {
  bool Stepped = false;
  int FewestStep = 0;
  int Slots = 0;  // what a probe with that step reaches
  std::vector<std::pair<int, std::vector<int>>> ByReach;
};

// Probes from home slot 0 with each possible step and counts the slots reached. Steps() must not
// be empty, since its front is read; ShowReach turns chaining and cuckoo hashing away before
// calling this.
Reach ReachOf(const design::CollisionTable& table) {
  const std::vector<int> steps = table.Steps();
  Reach r;
  // A first step of 0 stands for a sequence without steps, and then the single group holds just
  // that 0.
  r.Stepped = steps.front() != 0;
  r.FewestStep = steps.front();
  r.Slots = static_cast<int>(table.Reachable(0, r.FewestStep).size());
  for (int step : steps) {
    const int slots = static_cast<int>(table.Reachable(0, step).size());
    // The strict comparison keeps the earliest listed step among those that reach equally few
    // slots.
    if (slots < r.Slots) {
      r.Slots = slots;
      r.FewestStep = step;
    }
    auto group = std::find_if(r.ByReach.begin(), r.ByReach.end(),
                              [slots](const auto& g) { return g.first == slots; });
    if (group == r.ByReach.end()) {
      r.ByReach.push_back({slots, {}});
      group = r.ByReach.end() - 1;
    }
    group->second.push_back(step);
  }
  // Each slot count has one group, so no two keys are equal and the order is fully determined.
  std::sort(r.ByReach.begin(), r.ByReach.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  return r;
}

// How many slots a probe reaches, or for each group of steps how many.
void WriteReachCounts(const design::CollisionTable& table, const Reach& r) {
  const DesignTexts& t = T();
  if (!r.Stepped) {
    WriteText(t.ReachCount);
    WriteInt(r.Slots);
    WriteText(t.ReachCountOf);
    WriteInt(table.Size());
    WriteLine(t.ReachCountEnd);
    // The 3 taken off is the indent written before the list.
    WriteLine("   " + NumberList(table.Reachable(0, 0), kRowEnd - 3, ", "));
    return;
  }
  WriteLine(t.ReachStepIs);
  for (const auto& [slots, group] : r.ByReach) {
    // The end of the row is built first so that its length can be taken off the room for the
    // steps. The room is unsigned, so the row's lead and end together have to stay under 79
    // columns.
    const std::string end = ": " + std::to_string(slots) + std::string(t.ReachStepsSlots);
    const std::size_t room = kRowEnd - t.ReachStepsRow.size() - end.size();
    WriteLine(std::string(t.ReachStepsRow) + NumberList(group, room, ", ") + end);
  }
  WriteText(t.ReachWithStep);
  WriteInt(r.FewestStep);
  WriteLine(":");
}

// The slots each of the first home slots' probes reaches.
void WriteReachHomes(const design::CollisionTable& table, const Reach& r) {
  const DesignTexts& t = T();
  const int m = table.Size();
  // Home slots are padded to the digits of the largest slot: with 16 slots the largest is 15, so 7
  // is written with one blank before it. As home stays below m, the padding can't become negative.
  const int width = static_cast<int>(std::to_string(m - 1).size());
  for (int home = 0; home < std::min(m, kReachHomeRows); ++home) {
    std::string lead(t.ReachHome);
    const std::string number = std::to_string(home);
    lead.append(static_cast<std::size_t>(width) - number.size(), ' ').append(number).append(": ");
    // Every row uses the step that reaches fewest, so the rows show the worst case and not each
    // name's own step.
    const std::vector<int> slots = table.Reachable(home, r.FewestStep);
    WriteLine(lead + (static_cast<int>(slots.size()) == m
                          ? std::string(t.ReachEverySlot)
                          : NumberList(slots, kRowEnd - lead.size(), " ")));
  }
  if (m > kReachHomeRows) WriteLine(t.ReachHomesMore);
}

// The first load at which an insertion can fail while slots are free, and why.
void WriteReachFirstFailure(int m, const Reach& r) {
  // If names fill just the slots one probe reaches, the next name with that probe finds no place.
  // Reaching 8 of 16 slots gives 8/16 = 0.5, with the other 8 slots still free. It is called only
  // when the reach is less than m.
  const DesignTexts& t = T();
  const int reach = r.Slots;
  WriteText(t.ReachFirst);
  WriteInt(reach);
  WriteText(t.ReachFirstLoad);
  WriteInt(reach);
  WriteChar('/');
  WriteInt(m);
  WriteText(" = ");
  const double load = static_cast<double>(reach) / m;
  WriteReal(load, 0, design::LimitDecimals(load));
  WriteLine(t.ReachFirstEnd);
  if (r.Stepped) {
    WriteText(t.ReachStepWhy);
    WriteInt(r.FewestStep);
    WriteText(t.ReachStepShares);
    // The common divisor explains the count: in 16 slots a step of 6 shares the divisor 2 and
    // comes back to its start after 16 / 2 = 8 slots.
    WriteInt(std::gcd(r.FewestStep, m));
    WriteText(t.ReachStepOnly);
    WriteInt(reach);
    WriteLine(t.ReachStepSlots);
    WriteText("   ");
    WriteInt(reach);
    WriteLine(t.ReachFillStep);
  } else {
    WriteText(t.ReachWhy);
    WriteInt(reach);
    WriteLine(t.ReachWhySlots);
    WriteText("   ");
    WriteInt(reach);
    WriteLine(t.ReachFill);
  }
  WriteText("  ");
  WriteText(t.ReachTail);
  WriteInt(m - reach);
  WriteLine(t.ReachTailEnd);
}

// For the design's size and strategy: the slots each home slot's probe
// reaches (with the step that reaches fewest, for a strategy with steps),
// and the first load at which an insertion can fail while slots are free.
// Every sequence here is its home slot plus offsets mod m, so each home slot
// reaches as many slots as home slot 0 does, turned by h.
void ShowReach(const design::Workbench& bench) {
  const DesignTexts& t = T();
  const design::CollisionTable& table = bench.Table();
  const int m = table.Size();
  WriteText(t.ReachHeading);
  WriteText(t.StrategyNames[IndexOf(bench.Current().Collision)]);
  WriteText(", ");
  WriteSize(bench, m);
  WriteLine(".");
  if (!Open(bench)) return WriteLine(t.ReachChaining);
  // Cuckoo hashing has two places for a name and no probe sequence, so it gets its own text and
  // must not get as far as ReachOf.
  if (bench.Current().Collision == Strategy::kCuckoo) {
    for (std::string_view line : t.ReachCuckoo) WriteLine(line);
    return;
  }
  const Reach r = ReachOf(table);
  WriteReachCounts(table, r);
  WriteReachHomes(table, r);
  // A probe that reaches every slot finds a free one as long as there is one, so there is no early
  // failure to describe.
  if (r.Slots == m) return WriteLine(t.ReachNever);
  WriteReachFirstFailure(m, r);
}

// --- The cost curve -------------------------------------------------------

// The plot's rows and columns: the load a from 0 to 1 over kPlotWidth
// columns, the cost from 0 at the bottom to the top value over kPlotRows.
constexpr int kPlotRows = 15;
// Column 0 is load 0 and column 60 is load 1, so each grid row has kPlotWidth + 1 cells.
constexpr int kPlotWidth = 60;
// Columns before the plot: 5 for a number and 2 for " |". Rows without a number right-align the
// bar to the same width, so it stays in one column.
constexpr int kPlotLeft = 7;

// Row 0 is the top of the plot. With a top of 4, the value 2 gives 2 / 4 * 14 = 7 and so row 14 -
// 7 = 7, the middle. The clamp keeps the index inside the grid; top must not be 0.
int PlotRow(double value, double top) {
  const int row = static_cast<int>(std::lround(value / top * (kPlotRows - 1)));
  return kPlotRows - 1 - std::clamp(row, 0, kPlotRows - 1);
}

// One measure as a plot: each strategy's measured points as its letter, its
// predicted curve as dots, a legend and the axes.
void PlotCurves(const design::Sweep& sweep, bool hits) {
  const DesignTexts& t = T();
  WriteLine(hits ? t.CurveHits : t.CurveMisses);
  const double top = design::SweepPlotTop(sweep, hits);
  std::vector<std::string> grid(kPlotRows, std::string(kPlotWidth + 1, ' '));
  for (const design::SweepCurve& curve : sweep.Curves) {
    const bool open = design::IsOpenAddressing(curve.Collision);
    for (int column = 1; column <= kPlotWidth; ++column) {
      // The last column is a full table, where a cost such as 1 / (1 - a) has no finite value, so
      // the open strategies' curves stop one column earlier.
      if (open && column == kPlotWidth) break;
      // The column is turned back into a number of names, as Predict takes a count: column 15 of
      // 60 at size 128 is 32 names.
      const int names = static_cast<int>(std::lround(static_cast<double>(column) / kPlotWidth *
                                                     sweep.Size));
      const design::Prediction p = design::Predict(curve.Collision, names, sweep.Size);
      if (!(hits ? p.HitDefined : p.MissDefined)) continue;
      const double value = hits ? p.Hit : p.Miss;
      // A predicted value above the top is left out, so the curve leaves the plot; a measured one
      // is drawn in the top row instead.
      if (value > top) continue;
      char& cell = grid[PlotRow(value, top)][column];
      if (cell == ' ') cell = '.';
    }
  }
  // Runs after the dots of every curve, so a measured mark replaces a dot. Where two marks fall on
  // one cell, the later strategy's stays. CurveMarks needs one entry for each curve, in the order
  // of sweep.Curves.
  for (std::size_t s = 0; s < sweep.Curves.size(); ++s) {
    for (const design::SweepPoint& point : sweep.Curves[s].Points) {
      if (!point.Measured || point.Load > 1 || (!hits && !point.MissMeasured)) continue;
      const double value = std::min(hits ? point.Hit : point.Miss, top);
      const int column = static_cast<int>(std::lround(point.Load * kPlotWidth));
      grid[PlotRow(value, top)][column] = t.CurveMarks[s][0];
    }
  }
  for (int row = 0; row < kPlotRows; ++row) {
    // Rows 0, 7 and 14 carry numbers: the top value, half of it and 0.
    const bool labelled = row == 0 || row == kPlotRows / 2 || row == kPlotRows - 1;
    if (labelled) {
      WriteReal(top * (kPlotRows - 1 - row) / (kPlotRows - 1), kPlotLeft - 2, 1);
      WriteText(" |");
    } else {
      WriteText("|", kPlotLeft);
    }
    std::string_view cells = grid[row];
    // For a row of blanks find_last_not_of returns npos, and adding 1 wraps to 0, which gives an
    // empty line.
    WriteLine(cells.substr(0, cells.find_last_not_of(' ') + 1));
  }
  WriteText("+", kPlotLeft);
  WriteLine(std::string(kPlotWidth, '-'));
  std::string labels(kPlotLeft - 1, ' ');
  for (int tick = 0; tick <= 5; ++tick) {
    // Each label starts one column left of the grid column it marks, so that its point stands
    // right under it: for 0.2 the label starts at 6 + 12 = 18, and its point at 19 is grid column
    // 12.
    labels.resize(kPlotLeft - 1 + tick * kPlotWidth / 5, ' ');
    labels += tick == 5 ? "1.0" : "0." + std::to_string(tick * 2);
  }
  WriteText(labels);
  WriteText("  ");
  WriteLine(t.CurveAxis);
  WriteLine(t.CurveLegend);
}

void WriteCurveAbout(const design::Sweep& sweep) {
  const DesignTexts& t = T();
  WriteText(t.CurveAbout);
  WriteInt(sweep.Size);
  WriteText(t.CurveAboutHash);
  WriteText(t.HashNames[IndexOf(sweep.Hash)]);
  WriteLine(t.CurveAboutEnd);
  for (const design::SweepCurve& curve : sweep.Curves) {
    if (curve.Stop == design::SweepStop::kNone) continue;
    // Ends as the load of the last measured point in the list, or 0 when the curve has none.
    double at = 0;
    for (const design::SweepPoint& point : curve.Points) {
      if (point.Measured) at = point.Load;
    }
    WriteText(" ");
    WriteText(t.StrategyNames[IndexOf(curve.Collision)]);
    WriteText(t.CurveStopAt);
    WriteReal(at, 0, 2);
    WriteLine(curve.Stop == design::SweepStop::kTooSlow      ? t.CurveTooSlow
              : curve.Stop == design::SweepStop::kNoNewNames ? t.CurveNoNewNames
              : curve.Collision == Strategy::kCuckoo         ? t.CurveCuckooStop
                                                             : t.CurveUnplaced);
  }
}

// The figures as a table: one row a load, measured and predicted for each
// strategy; those that move names (`moving`) or the others, so that a row
// keeps within the screen's width.
void CurveTable(const design::Sweep& sweep, bool hits, bool moving) {
  const DesignTexts& t = T();
  WriteLine(hits ? t.CurveHits : t.CurveMisses);
  WriteText("     a");
  WriteLine(moving ? t.CurveColumnsMoving : t.CurveColumns);
  // The first curve sets the rows and the loads, so there must be at least one curve. A curve with
  // fewer points leaves its cell blank in the rows after its end.
  const std::size_t rows = sweep.Curves.front().Points.size();
  for (std::size_t i = 0; i < rows; ++i) {
    std::string row = FormatReal(sweep.Curves.front().Points[i].Load, 2);
    row.insert(0, 6 - std::min<std::size_t>(6, row.size()), ' ');
    for (const design::SweepCurve& curve : sweep.Curves) {
      // The same sweep is printed in two tables, and each skips the strategies that belong to the
      // other.
      if (design::Entry(curve.Collision).Moves != moving) continue;
      std::string cell = "          ";
      if (i < curve.Points.size()) {
        const design::SweepPoint& point = curve.Points[i];
        const bool measured = point.Measured && (hits || point.MissMeasured);
        const bool predicted = hits ? point.Predicted.HitDefined : point.Predicted.MissDefined;
        cell = measured ? FormatReal(hits ? point.Hit : point.Miss, 2) : "-";
        cell += "/";
        cell += predicted ? FormatReal(hits ? point.Predicted.Hit : point.Predicted.Miss, 1) : "-";
        // A cell is right-aligned to 11 columns: "1.50/1.5" has 8 characters and gets 3 blanks
        // before it. The min keeps the subtraction from wrapping when a cell is longer.
        cell.insert(0, 11 - std::min<std::size_t>(11, cell.size()), ' ');
      }
      row += cell;
    }
    WriteLine(row.substr(0, row.find_last_not_of(' ') + 1));
  }
}

// One line a point and strategy, for a spreadsheet: the lines the page
// offers as a file.
void CurveCsv(const design::Sweep& sweep) {
  std::string csv;
  WriteSweepCsv(csv, sweep);
  // Each line of csv has to end in a newline: start moves to end + 1, which for npos would be 0
  // again and repeat the text without end.
  for (std::size_t start = 0; start < csv.size();) {
    const std::size_t end = csv.find('\n', start);
    WriteLine(std::string_view(csv).substr(start, end - start));
    start = end + 1;
  }
}

// The names of a sweep: the program's random source from 0, borrowed and
// given back, so the session's own draws go on as they would.
std::vector<NameString> SweepNames(int size) {
  const uint32_t kept = RandomSeed;
  // Starting from a fixed seed gives the same names for the same size, so a repeated curve can be
  // compared with the earlier one.
  RandomSeed = 0;
  std::vector<NameString> names(static_cast<std::size_t>(design::SweepNamesNeeded(size)));
  for (NameString& name : names) name = MakeRandomName();
  RandomSeed = kept;
  return names;
}

void ShowCurve(DesignState& state, std::string_view argument) {
  const design::Workbench& bench = state.Bench;
  int size = bench.Table().Size();
  bool csv = false;
  // The words may come in any order: csv asks for plain lines, and a number replaces the table's
  // own size. Six digits are allowed here, because a sweep isn't bound to the sizes the session's
  // table may have.
  for (std::string_view rest = argument; !rest.empty();) {
    auto [word, after] = SplitWord(rest);
    rest = after;
    if (SameCommandWord(word, "csv")) {
      csv = true;
    } else if (!ParseNumber(word, size, 6) || size < 1 || size > design::kSweepLargestSize) {
      WriteLine(T().CurveSizeRange);
      return;
    }
  }
  // Measured once, so the picture, the plots and the tables below show the same numbers.
  const design::Sweep sweep = design::MeasureSweep(bench.Current().Hash, size, SweepNames(size));
  if (CurvePicture* curve = CurveOf(state)) curve->Show(sweep, &bench);
  if (csv) return CurveCsv(sweep);
  PlotCurves(sweep, true);
  WriteCurveAbout(sweep);
  // A page turn stands between each two of the six pages, and none follows the last, which stays
  // on the screen for the caller.
  ShowPage(Text().LabTitle, -1);
  PlotCurves(sweep, false);
  WriteCurveAbout(sweep);
  ShowPage(Text().LabTitle, -1);
  CurveTable(sweep, true, false);
  ShowPage(Text().LabTitle, -1);
  CurveTable(sweep, false, false);
  ShowPage(Text().LabTitle, -1);
  CurveTable(sweep, true, true);
  ShowPage(Text().LabTitle, -1);
  CurveTable(sweep, false, true);
}

// --- The twin ---------------------------------------------------------------

// `t` alone ends the twin; `t linear 32 fnv` puts one beside, the session's
// design changed in what the words name: a size, a strategy, a hash or a
// growth, in any order.
void ChooseTwin(DesignState& state, std::string_view argument) {
  const DesignTexts& t = T();
  if (argument.empty()) {
    if (state.Twin) {
      state.Twin.reset();
      // The picture still holds a pointer to the twin that was just destroyed, so it has to let go
      // at once.
      if (DesignPicture* picture = TwinPicture(state)) picture->Follow(nullptr);
      WriteLine(t.TwinOff);
    } else {
      WriteLine(t.TwinUsage);
    }
    return;
  }
  Design d = state.Bench.Current();
  for (std::string_view rest = argument; !rest.empty();) {
    auto [word, after] = SplitWord(rest);
    rest = after;
    int choice = -1;
    // Tried in turn: a size, a strategy, a hash, a growth. A word that fits an earlier list is not
    // looked up in the later ones, and one that is ambiguous in a list goes on to the next. The
    // changes are made to a copy, so a bad word leaves the present twin alone.
    if (ParseNumber(word, d.Size)) {
      if (d.Size < design::kSmallestSize || d.Size > design::kLargestSize) {
        WriteLine(t.SizeRange);
        return;
      }
    } else if ((choice = Match(word, t.StrategyWords)) >= 0) {
      d.Collision = design::kStrategies[choice];
    } else if ((choice = Match(word, t.HashWords)) >= 0) {
      d.Hash = design::kHashFunctions[choice];
    } else if ((choice = Match(word, t.GrowthWords)) >= 0) {
      d.Growth = static_cast<design::Resize>(choice);
    } else {
      WriteLine(t.TwinUsage);
      return;
    }
  }
  // The twin's names are hashed as they go in below, so the key has to exist before that. The
  // session's table and the twin share the one key.
  if (d.Hash == design::HashFunction::kSip) NeedKey(state);
  // Built aside and moved into the state only once every name has found a place, so a refusal
  // keeps the former twin.
  design::Workbench twin(d);
  NameString unplaced{};
  if (!twin.InsertAll(state.Bench.Held(), &unplaced)) {
    WriteText(t.Refused);
    WriteText(NameText(unplaced));
    WriteLine(t.RefusedEnd);
    return;
  }
  state.Twin = std::move(twin);
  if (DesignPicture* picture = TwinPicture(state)) {
    // Has to come after the move: the picture keeps this address, and the local twin is gone when
    // the function returns.
    picture->Follow(&*state.Twin);
    picture->Redesigned(state.Bench.Table().Size(), state.Twin->Table().Size());
  }
  WriteLine(t.TwinOn);
  WriteDesign(*state.Twin);
}

// --- Step by step ------------------------------------------------------------

std::string Quoted(const NameString& name) {
  // Appended piece by piece: g++ 12 at -O3 takes "\"" + a string for an
  // overlapping copy (-Wrestrict).
  std::string quoted(1, '"');
  quoted += NameText(name);
  quoted += '"';
  return quoted;
}

// The values of a step of Robin Hood's or cuckoo hashing's own lines (those
// without a probe's i): a move, a rebuild, a cuckoo place.
std::string MovingStepValues(const DesignState::Last& last, const design::Step& step) {
  const DesignTexts& t = T();
  std::string values;
  // Puts "; " between parts but not before the first, so the branches below can add their part
  // without knowing what came earlier.
  auto add = [&values](const std::string& more) {
    if (!values.empty() && !more.empty()) values += "; ";
    values += more;
  };
  auto slot_of = [&t](const design::Step& s) {
    switch (s.State) {
      case SlotState::kEmpty:
        return std::string(t.Empty);
      case SlotState::kTombstone:
        return std::string(t.Tombstone);
      case SlotState::kName:
        break;
    }
    return Quoted(s.Met);
  };
  // The line numbers tested here refer to the algorithm's lines as ExplainSteps prints them.
  // Changing those lines means changing these tests too.
  if (last.Design.Collision == Strategy::kRobinHood && step.Line == 8) {
    return std::to_string(step.Slot) + "; " + std::to_string(step.To) + ": " +
           std::string(t.Empty);
  }
  if (step.Slot >= 0 && (step.Line == 2 || step.Line == 3) &&
      last.Design.Collision == Strategy::kCuckoo) {
    add((step.Line == 2 ? "p1 " : "p2 ") + std::to_string(step.Slot) + ": " + slot_of(step));
  } else if (step.From >= 0 || step.To >= 0) {
    // An empty name stands for no name, and a negative From, To or Slot for a value the step
    // doesn't have. A name that comes from no slot is written without a number before the arrow.
    if (step.Moved != NameString{}) {
      add(Quoted(step.Moved) + " " + (step.From >= 0 ? std::to_string(step.From) : "") + " -> " +
          std::to_string(step.To));
    } else {
      add(std::to_string(step.Slot) + " -> " + std::to_string(step.To));
    }
    if (step.Line == 7 && last.Operation == design::Operation::kInsert &&
        step.Met != NameString{}) {
      add("y = " + Quoted(step.Met));
    }
  } else if (step.Slot >= 0 && step.Moved != NameString{}) {
    add("x = " + Quoted(step.Moved) + ", " + std::to_string(step.Slot));
  }
  if (step.Evictions >= 0) add(std::string(t.ValueEvictions) + std::to_string(step.Evictions));
  if (step.Rebuilds >= 0) {
    add("rebuilds " + std::to_string(step.Rebuilds) +
        (last.Trace.Result == Outcome::kInserted ? " -> " + std::to_string(last.Trace.Slot) : ""));
  }
  if (last.Operation != design::Operation::kInsert && last.Design.Collision == Strategy::kCuckoo) {
    add(std::string(t.ValueCompared) + std::to_string(step.Compared) + ", " +
        std::string(t.ValueCost) + std::to_string(step.Comparisons));
  }
  return values;
}

// The values a step had: where it stands, what it met, the count so far.
std::string StepValues(const DesignState::Last& last, const design::Step& step) {
  const DesignTexts& t = T();
  const bool open = design::IsOpenAddressing(last.Design.Collision);
  std::string values;
  const design::Strategy strategy = last.Design.Collision;
  if (step.I < 0 && step.Line == 1) {
    values = std::string(t.ValueHash) +
             std::to_string(design::HashValue(last.Design.Hash, last.Name)) + ", " +
             std::string(strategy == Strategy::kCuckoo ? "p1 = "
                         : open                         ? t.ValueHome
                                                        : t.ValueBucket) +
             std::to_string(step.Slot);
    if (strategy == Strategy::kCuckoo) values += ", p2 = " + std::to_string(last.Trace.Other);
    return values;
  }
  if (design::Entry(strategy).Moves && step.I < 0) return MovingStepValues(last, step);
  if (open && step.I >= 0) {
    // Open addressing shows the probe number and its slot, as in "i = 2 -> 9: ", followed by what
    // the slot held.
    values = "i = " + std::to_string(step.I) + " -> " + std::to_string(step.Slot) + ": ";
  }
  // The chain's new tail.
  if (!open && last.Operation == design::Operation::kInsert && step.State == SlotState::kEmpty) {
    return std::string(NameText(last.Name));
  }
  switch (step.State) {
    case SlotState::kEmpty:
      if (open) values += t.Empty;
      break;
    case SlotState::kTombstone:
      values += t.Tombstone;
      break;
    case SlotState::kName:
      values += (open ? "" : "x = ") + std::string(NameText(step.Met));
      break;
  }
  // Robin Hood: the distances compared, and a displacement.
  if (strategy == Strategy::kRobinHood) {
    if (step.MetDistance >= 0) {
      values += " (" + std::string(t.ValueTheirs) + std::to_string(step.MetDistance) + ")";
    }
    if (last.Operation == design::Operation::kInsert) {
      values += "; " + Quoted(step.Moved) + ", " + std::string(t.ValueDistance) +
                std::to_string(step.Distance);
      if (step.Line == 4) values += "; -> " + std::to_string(step.To);
    }
  }
  // An insertion has no key comparisons to report here; a search and a deletion show the running
  // count and its cost at each step.
  if (last.Operation != design::Operation::kInsert) {
    if (!values.empty()) values += "; ";
    values += std::string(t.ValueCompared) + std::to_string(step.Compared) + ", " +
              std::string(t.ValueCost) + std::to_string(step.Comparisons);
  }
  return values;
}

// Works from the record NoteOperation kept, with its own copy of the design, so an operation can
// still be explained after the table has been changed. The steps are derived from the trace; the
// operation isn't run again.
void ExplainSteps(const DesignState::Last& last) {
  const DesignTexts& t = T();
  const design::Algorithm algorithm = design::AlgorithmOf(last.Design.Collision, last.Operation);
  WriteText(last.Operation == design::Operation::kInsert   ? t.ExplainInsert
            : last.Operation == design::Operation::kSearch ? t.ExplainSearch
                                                           : t.ExplainDelete);
  WriteText(NameText(last.Name));
  WriteText(t.ExplainIn);
  WriteText(t.StrategyNames[IndexOf(last.Design.Collision)]);
  WriteText(t.ExplainSize);
  WriteInt(last.Design.Size);
  WriteLine(t.ExplainEnd);
  WriteLine(t.ExplainAlgorithm);
  const std::span<const std::string_view> lines = AlgorithmLines(algorithm);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines are numbered from 1, the numbering that step.Line uses in the list of steps below.
    WriteInt(static_cast<int>(i + 1), 4);
    WriteText("  ");
    WriteLine(lines[i]);
  }
  WriteLine(t.ExplainSteps);
  const std::vector<design::Step> steps =
      design::StepsOf(last.Design.Collision, last.Operation, last.Name, last.Trace);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const design::Step& step = steps[i];
    WriteInt(static_cast<int>(i + 1), 4);
    WriteText(". ");
    WriteInt(step.Line);
    WriteText(": ");
    WriteLine(StepValues(last, step));
  }
}

// --- Listing --------------------------------------------------------------

void ListSlots(const design::Workbench& bench) {
  const design::CollisionTable& table = bench.Table();
  int m = table.Size();
  for (int i = 0; i < m;) {
    int run = i;
    while (run < m && table.StateAt(run) == SlotState::kEmpty) ++run;
    // Neighbouring empty slots share a row: with 3, 4 and 5 empty, i is 3 and run stops at 6, so
    // the row reads 3-5. A single empty slot is written without a range.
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
        // The home isn't stored with the slot but comes from a search for the name, which for
        // cuckoo hashing gives the other place too.
        const Trace places = bench.Search(name);
        WriteInt(places.Home);
        if (bench.Current().Collision == Strategy::kCuckoo) {
          WriteText(T().ListOther);
          WriteInt(places.Other);
        }
        WriteChar(')');
      }
      NewLine();
      ++i;
    }
    // Checked after each row, whatever the row was, so a long table turns the page before the next
    // one is written.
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
  // This load counts names only, unlike the one WriteGrowth compares with the limit, which adds
  // the tombstones.
  WriteReal(static_cast<double>(table.Names()) / m, 0, 2);
  NewLine();
}

}  // namespace

// The picture may be null and isn't owned. Unfollow clears whatever it still shows from before,
// and the first accepted design attaches it to this session's bench.
DesignSession::DesignSession(DesignPicture* picture) {
  // A session starts with no key, as its random source starts from 0.
  design::SetHashKey({});
  state_.Picture = picture;
  Unfollow();
}

// The pictures hold pointers to the bench and the twin inside state_, so they have to let go
// before the members are destroyed.
DesignSession::~DesignSession() {
  Unfollow();
}

void DesignSession::Unfollow() {
  if (!state_.Picture) return;
  state_.Picture->Follow(nullptr);
  if (DesignPicture* twin = TwinPicture(state_)) twin->Follow(nullptr);
  if (CurvePicture* curve = CurveOf(state_)) curve->Forget();
}

// Changes the bench alone, with no page, narration, picture or twin; TwinInsert and InsertQuietly
// serve the twin.
void DesignSession::NoteInserted(NameString name) {
  state_.Bench.Insert(name);
}

void DesignSession::NoteDeleted(NameString name) {
  state_.Bench.Delete(name);
}

// Unlike the two methods above, this one covers the twin as well. The session's picture is told
// only after a design was chosen, because until then it doesn't follow the bench.
void DesignSession::NoteEmptied() {
  state_.Bench.Empty();
  if (state_.Twin) state_.Twin->Empty();
  if (state_.Picture && state_.Chosen) state_.Picture->Emptied();
  if (DesignPicture* twin = TwinPicture(state_); twin && state_.Twin) twin->Emptied();
}

// Starts the page, inserts, shows the trace in the picture, tells it, and at the end reports any
// change of size. The trace is returned so that the caller can record the operation and run the
// twin against it.
design::Trace DesignSession::Insert(NameString name) {
  StartTracePage(Text().InsertTitle);
  design::Growth growth;
  Trace trace = state_.Bench.Insert(name, &growth);
  if (state_.Picture) state_.Picture->Traced(DesignPicture::Kind::kInsert, name, trace, growth);
  NarrateInsertion(state_.Bench.Current(), name, trace);
  WriteGrowth(state_.Bench, growth);
  return trace;
}

namespace {

void WriteTwinHeading(const design::Workbench& twin) {
  const DesignTexts& t = T();
  WriteText(t.TwinHeading);
  WriteText(t.StrategyNames[IndexOf(twin.Current().Collision)]);
  WriteText(t.TwinHeadingSize);
  WriteSize(twin, twin.Table().Size());
  WriteLine(t.TwinHeadingEnd);
}

void WriteTwinCost(std::string_view what, int here, int there) {
  const DesignTexts& t = T();
  WriteText(what);
  WriteInt(here);
  WriteText(t.TwinHere);
  WriteInt(there);
  WriteText(t.TwinInTwin);
  // Only a positive difference needs its sign written, since WriteInt writes the minus: 3 here and
  // 5 in the twin give +2, while 3 and 2 give -1.
  if (there > here) WriteChar('+');
  WriteInt(there - here);
  WriteLine(t.TwinEnd);
}

}  // namespace

// Keeps copies of the design, the name and the trace for ExplainSteps, so later changes to the
// table don't alter what is explained.
void DesignSession::NoteOperation(design::Operation operation, NameString name,
                                  const design::Trace& trace) {
  design::Design now;  // the program's own, until a design is chosen
  if (state_.Chosen) now = state_.Bench.Current();
  state_.LastOperation = DesignState::Last{now, operation, name, trace};
}

// The argument visited is the count from the session's own insertion, which the last line sets
// beside the number of names the twin visited.
void DesignSession::TwinInsert(NameString name, int visited) {
  if (!state_.Twin) return;
  design::Workbench& twin = *state_.Twin;
  WriteTwinHeading(twin);
  design::Growth growth;
  const Trace trace = twin.Insert(name, &growth);
  if (DesignPicture* picture = TwinPicture(state_)) {
    picture->Traced(DesignPicture::Kind::kInsert, name, trace, growth);
  }
  NarrateInsertion(twin.Current(), name, trace);
  WriteGrowth(twin, growth);
  WriteTwinCost(T().TwinVisited, visited, static_cast<int>(trace.Visited.size()));
}

// Inserts into the bench only once a design has been chosen, and into the twin whenever there is
// one. The traces go to the pictures, but nothing is written.
void DesignSession::InsertQuietly(NameString name) {
  if (state_.Chosen) {
    design::Growth growth;
    const Trace trace = state_.Bench.Insert(name, &growth);
    if (state_.Picture) state_.Picture->Traced(DesignPicture::Kind::kInsert, name, trace, growth);
  }
  if (state_.Twin) {
    design::Growth growth;
    const Trace trace = state_.Twin->Insert(name, &growth);
    if (DesignPicture* picture = TwinPicture(state_)) {
      picture->Traced(DesignPicture::Kind::kInsert, name, trace, growth);
    }
  }
}

void DesignSession::TwinProbe(const ProbeTexts& texts, NameString key, int comparisons) {
  if (!state_.Twin) return;
  design::Workbench& twin = *state_.Twin;
  // A deletion is recognised by the address of its texts, so the caller has to pass the
  // Text().Delete object itself; a copy would run as a search.
  const bool deletion = &texts == &Text().Delete;
  WriteTwinHeading(twin);
  const Trace trace = deletion ? twin.Delete(key) : twin.Search(key);
  // The table is read after the operation, so a deletion has already taken its name out: a chain
  // of 3 now has 2, and adding 1 gives the length before.
  const int length = static_cast<int>(twin.Table().At(trace.Home).size()) +
                     (trace.Result == Outcome::kDeleted ? 1 : 0);
  if (DesignPicture* picture = TwinPicture(state_)) {
    picture->Traced(deletion ? DesignPicture::Kind::kDelete : DesignPicture::Kind::kSearch, key,
                    trace, {});
  }
  NarrateProbe(twin.Current(), texts, key, trace, length);
  WriteTwinCost(T().TwinComparisons, comparisons, trace.Comparisons);
}

// Searches or deletes, depending on which texts object it is given, then shows and tells the
// trace. Like Insert, it returns the trace for the caller to record.
design::Trace DesignSession::Probe(const ProbeTexts& texts, NameString key) {
  const bool deletion = &texts == &Text().Delete;
  StartTracePage(texts.Title);
  design::Workbench& bench = state_.Bench;
  Trace trace = deletion ? bench.Delete(key) : bench.Search(key);
  // The chain's length before the probe, as line 1 says it.
  const int length = static_cast<int>(bench.Table().At(trace.Home).size()) +
                     (trace.Result == Outcome::kDeleted ? 1 : 0);
  if (state_.Picture) {
    state_.Picture->Traced(deletion ? DesignPicture::Kind::kDelete : DesignPicture::Kind::kSearch,
                           key, trace, {});
  }
  NarrateProbe(bench.Current(), texts, key, trace, length);
  return trace;
}

void DesignSession::List() const {
  ShowPage(Text().ListTitle, 0);
  const design::Workbench& bench = state_.Bench;
  if (Open(bench)) {
    ListSlots(bench);
    return;
  }
  std::vector<std::vector<NameString>> chains;
  // Each bucket's names are gathered first, because NarrateChains takes the whole table at once.
  for (int i = 0; i < bench.Table().Size(); ++i) chains.push_back(bench.Table().At(i));
  NarrateChains(chains);
}

int DesignSession::Names() const {
  return state_.Bench.Table().Names();
}

namespace {

// Accepts the letter or the whole word, but no shortened word. The result points into the texts
// table, and Run tells commands apart by comparing that pointer; null means the word is no design
// command.
const CommandWord* FindCommandWord(std::string_view word) {
  for (const CommandWord* w : DesignSession::CommandWords()) {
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

// The list that decides what counts as a design command. A new command needs an entry here and a
// branch in Run, and one in AnswerOf if it fills a page.
std::vector<const CommandWord*> DesignSession::CommandWords() {
  const DesignTexts& t = T();
  return {&t.Show,    &t.Size,    &t.Hash,  &t.Strategy, &t.Growth, &t.Measure,
          &t.Compare, &t.Curve,   &t.Twin,  &t.Explain,  &t.Flood,  &t.Score, &t.Reach};
}

// `o N`: N names that all land where the first lands, under the design's
// hash and size, none of them held already; put in as the lab puts in a
// name, but told in one summary: a thousand traces of a chain that grows to
// a thousand names would be a million names on the screen.
void DesignSession::MakeFlood(std::string_view argument) {
  const DesignTexts& t = T();
  int count = 0;
  // Without a Room callback the room counts as 0, so any number is refused with the range message.
  const int room = inserter_.Room ? inserter_.Room() : 0;
  if (!ParseNumber(argument, count) || count < 1 || count > design::kLargestSize ||
      count > room) {
    WriteLine(t.FloodRange);
    return;
  }
  // A copy, because the insertions below may make the table grow. The names are made for the hash
  // and size as they are before the first of them goes in.
  const design::Design d = state_.Bench.Current();
  const design::Flood flood =
      design::MakeFlood(d.Hash, d.Size, count, state_.Bench.Held(), MakeRandomName);
  // Under the keyed hash no names are made, and the command ends with an explanation.
  if (flood.Way == design::FloodWay::kKeyed) {
    WriteLine(t.FloodKeyed);
    return;
  }
  const bool open = design::IsOpenAddressing(d.Collision);
  const int made = static_cast<int>(flood.Names.size());
  WriteText(t.FloodMade);
  WriteInt(made);
  WriteText(t.FloodLand.For(made));
  WriteText(t.HashNames[IndexOf(d.Hash)]);
  WriteText((open ? t.FloodSlot : t.FloodBucket).For(made));
  WriteInt(flood.Target);
  WriteLine(open ? t.FloodSlotEnd : t.FloodBucketEnd);
  WriteLine(flood.Way == design::FloodWay::kReordered ? t.FloodReordered : t.FloodSearched);
  if (made < count) WriteLine(t.FloodFewer);
  // The names go in through the lab's own callback and not straight into the bench, so the lab's
  // own count of names can keep up with it.
  for (const NameString& name : flood.Names) inserter_.Insert(name);
  WriteText(t.FloodIn);
  WriteInt(Names());
  WriteLine(t.FloodInEnd.For(Names()));
  WriteLine(t.FloodScore);
}

bool DesignSession::IsCommand(std::string_view word) {
  return FindCommandWord(word) != nullptr;
}

// Tells the caller what kind of output to expect before Run writes it, so the two have to agree. A
// page command followed by an argument it doesn't take gives a single line, hence the tests for an
// empty argument. Compare and Curve take arguments and count as pages with any.
DesignAnswer DesignSession::AnswerOf(std::string_view word, std::string_view argument) {
  const CommandWord* w = FindCommandWord(word);
  if (w == &T().Show && argument.empty()) return DesignAnswer::kHelpPage;
  if ((w == &T().Measure && argument.empty()) || (w == &T().Score && argument.empty()) ||
      (w == &T().Reach && argument.empty()) ||
      w == &T().Compare || w == &T().Curve) {
    return DesignAnswer::kPage;
  }
  return DesignAnswer::kLines;
}

// An unknown word leaves w null, no branch matches, and nothing happens. The handlers answer bad
// arguments themselves, so there is no result to check.
void DesignSession::Run(std::string_view word, std::string_view argument) {
  const DesignTexts& t = T();
  const CommandWord* w = FindCommandWord(word);
  const design::Workbench& bench = state_.Bench;
  Design d = bench.Current();
  if (w == &t.Show || w == &t.Measure) {
    if (!argument.empty()) {
      NothingMayFollow(*w);
    } else if (w == &t.Show) {
      WriteDesign(bench);
      for (std::string_view help : t.HelpPage) WriteLine(help);
    } else {
      ShowMeasure(bench);
    }
  } else if (w == &t.Size) {
    // The number goes into the copy d, so one outside the range leaves the table's design as it
    // is.
    if (!ParseNumber(argument, d.Size) || d.Size < design::kSmallestSize ||
        d.Size > design::kLargestSize) {
      WriteLine(t.SizeRange);
      return;
    }
    Apply(state_, d);
  } else if (w == &t.Hash) {
    ChooseHash(state_, argument);
  } else if (w == &t.Strategy) {
    ChooseStrategy(state_, argument);
  } else if (w == &t.Growth) {
    ChooseGrowth(state_, argument);
  } else if (w == &t.Compare) {
    Compare(bench, argument, state_.KeySet);
  } else if (w == &t.Curve) {
    ShowCurve(state_, argument);
  } else if (w == &t.Twin) {
    ChooseTwin(state_, argument);
  } else if (w == &t.Flood) {
    MakeFlood(argument);
  } else if (w == &t.Reach) {
    if (!argument.empty()) return NothingMayFollow(*w);
    ShowReach(bench);
  } else if (w == &t.Score) {
    if (!argument.empty()) return NothingMayFollow(*w);
    ShowScore(state_);
  } else if (w == &t.Explain) {
    if (!argument.empty()) return NothingMayFollow(*w);
    // Until an operation has been recorded there is no trace to explain.
    if (!state_.LastOperation) return WriteLine(t.ExplainNothing);
    ExplainSteps(*state_.LastOperation);
  }
}

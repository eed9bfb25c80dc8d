#include "lab/lab.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/console.h"
#include "console/cp852.h"
#include "console/keys.h"
#include "console/pages.h"
#include "lab/command_words.h"
#include "lab/design_lab.h"
#include "lab/design_texts.h"
#include "lab/quiz.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "table/hash_table.h"
#include "texts/texts.h"

namespace {

// The help and the answers name these numbers in their texts.
static_assert(kNameCapacity == 40 && kMostGenerated == 100 && kLabCapacity == 1000);

// How the key decoder and the script reader give a letter CP852 lacks.
constexpr char kLackingLetter = '?';

enum class Command {
  kInsert,
  kSearch,
  kDelete,
  kList,
  kGenerate,
  kEmpty,
  kHash,
  kDraw,
  kQuiz,
  kHelp,
  kEnd
};

// Each command by its words in the texts: its letter or its word names it.
struct CommandOf {
  CommandWord TextTable::*Words;
  Command Kind;
};

constexpr CommandOf kCommands[] = {
    {&TextTable::LabInsert, Command::kInsert},     {&TextTable::LabSearch, Command::kSearch},
    {&TextTable::LabDelete, Command::kDelete},     {&TextTable::LabList, Command::kList},
    {&TextTable::LabGenerate, Command::kGenerate}, {&TextTable::LabEmpty, Command::kEmpty},
    {&TextTable::LabHash, Command::kHash},         {&TextTable::LabDraw, Command::kDraw},
    {&TextTable::LabQuiz, Command::kQuiz},         {&TextTable::LabHelp, Command::kHelp},
    {&TextTable::LabEnd, Command::kEnd},
};

// The drawing's mark, one for each name (or more names, in a long chain);
// the longest bar, in marks.
constexpr std::string_view kDrawMark = Cp852Text<"█">;
constexpr int kLongestBar = 60;

// The separators of the listing and the traces, which no name may hold.
constexpr std::string_view kSeparators = "/,";

// The session: the table and the totals of its probes, per kind.
struct ProbeTotals {
  int32_t Probes;
  int32_t Successes;
  int32_t Comparisons;
};

HashTable table;
ProbeTotals searches;
ProbeTotals deletions;
// The session's lines, which a quiz's answers come from too.
const CommandLines* lines = nullptr;

const CommandWord& WordsOf(const CommandOf& command) {
  return Text().*command.Words;
}

const CommandOf* FindCommand(std::string_view typed) {
  for (const CommandOf& command : kCommands) {
    const CommandWord& words = WordsOf(command);
    if (SameCommandWord(typed, std::string_view(&words.Letter, 1)) ||
        SameCommandWord(typed, words.Word)) {
      return &command;
    }
  }
  return nullptr;
}

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int NamesInTable() {
  if (DesignChosen()) return DesignNames();
  int names = 0;
  for (const Bucket& bucket : table) names += bucket.Count;
  return names;
}

// The lab's pages. Inside a command the run's page rules hold; on top of them,
// while a command answers, its text stays on rows 1 to 24: a write that would
// put a character on the bottom row, or scroll the screen, first waits and
// turns the page. So nothing scrolls away that was not on the screen at a
// wait (the prompt's keys are waits too), and the bottom row is free for the
// sign of a wait. A key that turns a page is not lost: a letter, a digit or a
// sign, and a blank after one, starts the next command line.
std::string_view answer_title;  // for a page turned inside an answer
bool answering = false;
bool waiting = false;  // at a page wait: its own writes are not held back
std::string typed;     // the keys kept from page waits, in CP852

bool KeptForTheLine(uint8_t key) {
  constexpr uint8_t kBackspaceKey = 0x7F;
  if (typed.size() >= static_cast<std::size_t>(kLabLineLength)) return false;
  if (key == ' ') return !typed.empty();
  return key > ' ' && key != kBackspaceKey;
}

void WaitForPage() {
  waiting = true;
  while (CursorRow() < kScreenRows) NewLine();
  if (ConsoleScreen().Column() > 0) WriteText("\r");
  WriteText(Text().LabPageWaitSign);
  uint8_t key = GetKey();
  if (key == kExtendedKey) {
    GetKey();  // its scan code
  } else if (KeptForTheLine(key)) {
    typed += static_cast<char>(key);
  }
  waiting = false;
}

void KeepOnPage(int blanks, std::string_view text) {
  if (!answering || waiting) return;
  const Screen& now = ConsoleScreen();
  Screen after = now;
  for (; blanks > 0; --blanks) after.Put(' ');
  after.Write(text);
  constexpr int kBottom = kScreenRows - 1;
  if (after.Scrolls() == now.Scrolls() && after.RowBytes(kBottom) == now.RowBytes(kBottom)) return;
  ShowPage(answer_title, -1);
}

// The lab's hooks on the console for one session, taken off however it ends.
struct LabPages {
  LabPages() {
    SetPageWait(WaitForPage);
    GuardWrites(KeepOnPage);
  }
  ~LabPages() {
    SetPageWait(nullptr);
    GuardWrites(nullptr);
  }
  LabPages(const LabPages&) = delete;
  LabPages& operator=(const LabPages&) = delete;
};

// A command's answer starts a new page, without a key wait, where a trace
// would, or where an answer of `rows` rows that a fresh page holds whole
// would not fit: the Enter that ended the line was the key. The line is
// written again at the top, above its answer.
void StartAnswer(std::string_view title, std::string_view line, int rows = 1) {
  constexpr int kFreshPageRows = kScreenRows - 4;  // below title, blank row and line
  const bool fits = CursorRow() + rows < kScreenRows || rows > kFreshPageRows;
  if (CursorRow() < kTracePageRow && fits) return;
  ShowPage(title, 0);
  const LineKind around = MarkLines(LineKind::kUnsaid);  // the echo
  WriteText(kLabPrompt);
  WriteText(line);
  NewLine();
  MarkLines(around);
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

// The prompt follows on row 18, so that a first answer of a few rows still
// shares the page with the help.
void ShowHelp() {
  ShowPage(Text().LabTitle, 0);
  for (std::string_view line : Text().LabHelpPage) WriteLine(line);
}

// Checks a name given to f, k or t; false, with a one-line answer, when it
// cannot be one.
bool NameIsGood(std::string_view name) {
  const TextTable& text = Text();
  if (name.empty()) {
    WriteLine(text.LabMissingName);
    return false;
  }
  if (name.find(kLackingLetter) != std::string_view::npos) {
    WriteLine(text.LabLackingLetter);
    return false;
  }
  if (name.find_first_of(kSeparators) != std::string_view::npos) {
    WriteLine(text.LabSeparatorInName);
    return false;
  }
  if (name.size() > static_cast<std::size_t>(kNameCapacity)) {
    WriteText(text.LabTooLong);
    WriteInt(static_cast<int32_t>(name.size()));
    WriteText(text.LabTooLongEnd);
    NewLine();
    return false;
  }
  return true;
}

bool RoomFor(int names) {
  if (NamesInTable() + names <= kLabCapacity) return true;
  WriteLine(Text().LabTableFull);
  return false;
}

void WriteHex(uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  WriteChar(kDigits[byte >> 4]);
  WriteChar(kDigits[byte & 0xF]);
}

void WriteBits(uint8_t byte) {
  for (int bit = 7; bit >= 0; --bit) {
    WriteChar((byte >> bit) & 1 ? '1' : '0');
    if (bit == 4) WriteChar(' ');
  }
}

void WriteByte(uint8_t byte) {
  WriteText("  ");
  WriteHex(byte);
  WriteInt(byte, 5);
  WriteText("  ");
  WriteBits(byte);
}

// The hash worked out as HashName works it: a heading and its rule, one row
// per byte (the letter, its CP852 byte in hex, decimal and bits, then the XOR
// so far the same three ways) and the bucket.
void ShowHash(NameString name) {
  const TextTable& text = Text();
  std::string_view letters = NameText(name);
  WriteText(text.LabHashHeading);
  WriteText(letters);
  WriteLine(text.LabHashHeadingEnd);
  WriteLine(text.LabHashRule);
  WriteLine(text.LabHashColumns);
  uint8_t accumulator = 0;
  for (char c : letters) {
    auto byte = static_cast<uint8_t>(c);
    accumulator ^= byte;
    WriteText("  '");
    WriteChar(c);
    WriteText("'  ");
    WriteByte(byte);
    WriteText("             ");
    WriteByte(accumulator);
    NewLine();
  }
  WriteText(text.LabHashResult);
  WriteInt(accumulator);
  WriteText("; ");
  WriteInt(accumulator);
  WriteText(" mod 16 = ");
  WriteInt(accumulator % kBucketCount);
  WriteText(text.LabHashBucket);
  WriteInt(ReportHash(table, name));
  WriteLine(text.LabHashBucketEnd);
}

// The table as a row per bucket (its number, its length and a bar of marks),
// then the names, the empty buckets and the load factor.
void DrawTable() {
  const TextTable& text = Text();
  int longest = 0;
  int empty = 0;
  for (const Bucket& bucket : table) {
    if (bucket.Count > longest) longest = bucket.Count;
    if (bucket.Count == 0) ++empty;
  }
  const int per_mark = std::max(1, (longest + kLongestBar - 1) / kLongestBar);
  WriteText(text.LabDrawHeading);
  WriteText(kDrawMark);
  WriteText(" = ");
  WriteInt(per_mark);
  WriteLine(text.LabDrawHeadingEnd.For(per_mark));
  WriteText(text.LabDrawBucketColumn, 6);
  WriteText(text.LabDrawCountColumn, 6);
  NewLine();
  for (int b = 0; b < kBucketCount; ++b) {
    WriteInt(b, 6);
    WriteInt(table[b].Count, 6);
    if (table[b].Count > 0) WriteChar(' ');
    for (int marks = (table[b].Count + per_mark - 1) / per_mark; marks > 0; --marks) {
      WriteText(kDrawMark);
    }
    NewLine();
  }
  const int names = NamesInTable();
  WriteChar(' ');
  WriteInt(names);
  WriteText(text.LabDrawNames.For(names));
  WriteInt(empty);
  WriteText(text.LabDrawEmpty.For(empty));
  WriteInt(names);
  WriteChar('/');
  WriteInt(kBucketCount);
  WriteText(" = ");
  WriteReal(names / static_cast<double>(kBucketCount), 0, 2);
  NewLine();
}

using Probe = void (*)(HashTable&, NameString, bool&);

void SearchProbe(HashTable& probed, NameString key, bool& found) {
  SearchName(probed, key, found);
}

// The program's table's operations, the design workbench kept in step, or
// the chosen design's.
void Insert(NameString name) {
  if (DesignChosen()) return DesignInsert(name);
  InsertName(table, name);
  NoteInserted(name);
}

void DeleteProbe(HashTable& probed, NameString key, bool& found) {
  DeleteName(probed, key, found);
  if (found) NoteDeleted(key);
}

// The probe's trace, then its outcome and the totals of its kind so far.
void ProbeAndCount(Probe probe, NameString key, ProbeTotals& totals, const LabProbeTexts& texts) {
  const TextTable& text = Text();
  bool found = false;
  ComparisonCount = 0;
  probe(table, key, found);
  ++totals.Probes;
  if (found) ++totals.Successes;
  totals.Comparisons += ComparisonCount;
  WriteText(found ? texts.Found : text.LabNotFound);
  WriteInt(ComparisonCount);
  NewLine();
  WriteText(text.LabSoFar);
  WriteInt(totals.Probes);
  WriteText(texts.Kind.For(totals.Probes));
  WriteInt(totals.Successes);
  WriteText(text.LabSuccessful);
  WriteInt(totals.Comparisons);
  WriteText(text.LabComparisons.For(totals.Comparisons));
  NewLine();
}

// `g N`: N from 1 to kMostGenerated, and no more than the table still has
// room for.
bool ParseCount(std::string_view text, int& count) {
  int room = kLabCapacity - NamesInTable();
  if (room == 0) return RoomFor(1);
  uint64_t digits = 0;
  const bool number = ParseDigits(text, 3, digits);
  count = static_cast<int>(digits);
  if (!number || count < 1 || count > kMostGenerated) {
    WriteLine(Text().LabCountRange);
    return false;
  }
  if (count > room) {
    WriteText(Text().LabRoomLeft);
    WriteInt(room);
    WriteLine(Text().LabRoomLeftEnd.For(room));
    return false;
  }
  return true;
}

// Unlike the run, which never empties its table, the lab gives every node
// back when it empties its own.
void ReleaseTable() {
  for (Bucket& bucket : table) {
    while (NameNode* node = bucket.Head) {
      bucket.Head = node->Next;
      delete node;
    }
  }
  ClearTable(table);
  NoteEmptied();
}

void EmptyTable() {
  int names = NamesInTable();
  ReleaseTable();
  WriteText(Text().LabEmptied);
  WriteInt(names);
  WriteText(Text().LabEmptiedEnd.For(names));
  NewLine();
}

// A quiz without a seed takes one draw of the lab's random source for it, so
// that a session stays as reproducible as the run (a script, the page's
// replay of its keys).
uint32_t LabSeed() {
  RandomInt(1);
  return RandomSeed;
}

// A quiz inside the lab keeps its own pages, and leaves the lab's table and
// random source as it found them (after the draw of its seed, if it drew).
void LabQuiz(uint32_t seed) {
  const uint32_t kept = RandomSeed;
  SetPageWait(nullptr);
  GuardWrites(nullptr);
  RunQuiz(*lines, seed, Text().LabQuizAgain);
  SetPageWait(WaitForPage);
  GuardWrites(KeepOnPage);
  RandomSeed = kept;
  NewLine();
}

std::string_view TitleOf(Command kind) {
  switch (kind) {
    case Command::kInsert:
    case Command::kGenerate:
      return Text().InsertTitle;
    case Command::kSearch:
      return Text().Search.Title;
    case Command::kDelete:
      return Text().Delete.Title;
    default:
      return Text().LabTitle;
  }
}

// Carries out one command line; false once the session is to end.
bool Execute(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty()) return true;
  std::size_t blank = text.find(' ');
  std::string_view word = text.substr(0, blank);
  std::string_view argument =
      blank == std::string_view::npos ? std::string_view() : Trim(text.substr(blank));
  const CommandOf* command = FindCommand(word);
  if (!command && IsDesignCommand(word)) {
    answer_title = Text().LabTitle;
    switch (DesignAnswerOf(word, argument)) {
      case DesignAnswer::kHelpPage:
        ShowPage(answer_title, 0);
        break;
      case DesignAnswer::kPage:
        ShowPage(answer_title, 0);
        WriteText(kLabPrompt);
        WriteText(line);
        NewLine();
        break;
      case DesignAnswer::kLines:
        StartAnswer(answer_title, line);
        break;
    }
    RunDesignCommand(word, argument);
    return true;
  }
  if (!command) {
    constexpr std::size_t kShown = 20;
    answer_title = Text().LabTitle;
    StartAnswer(answer_title, line);
    WriteText(Text().LabUnknownCommand);
    WriteText(word.substr(0, kShown));
    if (word.size() > kShown) WriteText("...");
    WriteLine(Text().LabUnknownCommandEnd);
    return true;
  }
  answer_title = TitleOf(command->Kind);
  if (argument.empty()) {
    switch (command->Kind) {
      case Command::kEnd:
        return false;
      case Command::kHelp:
        ShowHelp();
        return true;
      case Command::kList:
        answer_title = Text().ListTitle;
        if (DesignChosen()) {
          DesignList();
        } else {
          PrintTable(table, ListingWaits{0, false});
        }
        NewLine();
        return true;
      default:
        break;
    }
  }
  // The drawing and the worked hash are the program's table's; once the
  // names are in a design of the workbench they would show an empty table.
  if (DesignChosen() && (command->Kind == Command::kDraw || command->Kind == Command::kHash)) {
    StartAnswer(answer_title, line);
    WriteLine(DesignText().ProgramDesignOnly);
    return true;
  }
  if (command->Kind == Command::kDraw && argument.empty()) {
    StartAnswer(answer_title, line, kBucketCount + 3);
    DrawTable();
    return true;
  }
  if (command->Kind == Command::kHash) {
    StartAnswer(answer_title, line, static_cast<int>(argument.size()) + 4);
    if (NameIsGood(argument)) ShowHash(MakeName(argument));
    return true;
  }
  if (uint32_t seed = 0;
      command->Kind == Command::kQuiz &&
      (argument.empty() ? (seed = LabSeed(), true) : ParseSeed(argument, seed))) {
    LabQuiz(seed);
    return true;
  }
  StartAnswer(answer_title, line);
  switch (command->Kind) {
    case Command::kInsert:
      if (NameIsGood(argument) && RoomFor(1)) Insert(MakeName(argument));
      break;
    case Command::kSearch:
      if (NameIsGood(argument)) {
        ProbeAndCount(DesignChosen() ? DesignSearch : SearchProbe, MakeName(argument), searches,
                      Text().LabSearched);
      }
      break;
    case Command::kDelete:
      if (NameIsGood(argument)) {
        ProbeAndCount(DesignChosen() ? DesignDelete : DeleteProbe, MakeName(argument), deletions,
                      Text().LabDeleted);
      }
      break;
    case Command::kGenerate:
      if (int count = 0; ParseCount(argument, count)) {
        for (int i = 0; i < count; ++i) Insert(MakeRandomName());
      }
      break;
    case Command::kQuiz:
      WriteLine(Text().LabSeedRange);
      break;
    case Command::kEmpty:
      if (argument.empty()) {
        EmptyTable();
        break;
      }
      [[fallthrough]];
    default:
      WriteText(Text().LabNothingAfter);
      WriteText(std::string_view(&WordsOf(*command).Letter, 1));
      WriteLine(Text().LabNothingAfterEnd);
      break;
  }
  return true;
}

}  // namespace

void RunLab(const CommandLines& next_line) {
  LabPages pages;
  StartDesignSession();
  lines = &next_line;
  ReleaseTable();
  searches = {};
  deletions = {};
  RandomSeed = 0;
  typed.clear();
  answering = false;
  answer_title = Text().LabTitle;
  ShowHelp();
  for (;;) {
    std::string line = std::move(typed);
    typed.clear();
    if (!next_line(kLabPrompt, line)) break;
    NewLine();
    answering = true;
    MarkLines(LineKind::kAnswer);
    bool more = Execute(line);
    MarkLines(LineKind::kUnsaid);
    answering = false;
    if (!more) break;
  }
  EndDesignSession();
}

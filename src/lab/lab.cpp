#include "lab/lab.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/console.h"
#include "console/cp852.h"
#include "console/field.h"
#include "console/keys.h"
#include "console/pages.h"
#include "lines/command_words.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "narrator/narrator.h"
#include "quiz/fault_exercise.h"
#include "quiz/quiz.h"
#include "table/hash_table.h"
#include "texts/design_texts.h"
#include "texts/fault_texts.h"
#include "texts/texts.h"
#include "workbench/design_lab.h"

namespace {

// The help and the answers name these numbers in their texts.
static_assert(kNameCapacity == 40 && kMostGenerated == 100 && kLabCapacity == 1000);

// How the key decoder and the script reader give a letter CP852 lacks.
constexpr char kLackingLetter = '?';

// The drawing's mark, one for each name (or more names, in a long chain);
// the longest bar, in marks.
constexpr std::string_view kDrawMark = Cp852Text<"█">;
constexpr int kLongestBar = 60;

// The separators of the listing and the traces, which no name may hold.
constexpr std::string_view kSeparators = "/,";

// The totals of a session's probes, per kind.
struct ProbeTotals {
  int32_t Probes = 0;
  int32_t Successes = 0;
  int32_t Comparisons = 0;
};

void WriteBits(uint8_t byte) {
  for (int bit = 7; bit >= 0; --bit) {
    WriteChar((byte >> bit) & 1 ? '1' : '0');
    if (bit == 4) WriteChar(' ');
  }
}

void WriteByte(uint8_t byte) {
  WriteText("  ");
  WriteText(HexDigits(byte));
  WriteInt(byte, 5);
  WriteText("  ");
  WriteBits(byte);
}

// What may follow a command's word.
enum class Argument {
  kNothing,   // the command alone; anything after it is answered
  kAny,       // the handler judges it (a name, a count, a seed)
};

class LabSession;
using Handler = bool (LabSession::*)(std::string_view line, std::string_view argument);

// One lab command: its words in the texts (its letter or its word names
// it), the title of a page its answer turns, what may follow it, and what
// carries it out. ProgramTableOnly: it shows the program's table, which a
// design of the workbench has replaced.
struct LabCommand {
  CommandWord TextTable::*Words;
  std::string_view (*Title)();
  Argument Takes;
  bool ProgramTableOnly;
  Handler Carry;
};

std::string_view LabTitle() {
  return Text().LabTitle;
}
std::string_view InsertTitle() {
  return Text().InsertTitle;
}
std::string_view SearchTitle() {
  return Text().Search.Title;
}
std::string_view DeleteTitle() {
  return Text().Delete.Title;
}

// The lab's pages. Inside a command the run's page rules hold; on top of them,
// while a command answers, its text stays on rows 1 to 24: a write that would
// put a character on the bottom row, or scroll the screen, first waits and
// turns the page. So nothing scrolls away that was not on the screen at a
// wait (the prompt's keys are waits too), and the bottom row is free for the
// sign of a wait. A key that turns a page is not lost: a letter, a digit or a
// sign, and a blank after one, starts the next command line. A quiz keeps
// pages of its own.
class LabSession final : public PageKeeper {
 public:
  // `table` outlives the session: the display beside the console may go on
  // showing it after the session's last screen.
  LabSession(const CommandLines& lines, HashTable& table, PredictPlan predict)
      : lines_(lines), table_(table), design_(CurrentDesignPicture()), predictor_(lines) {
    predictor_.SetPlan(predict);
    design_.SetInserter({[this](NameString name) { InsertQuietly(name); },
                         [this] { return kLabCapacity - NamesInTable(); }});
    previous_keeper_ = KeepPages(this);
    ReleaseChains(table_);
  }
  ~LabSession() { KeepPages(previous_keeper_); }
  LabSession(const LabSession&) = delete;
  LabSession& operator=(const LabSession&) = delete;

  void Run();

  void BeforeWrite(int blanks, std::string_view text) override;
  void WaitForPage() override;

  bool End(std::string_view line, std::string_view argument);
  bool Help(std::string_view line, std::string_view argument);
  bool List(std::string_view line, std::string_view argument);
  bool Insert(std::string_view line, std::string_view argument);
  bool Search(std::string_view line, std::string_view argument);
  bool Delete(std::string_view line, std::string_view argument);
  bool Generate(std::string_view line, std::string_view argument);
  bool Empty(std::string_view line, std::string_view argument);
  bool Hash(std::string_view line, std::string_view argument);
  bool Draw(std::string_view line, std::string_view argument);
  bool Quiz(std::string_view line, std::string_view argument);
  bool FindTheFault(std::string_view line, std::string_view argument);
  bool Predict(std::string_view line, std::string_view argument);

 private:
  bool Execute(std::string_view line);
  void StartAnswer(std::string_view title, std::string_view line, int rows = 1);
  bool KeptForTheLine(uint8_t key) const;
  int NamesInTable() const;
  bool NameIsGood(std::string_view name);
  bool RoomFor(int names);
  bool ParseCount(std::string_view text, int& count);
  void InsertOne(NameString name);
  void InsertQuietly(NameString name);
  void ProbeAndCount(bool deletion, NameString key);
  void ShowHelp();
  void ShowHash(NameString name);
  void DrawTable();
  void EmptyTable();

  const CommandLines& lines_;
  HashTable& table_;
  DesignSession design_;
  Predictor predictor_;
  ProbeTotals searches_;
  ProbeTotals deletions_;
  PageKeeper* previous_keeper_ = nullptr;
  std::string_view answer_title_;  // for a page turned inside an answer
  bool answering_ = false;
  bool waiting_ = false;   // at a page wait: its own writes are not held back
  bool quizzing_ = false;  // a quiz keeps its own pages
  std::string typed_;      // the keys kept from page waits, in CP852
};

constexpr LabCommand kCommands[] = {
    {&TextTable::LabInsert, InsertTitle, Argument::kAny, false, &LabSession::Insert},
    {&TextTable::LabSearch, SearchTitle, Argument::kAny, false, &LabSession::Search},
    {&TextTable::LabDelete, DeleteTitle, Argument::kAny, false, &LabSession::Delete},
    {&TextTable::LabList, LabTitle, Argument::kNothing, false, &LabSession::List},
    {&TextTable::LabGenerate, InsertTitle, Argument::kAny, false, &LabSession::Generate},
    {&TextTable::LabEmpty, LabTitle, Argument::kNothing, false, &LabSession::Empty},
    {&TextTable::LabHash, LabTitle, Argument::kAny, true, &LabSession::Hash},
    {&TextTable::LabDraw, LabTitle, Argument::kNothing, true, &LabSession::Draw},
    {&TextTable::LabQuiz, LabTitle, Argument::kAny, false, &LabSession::Quiz},
    {&TextTable::LabPredict, LabTitle, Argument::kAny, false, &LabSession::Predict},
    {&TextTable::LabHelp, LabTitle, Argument::kNothing, false, &LabSession::Help},
    {&TextTable::LabEnd, LabTitle, Argument::kNothing, false, &LabSession::End},
};

const LabCommand* FindCommand(std::string_view typed) {
  for (const LabCommand& command : kCommands) {
    const CommandWord& words = Text().*command.Words;
    if (SameCommandWord(typed, std::string_view(&words.Letter, 1)) ||
        SameCommandWord(typed, words.Word)) {
      return &command;
    }
  }
  return nullptr;
}

bool LabSession::KeptForTheLine(uint8_t key) const {
  constexpr uint8_t kBackspaceKey = 0x7F;
  if (typed_.size() >= static_cast<std::size_t>(kLabLineLength)) return false;
  if (key == ' ') return !typed_.empty();
  return key > ' ' && key != kBackspaceKey;
}

void LabSession::WaitForPage() {
  if (quizzing_) {
    WaitKey();
    return;
  }
  waiting_ = true;
  if (WaitsAreSeen()) {
    while (CursorRow() < kScreenRows) NewLine();
    if (ConsoleScreen().Column() > 0) WriteText("\r");
    WriteText(Text().LabPageWaitSign);
  }
  uint8_t key = GetKey();
  if (key == kExtendedKey) {
    GetKey();  // its scan code
  } else if (KeptForTheLine(key)) {
    typed_ += static_cast<char>(key);
  }
  waiting_ = false;
}

void LabSession::BeforeWrite(int blanks, std::string_view text) {
  if (!answering_ || waiting_ || quizzing_) return;
  const Screen& now = ConsoleScreen();
  Screen after = now;
  for (; blanks > 0; --blanks) after.Put(' ');
  after.Write(text);
  constexpr int kBottom = kScreenRows - 1;
  if (after.Scrolls() == now.Scrolls() && after.RowBytes(kBottom) == now.RowBytes(kBottom)) return;
  ShowPage(answer_title_, -1);
}

// A command's answer starts a new page, without a key wait, where a trace
// would, or where an answer of `rows` rows that a fresh page holds whole
// would not fit: the Enter that ended the line was the key. The line is
// written again at the top, above its answer.
void LabSession::StartAnswer(std::string_view title, std::string_view line, int rows) {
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

// The prompt follows on row 18, so that a first answer of a few rows still
// shares the page with the help.
void LabSession::ShowHelp() {
  ShowPage(Text().LabTitle, 0);
  for (std::string_view line : Text().LabHelpPage) WriteLine(line);
}

int LabSession::NamesInTable() const {
  if (design_.Chosen()) return design_.Names();
  int names = 0;
  for (const Bucket& bucket : table_) names += bucket.Count;
  return names;
}

// Checks a name given to f, k or t; false, with a one-line answer, when it
// cannot be one.
bool LabSession::NameIsGood(std::string_view name) {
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

bool LabSession::RoomFor(int names) {
  if (NamesInTable() + names <= kLabCapacity) return true;
  WriteLine(Text().LabTableFull);
  return false;
}

// The hash worked out as HashName works it: a heading and its rule, one row
// per byte (the letter, its CP852 byte in hex, decimal and bits, then the XOR
// so far the same three ways) and the bucket.
void LabSession::ShowHash(NameString name) {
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
  WriteInt(TellHash(table_, name));
  WriteLine(text.LabHashBucketEnd);
}

// The table as a row per bucket (its number, its length and a bar of marks),
// then the names, the empty buckets and the load factor.
void LabSession::DrawTable() {
  const TextTable& text = Text();
  int longest = 0;
  int empty = 0;
  for (const Bucket& bucket : table_) {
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
    WriteInt(table_[b].Count, 6);
    if (table_[b].Count > 0) WriteChar(' ');
    for (int marks = (table_[b].Count + per_mark - 1) / per_mark; marks > 0; --marks) {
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

// The program's table's operations, the design workbench kept in step, or
// the chosen design's.
void LabSession::InsertOne(NameString name) {
  if (design_.Chosen()) {
    predictor_.BeforeDesignInsert(design_.Bench(), name);
    const design::Trace trace = design_.Insert(name);
    // A design that looks first and found the name did a search, step by step.
    design_.NoteOperation(trace.Result == design::Outcome::kFound ? design::Operation::kSearch
                                                                  : design::Operation::kInsert,
                          name, trace);
    design_.TwinInsert(name, static_cast<int>(trace.Visited.size()));
    return;
  }
  predictor_.BeforeInsert(table_, name);
  // The chain it goes behind, as its insertion's trace holds it.
  design::Trace trace;
  trace.Home = HashName(name);
  for (const NameNode* node = table_[trace.Home].Head; node != nullptr; node = node->Next) {
    trace.Visited.push_back({trace.Home, design::SlotState::kName, node->Name});
  }
  trace.Result = design::Outcome::kInserted;
  trace.Slot = trace.Home;
  TellInsert(table_, name);
  design_.NoteInserted(name);
  design_.NoteOperation(design::Operation::kInsert, name, trace);
  design_.TwinInsert(name, static_cast<int>(trace.Visited.size()));
}

// As InsertOne, for one of many names put in at once: nothing narrated and
// nothing predicted, the table's listener and the chosen design's picture
// told, the workbench's copy and the twin kept in step.
void LabSession::InsertQuietly(NameString name) {
  if (!design_.Chosen()) {
    TellInsertQuietly(table_, name);
    design_.NoteInserted(name);
  }
  design_.InsertQuietly(name);
}

// The probe's trace, then its outcome and the totals of its kind so far.
void LabSession::ProbeAndCount(bool deletion, NameString key) {
  const TextTable& text = Text();
  const LabProbeTexts& texts = deletion ? text.LabDeleted : text.LabSearched;
  ProbeTotals& totals = deletion ? deletions_ : searches_;
  bool found = false;
  int comparisons = 0;
  const design::Operation operation = deletion ? design::Operation::kDelete
                                              : design::Operation::kSearch;
  if (design_.Chosen()) {
    predictor_.BeforeDesignProbe(design_.Bench(), key, deletion);
    design::Trace trace = design_.Probe(deletion ? text.Delete : text.Search, key);
    design_.NoteOperation(operation, key, trace);
    found = trace.Result == design::Outcome::kFound || trace.Result == design::Outcome::kDeleted;
    comparisons = trace.Comparisons;
  } else {
    if (deletion) {
      predictor_.BeforeDelete(table_, key);
    } else {
      predictor_.BeforeSearch(table_, key);
    }
    // The walk as it goes, before a deletion changes the chain.
    design::Trace walk = SearchName(table_, key);
    if (deletion && walk.Result == design::Outcome::kFound) walk.Result = design::Outcome::kDeleted;
    design_.NoteOperation(operation, key, walk);
    ComparisonCount = 0;
    if (deletion) {
      TellDelete(table_, key, found);
      if (found) design_.NoteDeleted(key);
    } else {
      TellSearch(table_, key, found);
    }
    comparisons = ComparisonCount;
  }
  ++totals.Probes;
  if (found) ++totals.Successes;
  totals.Comparisons += comparisons;
  WriteText(found ? texts.Found : text.LabNotFound);
  WriteInt(comparisons);
  NewLine();
  WriteText(text.LabSoFar);
  WriteInt(totals.Probes);
  WriteText(texts.Kind.For(totals.Probes));
  WriteInt(totals.Successes);
  WriteText(text.LabSuccessful);
  WriteInt(totals.Comparisons);
  WriteText(text.LabComparisons.For(totals.Comparisons));
  NewLine();
  design_.TwinProbe(deletion ? text.Delete : text.Search, key, comparisons);
}

// `g N`: N from 1 to kMostGenerated, and no more than the table still has
// room for.
bool LabSession::ParseCount(std::string_view text, int& count) {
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
void LabSession::EmptyTable() {
  int names = NamesInTable();
  ReleaseChains(table_);
  TellCleared(table_);
  design_.NoteEmptied();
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

bool LabSession::End(std::string_view, std::string_view) {
  return false;
}

bool LabSession::Help(std::string_view, std::string_view) {
  ShowHelp();
  return true;
}

bool LabSession::List(std::string_view, std::string_view) {
  answer_title_ = Text().ListTitle;
  if (design_.Chosen()) {
    design_.List();
  } else {
    PrintTable(table_, ListingWaits{0, false});
  }
  NewLine();
  return true;
}

bool LabSession::Insert(std::string_view line, std::string_view argument) {
  StartAnswer(answer_title_, line);
  if (NameIsGood(argument) && RoomFor(1)) InsertOne(MakeName(argument));
  return true;
}

bool LabSession::Search(std::string_view line, std::string_view argument) {
  StartAnswer(answer_title_, line);
  if (NameIsGood(argument)) ProbeAndCount(false, MakeName(argument));
  return true;
}

bool LabSession::Delete(std::string_view line, std::string_view argument) {
  StartAnswer(answer_title_, line);
  if (NameIsGood(argument)) ProbeAndCount(true, MakeName(argument));
  return true;
}

bool LabSession::Generate(std::string_view line, std::string_view argument) {
  StartAnswer(answer_title_, line);
  if (int count = 0; ParseCount(argument, count)) {
    for (int i = 0; i < count; ++i) InsertOne(MakeRandomName());
  }
  return true;
}

bool LabSession::Empty(std::string_view line, std::string_view) {
  StartAnswer(answer_title_, line);
  EmptyTable();
  return true;
}

bool LabSession::Hash(std::string_view line, std::string_view argument) {
  StartAnswer(answer_title_, line, static_cast<int>(argument.size()) + 4);
  if (NameIsGood(argument)) ShowHash(MakeName(argument));
  return true;
}

bool LabSession::Draw(std::string_view line, std::string_view) {
  StartAnswer(answer_title_, line, kBucketCount + 3);
  DrawTable();
  return true;
}

// A quiz inside the lab keeps its own pages, and leaves the lab's table and
// random source as it found them (after the draw of its seed, if it drew):
// it borrows the random source and gives it back.
bool LabSession::Quiz(std::string_view line, std::string_view argument) {
  const std::string_view word = argument.substr(0, argument.find(' '));
  if (SameCommandWord(word, FaultText().LabWord)) {
    return FindTheFault(line, TrimBlanks(argument.substr(word.size())));
  }
  uint32_t seed = 0;
  if (argument.empty()) {
    seed = LabSeed();
  } else if (!ParseSeed(argument, seed)) {
    StartAnswer(answer_title_, line);
    WriteLine(Text().LabSeedRange);
    return true;
  }
  const uint32_t kept = RandomSeed;
  quizzing_ = true;
  RunQuiz(lines_, seed, Text().LabQuizAgain);
  quizzing_ = false;
  RandomSeed = kept;
  NewLine();
  return true;
}

// z hiba (z fault): an exercise of finding the fault, the one given or one
// drawn from the lab's random source (one draw, as a quiz's seed); like a
// quiz it keeps its own pages and leaves the table as it found it.
bool LabSession::FindTheFault(std::string_view line, std::string_view argument) {
  int exercise = 0;
  if (argument.empty()) {
    exercise = RandomInt(static_cast<uint16_t>(kFaultExercises)) + 1;
  } else if (!ParseExercise(argument, exercise)) {
    StartAnswer(answer_title_, line);
    WriteLine(FaultText().LabRange);
    return true;
  }
  quizzing_ = true;
  RunFaultExercise(lines_, exercise, FaultText().LabAgain);
  quizzing_ = false;
  NewLine();
  return true;
}

// j (a): predicting on or off, every N-th operation, or the summary (?).
bool LabSession::Predict(std::string_view line, std::string_view argument) {
  const TextTable& text = Text();
  StartAnswer(answer_title_, line);
  if (argument == "?") {
    predictor_.WriteSummary();
    return true;
  }
  PredictPlan plan{!predictor_.Plan().On, 0};
  if (!argument.empty()) {
    uint64_t every = 0;
    if (!ParseDigits(argument, 3, every) || every < 1 || every > kMostPredictEvery) {
      WriteLine(text.PredictRange);
      return true;
    }
    plan = {true, static_cast<int>(every)};
  }
  predictor_.SetPlan(plan);
  if (!plan.On) {
    WriteLine(text.PredictOff);
  } else if (plan.Every == 0) {
    WriteLine(text.PredictUntilSure);
  } else {
    WriteText(text.PredictEvery);
    WriteInt(plan.Every);
    WriteLine(text.PredictEveryEnd);
  }
  return true;
}

// Carries out one command line; false once the session is to end.
bool LabSession::Execute(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty()) return true;
  std::size_t blank = text.find(' ');
  std::string_view word = text.substr(0, blank);
  std::string_view argument =
      blank == std::string_view::npos ? std::string_view() : TrimBlanks(text.substr(blank));
  const LabCommand* command = FindCommand(word);
  if (!command && DesignSession::IsCommand(word)) {
    answer_title_ = Text().LabTitle;
    switch (DesignSession::AnswerOf(word, argument)) {
      case DesignAnswer::kHelpPage:
        ShowPage(answer_title_, 0);
        break;
      case DesignAnswer::kPage:
        ShowPage(answer_title_, 0);
        WriteText(kLabPrompt);
        WriteText(line);
        NewLine();
        break;
      case DesignAnswer::kLines:
        StartAnswer(answer_title_, line);
        break;
    }
    design_.Run(word, argument);
    return true;
  }
  if (!command) {
    constexpr std::size_t kShown = 20;
    answer_title_ = Text().LabTitle;
    StartAnswer(answer_title_, line);
    WriteText(Text().LabUnknownCommand);
    WriteText(word.substr(0, kShown));
    if (word.size() > kShown) WriteText("...");
    WriteLine(Text().LabUnknownCommandEnd);
    return true;
  }
  answer_title_ = command->Title();
  // The drawing and the worked hash are the program's table's; once the
  // names are in a design of the workbench they would show an empty table.
  if (command->ProgramTableOnly && design_.Chosen()) {
    StartAnswer(answer_title_, line);
    WriteLine(DesignText().ProgramDesignOnly);
    return true;
  }
  if (command->Takes == Argument::kNothing && !argument.empty()) {
    StartAnswer(answer_title_, line);
    WriteText(Text().LabNothingAfter);
    WriteText(std::string_view(&(Text().*command->Words).Letter, 1));
    WriteLine(Text().LabNothingAfterEnd);
    return true;
  }
  return (this->*command->Carry)(line, argument);
}

void LabSession::Run() {
  RandomSeed = 0;
  answer_title_ = Text().LabTitle;
  TellCleared(table_);
  ShowHelp();
  for (;;) {
    std::string line = std::move(typed_);
    typed_.clear();
    if (!lines_(kLabPrompt, line)) break;
    NewLine();
    answering_ = true;
    MarkLines(LineKind::kAnswer);
    bool more = Execute(line);
    MarkLines(LineKind::kUnsaid);
    answering_ = false;
    if (!more) break;
  }
  // The session's predictions, once it has made any, in its last answer.
  if (predictor_.Asked()) {
    answering_ = true;
    answer_title_ = Text().LabTitle;
    predictor_.WriteSummary();
    answering_ = false;
  }
}

}  // namespace

std::vector<CommandWord TextTable::*> LabCommandWords() {
  std::vector<CommandWord TextTable::*> words;
  for (const LabCommand& command : kCommands) words.push_back(command.Words);
  return words;
}

void RunLab(const CommandLines& next_line, PredictPlan predict) {
  static HashTable table{};
  LabSession session(next_line, table, predict);
  session.Run();
}

#include "lab/lab.h"

#include <cstdint>
#include <utility>

#include "console/console.h"
#include "console/cp852.h"
#include "console/keys.h"
#include "console/pages.h"
#include "lab/design_lab.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "table/hash_table.h"

namespace {

constexpr std::string_view kLabTitle = Cp852Text<"Táblázat -- labor\r\n">;

// The help and the answers name these numbers in their texts.
static_assert(kNameCapacity == 40 && kMostGenerated == 100 && kLabCapacity == 1000);

// How the key decoder and the script reader give a letter CP852 lacks.
constexpr char kLackingLetter = '?';

enum class Command { kInsert, kSearch, kDelete, kList, kGenerate, kEmpty, kHelp, kEnd };

struct CommandWord {
  char Letter;
  std::string_view Word;
  Command Kind;
};

constexpr CommandWord kCommands[] = {
    {'f', Cp852Text<"fölvesz">, Command::kInsert},   {'k', "keres", Command::kSearch},
    {'t', Cp852Text<"töröl">, Command::kDelete},     {'l', Cp852Text<"listáz">, Command::kList},
    {'g', Cp852Text<"generál">, Command::kGenerate}, {'u', Cp852Text<"ürít">, Command::kEmpty},
    {'s', Cp852Text<"súgó">, Command::kHelp},        {'v', Cp852Text<"vége">, Command::kEnd},
};

constexpr std::string_view kHelp[] = {
    Cp852Text<" Parancsok, egy betűvel vagy kiírva:">,
    Cp852Text<"   f NÉV   fölvesz NÉV   a név fölvétele a táblába">,
    Cp852Text<"   k NÉV   keres NÉV     a név keresése">,
    Cp852Text<"   t NÉV   töröl NÉV     a név törlése">,
    Cp852Text<"   l       listáz        a tábla kiírása a statisztikával">,
    Cp852Text<"   g N     generál N     N véletlen név fölvétele (1 és 100 között)">,
    Cp852Text<"   u       ürít          a tábla kiürítése">,
    Cp852Text<"   s       súgó          ez a lap">,
    Cp852Text<"   v       vége          a labor vége">,
    "",
    Cp852Text<" A név legfeljebb 40 betű. A hibás parancs nem változtat semmit.">,
    Cp852Text<" Szerkesztés: Backspace, Del, bal és jobb nyíl, Home, End; Esc törli a sort.">,
    Cp852Text<" A fel és a le nyíl a korábbi parancsokat hozza vissza.">,
    Cp852Text<" Teli lap után egy billentyű lapoz; Ctrl-C azonnal kilép.">,
};

// On the bottom row while a page waits for its key.
constexpr std::string_view kPageWaitSign = Cp852Text<"-- Tovább: egy billentyű --">;
// The answers to a name that holds a separator of the listing or the traces,
// and to a `g N` that asks for more names than still fit (the number between
// the two texts).
constexpr std::string_view kSeparatorInName =
    Cp852Text<" A név nem tartalmazhat / vagy , jelet: ezek választják el a neveket.">;
constexpr std::string_view kSeparators = "/,";
constexpr std::string_view kRoomLeft = Cp852Text<" Már csak ">;
constexpr std::string_view kRoomLeftEnd = Cp852Text<" név fér a táblába.">;

// The session: the table and the totals of its probes, per kind.
struct ProbeTotals {
  int32_t Probes;
  int32_t Successes;
  int32_t Comparisons;
};

HashTable table;
ProbeTotals searches;
ProbeTotals deletions;

// CP852 letters as a command word is matched: lower case, accents off, so
// "FÖLVESZ", "folvesz" and "f" all name fölvesz.
char Fold(char c) {
  constexpr struct {
    std::string_view Accented;
    char Plain;
  } kFolds[] = {{Cp852Text<"áÁ">, 'a'},
                {Cp852Text<"éÉ">, 'e'},
                {Cp852Text<"íÍ">, 'i'},
                {Cp852Text<"óÓöÖőŐ">, 'o'},
                {Cp852Text<"úÚüÜűŰ">, 'u'}};
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  for (const auto& fold : kFolds) {
    if (fold.Accented.find(c) != std::string_view::npos) return fold.Plain;
  }
  return c;
}

bool SameWord(std::string_view typed, std::string_view word) {
  if (typed.size() != word.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (Fold(typed[i]) != Fold(word[i])) return false;
  }
  return true;
}

const CommandWord* FindCommand(std::string_view typed) {
  for (const CommandWord& command : kCommands) {
    if (SameWord(typed, std::string_view(&command.Letter, 1)) || SameWord(typed, command.Word)) {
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
std::string_view answer_title = kLabTitle;  // for a page turned inside an answer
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
  WriteText(kPageWaitSign);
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
// would: the Enter that ended the line was the key. The line is written
// again at the top, above its answer.
void StartAnswer(std::string_view title, std::string_view line) {
  if (CursorRow() < kTracePageRow) return;
  ShowPage(title, 0);
  WriteText(kLabPrompt);
  WriteText(line);
  NewLine();
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

void ShowHelp() {
  ShowPage(kLabTitle, 0);
  for (std::string_view line : kHelp) WriteLine(line);
  NewLine();
}

// Checks a name given to f, k or t; false, with a one-line answer, when it
// cannot be one.
bool NameIsGood(std::string_view name) {
  if (name.empty()) {
    WriteLine(Cp852Text<" Hiányzik a név (például: f Kiss Anna).">);
    return false;
  }
  if (name.find(kLackingLetter) != std::string_view::npos) {
    WriteLine(Cp852Text<" A névben olyan betű van (?), amely a 852-es kódlapon nincs meg.">);
    return false;
  }
  if (name.find_first_of(kSeparators) != std::string_view::npos) {
    WriteLine(kSeparatorInName);
    return false;
  }
  if (name.size() > static_cast<std::size_t>(kNameCapacity)) {
    WriteText(Cp852Text<" Túl hosszú a név: ">);
    WriteInt(static_cast<int32_t>(name.size()));
    WriteText(Cp852Text<" betű; legfeljebb 40 lehet.">);
    NewLine();
    return false;
  }
  return true;
}

bool RoomFor(int names) {
  if (NamesInTable() + names <= kLabCapacity) return true;
  WriteLine(Cp852Text<" Megtelt a tábla: legfeljebb 1000 név fér bele (u: ürít).">);
  return false;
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
void ProbeAndCount(Probe probe, NameString key, ProbeTotals& totals, std::string_view success,
                   std::string_view kind) {
  bool found = false;
  ComparisonCount = 0;
  probe(table, key, found);
  ++totals.Probes;
  if (found) ++totals.Successes;
  totals.Comparisons += ComparisonCount;
  WriteText(found ? success : Cp852Text<" Nincs meg; kulcshasonlítások száma:">);
  WriteInt(ComparisonCount);
  NewLine();
  WriteText(" Eddig: ");
  WriteInt(totals.Probes);
  WriteText(kind);
  WriteInt(totals.Successes);
  WriteText(" sikeres, ");
  WriteInt(totals.Comparisons);
  WriteText(Cp852Text<" kulcshasonlítás">);
  NewLine();
}

// `g N`: N from 1 to kMostGenerated, and no more than the table still has
// room for.
bool ParseCount(std::string_view text, int& count) {
  int room = kLabCapacity - NamesInTable();
  if (room == 0) return RoomFor(1);
  count = 0;
  bool digits = !text.empty() && text.size() <= 3;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
  }
  if (digits) {
    for (char c : text) count = count * 10 + (c - '0');
  }
  if (!digits || count < 1 || count > kMostGenerated) {
    WriteLine(Cp852Text<" A g után egy szám álljon 1 és 100 között.">);
    return false;
  }
  if (count > room) {
    WriteText(kRoomLeft);
    WriteInt(room);
    WriteLine(kRoomLeftEnd);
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
  WriteText(Cp852Text<" Kiürítettem a táblát (">);
  WriteInt(names);
  WriteText(Cp852Text<" név volt benne).">);
  NewLine();
}

std::string_view TitleOf(Command kind) {
  switch (kind) {
    case Command::kInsert:
    case Command::kGenerate:
      return kInsertTitle;
    case Command::kSearch:
      return kSearchTitle;
    case Command::kDelete:
      return kDeleteTitle;
    default:
      return kLabTitle;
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
  const CommandWord* command = FindCommand(word);
  if (!command && IsDesignCommand(word)) {
    answer_title = kLabTitle;
    switch (DesignAnswerOf(word, argument)) {
      case DesignAnswer::kHelpPage:
        ShowPage(kLabTitle, 0);
        break;
      case DesignAnswer::kPage:
        ShowPage(kLabTitle, 0);
        WriteText(kLabPrompt);
        WriteText(line);
        NewLine();
        break;
      case DesignAnswer::kLines:
        StartAnswer(kLabTitle, line);
        break;
    }
    RunDesignCommand(word, argument);
    return true;
  }
  if (!command) {
    constexpr std::size_t kShown = 20;
    answer_title = kLabTitle;
    StartAnswer(kLabTitle, line);
    WriteText(" Ismeretlen parancs: \"");
    WriteText(word.substr(0, kShown));
    WriteText(word.size() > kShown ? "...\"" : "\"");
    WriteLine(Cp852Text<". A parancsokat az s (súgó) sorolja föl.">);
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
        answer_title = kListTitle;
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
  StartAnswer(answer_title, line);
  switch (command->Kind) {
    case Command::kInsert:
      if (NameIsGood(argument) && RoomFor(1)) Insert(MakeName(argument));
      break;
    case Command::kSearch:
      if (NameIsGood(argument)) {
        ProbeAndCount(DesignChosen() ? DesignSearch : SearchProbe, MakeName(argument), searches,
                      Cp852Text<" Megvan; kulcshasonlítások száma:">, Cp852Text<" keresés, ">);
      }
      break;
    case Command::kDelete:
      if (NameIsGood(argument)) {
        ProbeAndCount(DesignChosen() ? DesignDelete : DeleteProbe, MakeName(argument), deletions,
                      Cp852Text<" Töröltem; kulcshasonlítások száma:">, Cp852Text<" törlés, ">);
      }
      break;
    case Command::kGenerate:
      if (int count = 0; ParseCount(argument, count)) {
        for (int i = 0; i < count; ++i) Insert(MakeRandomName());
      }
      break;
    case Command::kEmpty:
      if (argument.empty()) {
        EmptyTable();
        break;
      }
      [[fallthrough]];
    default:
      WriteText(" A(z) ");
      WriteText(std::string_view(&command->Letter, 1));
      WriteLine(Cp852Text<" parancs után nem állhat semmi.">);
      break;
  }
  return true;
}

}  // namespace

void RunLab(const CommandLines& next_line) {
  LabPages pages;
  StartDesignSession();
  ReleaseTable();
  searches = {};
  deletions = {};
  RandomSeed = 0;
  typed.clear();
  answering = false;
  ShowHelp();
  for (;;) {
    std::string line = std::move(typed);
    typed.clear();
    if (!next_line(kLabPrompt, line)) return;
    NewLine();
    answering = true;
    bool more = Execute(line);
    answering = false;
    if (!more) return;
  }
}

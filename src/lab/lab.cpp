#include "lab/lab.h"

#include <cstdint>

#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "table/hash_table.h"
#include "texts/texts.h"

namespace {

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
  int names = 0;
  for (const Bucket& bucket : table) names += bucket.Count;
  return names;
}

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
  ShowPage(Text().LabTitle, 0);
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

// `g N`: N from 1 up to what the table still has room for, at most
// kMostGenerated.
bool ParseCount(std::string_view text, int& count) {
  int most = kLabCapacity - NamesInTable();
  if (most > kMostGenerated) most = kMostGenerated;
  if (most == 0) return RoomFor(1);
  count = 0;
  bool digits = !text.empty() && text.size() <= 3;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
  }
  if (digits) {
    for (char c : text) count = count * 10 + (c - '0');
  }
  if (digits && count >= 1 && count <= most) return true;
  WriteText(Cp852Text<" A g után egy szám álljon 1 és ">);
  WriteInt(most);
  WriteText(Cp852Text<" között.">);
  NewLine();
  return false;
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
  const CommandWord* command = FindCommand(word);
  Command kind = command ? command->Kind : Command::kHelp;
  if (command && kind == Command::kEnd && argument.empty()) return false;
  if (command && (kind == Command::kHelp || kind == Command::kList) && argument.empty()) {
    if (kind == Command::kHelp) {
      ShowHelp();
    } else {
      PrintTable(table, ListingWaits{0, false});
      NewLine();
    }
    return true;
  }
  StartAnswer(command ? TitleOf(kind) : Text().LabTitle, line);
  if (!command) {
    constexpr std::size_t kShown = 20;
    WriteText(" Ismeretlen parancs: \"");
    WriteText(word.substr(0, kShown));
    WriteText(word.size() > kShown ? "...\"" : "\"");
    WriteLine(Cp852Text<". A parancsokat az s (súgó) sorolja föl.">);
    return true;
  }
  switch (kind) {
    case Command::kInsert:
      if (NameIsGood(argument) && RoomFor(1)) InsertName(table, MakeName(argument));
      break;
    case Command::kSearch:
      if (NameIsGood(argument)) {
        ProbeAndCount(SearchProbe, MakeName(argument), searches,
                      Cp852Text<" Megvan; kulcshasonlítások száma:">, Cp852Text<" keresés, ">);
      }
      break;
    case Command::kDelete:
      if (NameIsGood(argument)) {
        ProbeAndCount(DeleteName, MakeName(argument), deletions,
                      Cp852Text<" Töröltem; kulcshasonlítások száma:">, Cp852Text<" törlés, ">);
      }
      break;
    case Command::kGenerate:
      if (int count = 0; ParseCount(argument, count)) {
        for (int i = 0; i < count; ++i) InsertName(table, MakeRandomName());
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
  ReleaseTable();
  searches = {};
  deletions = {};
  RandomSeed = 0;
  ShowHelp();
  for (;;) {
    std::string line;
    if (!next_line(kLabPrompt, line)) return;
    NewLine();
    if (!Execute(line)) return;
  }
}

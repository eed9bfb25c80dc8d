// The lab on a scripted console: its commands, its answers to bad input and
// its page rule, with the table's own narration.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "case_names.h"
#include "console/keys.h"
#include "console_fixture.h"
#include "lab/lab.h"
#include "lines/line_editor.h"
#include "picture/design_picture.h"
#include "screen_record_file.h"
#include "texts/languages.h"
#include "texts/texts.h"

namespace {

using Rows = std::vector<std::string>;

// Everything the session writes, as UTF-8 text with LF line ends and "\f"
// for a clear.
std::string written;

void Tap(std::string_view bytes) {
  written += bytes;
}

// Rows that left the screen, by a scroll or a clear, and were not on the
// screen at the key wait before.
struct LeavingRows {
  const ScriptedDevice* Device = nullptr;
  Screen Before;
  Rows Unseen;
};
LeavingRows leaving;

void TapLeavingRows(std::string_view bytes) {
  Tap(bytes);
  const Screen& now = ConsoleScreen();
  int gone =
      bytes == "\f" ? kScreenRows : static_cast<int>(now.Scrolls() - leaving.Before.Scrolls());
  const auto& waits = leaving.Device->Waits;
  for (int r = 0; r < gone && r < kScreenRows; ++r) {
    std::string row = leaving.Before.RowText(r);
    bool seen = row.empty();
    for (int w = 0; !seen && !waits.empty() && w < kScreenRows; ++w) {
      seen = waits.back().RowText(w) == row;
    }
    if (!seen) leaving.Unseen.push_back(Utf8(row));
  }
  leaving.Before = now;
}

class LabTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    written.clear();
    TapConsole(Tap);
  }
  void TearDown() override { TapConsole(nullptr); }
  static std::string Written() {
    std::string text;
    for (char c : Utf8(written)) {
      if (c != '\r') text += c;
    }
    return text;
  }
  // Runs a session on `lines` (UTF-8), each written after the prompt as a
  // script's line is; the session ends when they run out. `enter` adds a key
  // wait after each line, as its Enter at the keyboard.
  void Run(const std::vector<std::string>& lines, bool enter = false) {
    written.clear();
    std::deque<std::string> left(lines.begin(), lines.end());
    RunLab([&](std::string_view prompt, std::string& line) {
      if (left.empty()) return false;
      line = Cp852(left.front());
      left.pop_front();
      WriteText(prompt);
      WriteText(line);
      if (enter) GetKey();
      return true;
    });
  }
  // A session typed at the keyboard: `keys` as GetKey gives them.
  void RunTyped(const std::vector<int>& keys) {
    device_.Keys.assign(keys.begin(), keys.end());
    RunLab(TypedLines());
  }
  Rows Shown(int first, int last) const { return ScreenRows(ConsoleScreen(), first, last); }
};

const std::string kPageWaitSign = "-- Tovább: egy billentyű --";

std::vector<int> Keys(std::string_view text) {
  std::vector<int> keys;
  for (char c : Cp852(text)) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const Rows kInsertions = {
    "> f Kiss Anna",
    "Fölveszem \"Kiss Anna\"-t",
    "  a(z) 2. listába, ahol a következô 0 db elem van:",
    "  ->",
};

// The whole page is in the end-to-end test.
TEST_F(LabTest, OpensOnItsHelpPage) {
  Run({});
  EXPECT_EQ(Shown(1, 3), (Rows{"                              Táblázat -- labor", "",
                               " Parancsok, egy betűvel vagy kiírva:"}));
  EXPECT_EQ(CursorRow(), 18);
  EXPECT_TRUE(device_.Waits.empty());
}

// Three names in one chain: the search walks to the tail, the deletion
// unlinks the middle, and a second search misses past the shorter chain.
TEST_F(LabTest, NamesAreHashedChainedFoundAndDeletedWithTheRunsNarration) {
  Run({"f Kiss Anna", "f Tóth Gábor", "f Varga Péter", "k Varga Péter", "t Tóth Gábor",
       "k Tóth Gábor"});
  std::string text = Written();
  EXPECT_EQ(text.substr(text.find("\f", text.find("> f Tóth Gábor"))),
            "\f                         Táblázat -- táblába fölvétel\n"
            "\n"
            "> f Tóth Gábor\n"
            "Fölveszem \"Tóth Gábor\"-t\n"
            "  a(z) 2. listába, ahol a következô 1 db elem van:\n"
            "  ->Kiss Anna\n"
            "> f Varga Péter\n"
            "Fölveszem \"Varga Péter\"-t\n"
            "  a(z) 2. listába, ahol a következô 2 db elem van:\n"
            "  ->Kiss Anna/Tóth Gábor\n"
            "> k Varga Péter\n"
            "Keresem a(z) \"Varga Péter\", ami a(z)     2. indexü, ahol 3 elem van.\n"
            "  Mégpedig (a megtalálásig): Kiss Anna,Tóth Gábor,Varga Péter\n"
            " Megvan; kulcshasonlítások száma:4\n"
            " Eddig: 1 keresés, 1 sikeres, 4 kulcshasonlítás\n"
            "> t Tóth Gábor\n"
            "Törlöm a(z) \"Tóth Gábor\"-t, ami a(z)     2. indexü, ahol 3 elem van.\n"
            "  Mégpedig: Kiss Anna,Tóth Gábor\n"
            " Töröltem; kulcshasonlítások száma:3\n"
            " Eddig: 1 törlés, 1 sikeres, 3 kulcshasonlítás\n"
            "> k Tóth Gábor\n"
            "\f                         Táblázat -- keresés táblában\n"
            "\n"
            "> k Tóth Gábor\n"
            "Keresem a(z) \"Tóth Gábor\", ami a(z)     2. indexü, ahol 2 elem van.\n"
            "  Mégpedig (a megtalálásig): Kiss Anna,Varga Péter\n"
            " Nincs meg; kulcshasonlítások száma:3\n"
            " Eddig: 2 keresés, 1 sikeres, 7 kulcshasonlítás\n");
  // The pages started after the command lines, with no key wait.
  EXPECT_TRUE(device_.Waits.empty());
}

TEST_F(LabTest, AnInsertionGoesOnTheHelpPageAndTheNextAnswerOnANewPage) {
  Run({"f Kiss Anna"});
  EXPECT_EQ(Shown(18, 21), kInsertions);
  Run({"f Kiss Anna", "f Tóth Gábor"});
  EXPECT_EQ(Shown(1, 9), (Rows{
                             "                         Táblázat -- táblába fölvétel",
                             "",
                             "> f Tóth Gábor",
                             "Fölveszem \"Tóth Gábor\"-t",
                             "  a(z) 2. listába, ahol a következô 1 db elem van:",
                             "  ->Kiss Anna",
                             "",
                             "",
                             "",
                         }));
  EXPECT_EQ(CursorRow(), 7);
}

TEST_F(LabTest, AnEmptyBucketIsProbedWithoutAComparison) {
  Run({"t Nagy"});
  EXPECT_EQ(Shown(18, 23), (Rows{
                               "> t Nagy",
                               "Törlöm a(z) \"Nagy\"-t, ami a(z)     1. indexü, ahol 0 elem van.",
                               "",
                               " Nincs meg; kulcshasonlítások száma:0",
                               " Eddig: 1 törlés, 0 sikeres, 0 kulcshasonlítás",
                               "",
                           }));
}

// `g 100` on a fresh session makes the run's own 100 names: the listing is
// the run's first listing, page for page, but for the waits around it.
TEST_F(LabTest, GeneratedNamesContinueTheRunsRandomSourceFromItsStart) {
  const auto record = ReadScreenRecord(HASHDEMO_TEST_DATA "/standard_run.screens");
  Run({"g 100", "l"});
  std::size_t waits = device_.Waits.size();
  ASSERT_GE(waits, 2u);
  // The last wait is the listing's page break after bucket 10 (wait 19 of
  // the run), with the sign of the wait on the bottom row; the statistics
  // page follows without one.
  EXPECT_EQ(ScreenRows(device_.Waits[waits - 1], 1, 24),
            Rows(record[18].Rows.begin(), record[18].Rows.begin() + 24));
  EXPECT_EQ(ScreenRows(device_.Waits[waits - 1], 25, 25), Rows{kPageWaitSign});
  EXPECT_EQ(Shown(1, 14), Rows(record[19].Rows.begin(), record[19].Rows.begin() + 14));
  EXPECT_EQ(Shown(15, 16), (Rows{"", ""}));
  // The source goes on: emptying the table does not start it again.
  Run({"g 1", "u", "g 1"});
  std::string text = Written();
  EXPECT_EQ(text.find("Nagy László"), text.rfind("Nagy László")) << text;
}

TEST_F(LabTest, EmptyingTheTableSaysHowManyNamesWentAndListsEmpty) {
  Run({"g 7", "u", "l"});
  EXPECT_EQ(Shown(1, 7),
            (Rows{
                "                              Táblázat -- kiírás",
                "",
                "",
                " Összes táblában lévô elemek száma:0",
                " Összes ütközô elemek száma:0",
                " Minimális listahossz:  0 Maximális listahossz:  0 Atlagos listahossz: 0.00",
                "",
            }));
  Run({"g 7", "u"});
  EXPECT_EQ(Shown(3, 4), (Rows{"> u", " Kiürítettem a táblát (7 név volt benne)."}));
}

// The hash worked out byte by byte: "á" is CP852 byte A0; the XOR of all
// thirteen bytes is FF, and 255 mod 16 puts the name in bucket 15. The answer
// does not fit under the help page, so it starts a page of its own.
TEST_F(LabTest, TheHashOfANameIsWorkedOutByteByByte) {
  Run({"h Czipot Sándor"});
  EXPECT_EQ(Shown(1, 21),
            (Rows{
                "                              Táblázat -- labor",
                "",
                "> h Czipot Sándor",
                " A(z) \"Czipot Sándor\" hasítása:",
                "  bájtjai a 852-es kódlap szerint, egymás után kizáró vagyban (XOR):",
                "  betű   hex dec  bitek      XOR eddig:   hex dec  bitek",
                "  'C'    43   67  0100 0011               43   67  0100 0011",
                "  'z'    7A  122  0111 1010               39   57  0011 1001",
                "  'i'    69  105  0110 1001               50   80  0101 0000",
                "  'p'    70  112  0111 0000               20   32  0010 0000",
                "  'o'    6F  111  0110 1111               4F   79  0100 1111",
                "  't'    74  116  0111 0100               3B   59  0011 1011",
                "  ' '    20   32  0010 0000               1B   27  0001 1011",
                "  'S'    53   83  0101 0011               48   72  0100 1000",
                "  'á'    A0  160  1010 0000               E8  232  1110 1000",
                "  'n'    6E  110  0110 1110               86  134  1000 0110",
                "  'd'    64  100  0110 0100               E2  226  1110 0010",
                "  'o'    6F  111  0110 1111               8D  141  1000 1101",
                "  'r'    72  114  0111 0010               FF  255  1111 1111",
                " Az XOR eredménye 255; 255 mod 16 = 15: a név a(z) 15. listába kerül.",
                "",
            }));
  // Hashing inserts nothing.
  Run({"h Czipot Sándor", "l"});
  EXPECT_NE(Written().find("   15(0):\n"), std::string::npos) << Written();
}

// After `g 100` the table is the run's at its first listing: one bar mark per
// name, 100 names in 16 buckets, none empty.
TEST_F(LabTest, TheDrawingHasABarPerBucketAndTheLoadFactor) {
  Run({"g 100", "r"});
  EXPECT_EQ(Shown(1, 22), (Rows{
                              "                              Táblázat -- labor",
                              "",
                              "> r",
                              " A tábla rajza: listánként a nevek száma (█ = 1 név).",
                              " lista hossz",
                              "     0     7 ███████",
                              "     1     4 ████",
                              "     2     7 ███████",
                              "     3     9 █████████",
                              "     4     7 ███████",
                              "     5     4 ████",
                              "     6     2 ██",
                              "     7     6 ██████",
                              "     8     4 ████",
                              "     9     6 ██████",
                              "    10    10 ██████████",
                              "    11     5 █████",
                              "    12     8 ████████",
                              "    13     6 ██████",
                              "    14     5 █████",
                              "    15    10 ██████████",
                              " 100 név, 0 üres lista; kitöltési tényező n/m = 100/16 = 6.25",
                          }));
}

// A chain longer than 60 names makes each mark stand for more, so that the
// longest bar stays within the row; a chain of one name still shows.
TEST_F(LabTest, TheDrawingScalesItsBarsToTheLongestChain) {
  std::vector<std::string> fuller(10, "g 100");
  fuller.push_back("r");
  Run(fuller);
  Rows drawn = Shown(4, 22);
  EXPECT_EQ(drawn[0], " A tábla rajza: listánként a nevek száma (█ = 2 név).");
  EXPECT_EQ(drawn.back(), " 1000 név, 0 üres lista; kitöltési tényező n/m = 1000/16 = 62.50");
  Run({"f A", "r"});
  EXPECT_EQ(Shown(6, 8), (Rows{"     0     0", "     1     1 █", "     2     0"}));
}

// In English the same two views, under b (bytes) and p (plot).
TEST_F(LabTest, TheHashAndTheDrawingSpeakEnglishToo) {
  SelectLanguage(Language::kEnglish);
  Run({"b Czipot Sándor", "g 100", "plot"});
  std::string text = Written();
  SelectLanguage(Language::kHungarian);
  EXPECT_NE(text.find(" The hash of \"Czipot Sándor\":\n"
                      "  its code page 852 bytes, one after the other, in an exclusive or (XOR):\n"
                      "  letter hex dec  bits       XOR so far:  hex dec  bits\n"
                      "  'C'    43   67  0100 0011               43   67  0100 0011\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" The XOR is 255; 255 mod 16 = 15: the name goes into bucket 15.\n"),
            std::string::npos);
  EXPECT_EQ(Shown(4, 7), (Rows{" The table drawn: the names in each bucket (█ = 1 name).",
                               "bucket names", "     0     7 ███████", "     1     4 ████"}));
  EXPECT_EQ(Shown(22, 22), (Rows{" 100 names, 0 empty buckets; load factor n/m = 100/16 = 6.25"}));
}

struct BadInput {
  const char* Name;
  std::string Line;
  std::string Answer;
};

void PrintTo(const BadInput& input, std::ostream* out) {
  *out << input.Name;
}

class LabBadInput : public LabTest, public testing::WithParamInterface<BadInput> {};

// Each answer is one line; the table stays as it was (one name in bucket 2).
TEST_P(LabBadInput, GetsAOneLineAnswerAndChangesNothing) {
  Run({"f Kiss Anna", "s", GetParam().Line, "k Kiss Anna"});
  std::string text = Written();
  std::string answer = "> " + GetParam().Line + "\n" + GetParam().Answer + "\n> k Kiss Anna\n";
  EXPECT_NE(text.find(answer), std::string::npos) << text;
  EXPECT_NE(text.find("Keresem a(z) \"Kiss Anna\", ami a(z)     2. indexü, ahol 1 elem van.\n"
                      "  Mégpedig (a megtalálásig): Kiss Anna\n Megvan;"),
            std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LabBadInput,
    testing::Values(
        BadInput{"NoName", "f", " Hiányzik a név (például: f Kiss Anna)."},
        BadInput{"OnlyBlanks", "k    ", " Hiányzik a név (például: f Kiss Anna)."},
        BadInput{"FortyOneLetters", "f " + std::string(41, 'a'),
                 " Túl hosszú a név: 41 betű; legfeljebb 40 lehet."},
        // The key decoder and the script reader give '?' for such a letter.
        BadInput{"ALetterCp852Lacks", "t Mu?oz",
                 " A névben olyan betű van (?), amely a 852-es kódlapon nincs meg."},
        // The listing separates names by '/', the traces by ','.
        BadInput{"ASlash", "f Kiss/Anna",
                 " A név nem tartalmazhat / vagy , jelet: ezek választják el a neveket."},
        BadInput{"AComma", "k Kiss, Anna",
                 " A név nem tartalmazhat / vagy , jelet: ezek választják el a neveket."},
        BadInput{"UnknownCommand", "y Kiss Anna",
                 " Ismeretlen parancs: \"y\". A parancsokat az s (súgó) sorolja föl."},
        BadInput{"LongUnknownCommand", std::string(30, 'y'),
                 " Ismeretlen parancs: \"yyyyyyyyyyyyyyyyyyyy...\". A parancsokat az s (súgó) "
                 "sorolja föl."},
        BadInput{"ACommandWordWithAnEnding", "fölveszem Kiss Anna",
                 " Ismeretlen parancs: \"fölveszem\". A parancsokat az s (súgó) sorolja föl."},
        BadInput{"GenerateNothing", "g 0", " A g után egy szám álljon 1 és 100 között."},
        BadInput{"GenerateTooMany", "g 101", " A g után egy szám álljon 1 és 100 között."},
        BadInput{"GenerateNoNumber", "g", " A g után egy szám álljon 1 és 100 között."},
        BadInput{"GenerateALetter", "g x", " A g után egy szám álljon 1 és 100 között."},
        BadInput{"GenerateANegative", "g -5", " A g után egy szám álljon 1 és 100 között."},
        BadInput{"EmptyWithAName", "u Kiss Anna", " A(z) u parancs után nem állhat semmi."},
        BadInput{"ListWithAName", "l Kiss Anna", " A(z) l parancs után nem állhat semmi."},
        BadInput{"EndWithAWord", "vége most", " A(z) v parancs után nem állhat semmi."},
        BadInput{"HashNoName", "h", " Hiányzik a név (például: f Kiss Anna)."},
        BadInput{"DrawWithAWord", "rajzol most", " A(z) r parancs után nem állhat semmi."}),
    CaseName());

TEST_F(LabTest, FortyLettersAreAName) {
  std::string name = std::string(39, 'a') + "b";
  Run({"f " + name, "k " + name});
  EXPECT_NE(Written().find("  Mégpedig (a megtalálásig): " + name + "\n Megvan;"),
            std::string::npos)
      << Written();
}

struct CommandForm {
  const char* Case;
  const char* Line;
};

class LabCommandForms : public LabTest, public testing::WithParamInterface<CommandForm> {};

TEST_P(LabCommandForms, NameTheInsertion) {
  Run({GetParam().Line});
  EXPECT_EQ(Shown(19, 19), (Rows{"Fölveszem \"Kiss Anna\"-t"}));
}

INSTANTIATE_TEST_SUITE_P(Words, LabCommandForms,
                         testing::Values(CommandForm{"Letter", "f Kiss Anna"},
                                         CommandForm{"CapitalLetter", "F Kiss Anna"},
                                         CommandForm{"Word", "fölvesz Kiss Anna"},
                                         CommandForm{"CapitalWord", "FÖLVESZ Kiss Anna"},
                                         CommandForm{"WordWithoutAccents", "folvesz Kiss Anna"},
                                         CommandForm{"ExtraBlanks", "  f   Kiss Anna  "}),
                         [](const testing::TestParamInfo<CommandForm>& form) {
                           return std::string(form.param.Case);
                         });

TEST_F(LabTest, EveryWordNamesItsCommand) {
  Run({"generál 1", "keres Nagy László", "töröl Nagy László", "ürít", "listáz"});
  EXPECT_EQ(Shown(1, 1), (Rows{"                              Táblázat -- kiírás"}));
  Run({"g 1", "súgó"});
  EXPECT_EQ(Shown(1, 1), (Rows{"                              Táblázat -- labor"}));
  Run({"vége", "f Kiss Anna"});
  EXPECT_EQ(Shown(18, 19), (Rows{"> vége", ""}));
}

// `z 162` is the quiz of seed 162 on a table of its own, its answers from the
// same lines; after it the lab's table and random source are as they were.
TEST_F(LabTest, AQuizInTheLabLeavesItsTableAndRandomSourceAlone) {
  Run({"f Kiss Anna", "z 162", "6", "3", "2", "13", "2", "0", "1", "14", "0", "2", "nem", "kvíz x",
       "g 1", "k Kiss Anna"});
  std::string text = Written();
  EXPECT_NE(text.find("\f                               Táblázat -- kvíz\n\n"
                      " Kezdőérték: 162 (a z 162 ugyanezeket a kérdéseket adja)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Eredmény: 10/10.\n Még egy kör? (i/n)\n> nem\n\n> kvíz x\n"
                      " A z után 0 és 4294967295 közötti kezdőérték álljon, vagy semmi.\n"
                      "> g 1\nFölveszem \"Nagy László\"-t\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("ahol 1 elem van.\n  Mégpedig (a megtalálásig): Kiss Anna\n"),
            std::string::npos)
      << text;
}

// `z` alone takes its seed from the lab's random source: a session is as
// reproducible with it as without.
TEST_F(LabTest, AQuizWithoutASeedInTheLabIsTheSameInEverySession) {
  Run({"z", "n"});
  const std::string first = Written();
  ASSERT_NE(first.find(" Kezdőérték: "), std::string::npos) << first;
  Run({"z", "n"});
  EXPECT_EQ(Written(), first);
}

TEST_F(LabTest, AnEmptyLineGivesTheNextPrompt) {
  Run({"", "   ", "f Kiss Anna"});
  EXPECT_NE(Written().find("\n> \n>    \n> f Kiss Anna\n\f"), std::string::npos) << Written();
  EXPECT_EQ(Shown(3, 4), (Rows{"> f Kiss Anna", "Fölveszem \"Kiss Anna\"-t"}));
}

// The insertions' own page rule holds inside `g`: a page full of traces
// waits for a key, as in the run.
TEST_F(LabTest, ATraceOnRowTwentyWaitsForAKeyAsInTheRun) {
  Run({"g 5"});
  // The first trace goes below the command line on the help page, the next
  // would start on row 22.
  ASSERT_EQ(device_.Waits.size(), 1u);
  EXPECT_EQ(ScreenRows(device_.Waits[0], 18, 22),
            (Rows{"> g 5", "Fölveszem \"Nagy László\"-t",
                  "  a(z) 10. listába, ahol a következô 0 db elem van:", "  ->", ""}));
  EXPECT_EQ(Shown(1, 4), (Rows{"                         Táblázat -- táblába fölvétel", "",
                               "Fölveszem \"Chák József\"-t",
                               "  a(z) 2. listába, ahol a következô 0 db elem van:"}));
}

// 999 names, then `g` asks for more than fit, the 1000th comes by `f`, and
// nothing more goes in.
TEST_F(LabTest, TheTableHoldsAThousandNames) {
  std::vector<std::string> lines(9, "g 100");
  lines.insert(lines.end(), {"g 99", "g 2", "f Kiss Anna", "f Tóth Gábor", "g 1"});
  Run(lines);
  std::string text = Written();
  EXPECT_NE(text.find("> g 2\n Már csak 1 név fér a táblába.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("> f Kiss Anna\nFölveszem \"Kiss Anna\"-t\n"), std::string::npos) << text;
  EXPECT_EQ(Shown(CursorRow() - 4, CursorRow() - 1),
            (Rows{"> f Tóth Gábor", " Megtelt a tábla: legfeljebb 1000 név fér bele (u: ürít).",
                  "> g 1", " Megtelt a tábla: legfeljebb 1000 név fér bele (u: ürít)."}));
}

// Every count starts again at zero: the table, the random source and the
// totals of the probes.
TEST_F(LabTest, ASecondSessionInTheSameProcessStartsAfresh) {
  const std::vector<std::string> lines = {"g 2",         "f Kiss Anna", "k Kiss Anna",
                                          "t Kiss Anna", "k Kiss Anna", "l"};
  Run(lines);
  std::string first = Written();
  ASSERT_NE(first.find(" Eddig: 2 keresés, 1 sikeres, 5 kulcshasonlítás"), std::string::npos)
      << first;
  Run(lines);
  EXPECT_EQ(Written(), first);
}

// At a page wait the bottom row says that a key is awaited. The key is not
// lost: one that can begin a command is the start of the next command line.
struct KeyAtAPageWait {
  const char* Name;
  std::vector<int> Keys;
  std::string Prompt;
};

void PrintTo(const KeyAtAPageWait& key, std::ostream* out) {
  *out << key.Name;
}

class LabKeyAtAPageWait : public LabTest, public testing::WithParamInterface<KeyAtAPageWait> {};

TEST_P(LabKeyAtAPageWait, TurnsThePageAndStartsTheNextLine) {
  // `g 3` on the help page: the second trace waits for a page.
  const std::vector<int>& at_wait = GetParam().Keys;
  RunTyped(Keys("g 3\r") + at_wait + Keys("\x1bv\r"));
  const auto& waits = device_.Waits;
  ASSERT_GE(waits.size(), 5 + at_wait.size());
  EXPECT_EQ(ScreenRows(waits[4], 19, 25),
            (Rows{"Fölveszem \"Nagy László\"-t",
                  "  a(z) 10. listába, ahol a következô 0 db elem van:", "  ->", "", "", "",
                  kPageWaitSign}));
  // The next wait is the next command line's first key, on the new page.
  EXPECT_EQ(
      ScreenRows(waits[4 + at_wait.size()], 1, 10),
      (Rows{"                         Táblázat -- táblába fölvétel", "",
            "Fölveszem \"Chák József\"-t", "  a(z) 2. listába, ahol a következô 0 db elem van:",
            "  ->", "Fölveszem \"Czipot Sándor\"-t",
            "  a(z) 15. listába, ahol a következô 0 db elem van:", "  ->", GetParam().Prompt, ""}));
}

INSTANTIATE_TEST_SUITE_P(Keys, LabKeyAtAPageWait,
                         testing::Values(KeyAtAPageWait{"Letter", {'l'}, "> l"},
                                         KeyAtAPageWait{"AccentedLetter", Keys("ö"), "> ö"},
                                         KeyAtAPageWait{"Digit", {'5'}, "> 5"},
                                         KeyAtAPageWait{"Blank", {' '}, ">"},
                                         KeyAtAPageWait{"Enter", {'\r'}, ">"},
                                         KeyAtAPageWait{"Escape", {0x1B}, ">"},
                                         KeyAtAPageWait{"CursorKey", {kExtendedKey, kScanUp}, ">"}),
                         CaseName());

// The device is told which key waits read the command line and which turn
// a page: `g 3` on the help page waits for a page once, between two lines.
TEST_F(LabTest, TheDeviceKnowsThePromptsKeysFromAPageWait) {
  RunTyped(Keys("g 3\r \x1bv\r"));
  EXPECT_EQ(device_.LineWaits,
            (std::vector<bool>{true, true, true, true, false, true, true, true}));
}

// Keys typed ahead through several page waits come out on the line as typed.
// `g 9` on the help page waits twice: at the second wait the blank is kept
// after the letter.
TEST_F(LabTest, KeysTypedThroughSeveralPageWaitsStartTheLineInTheirOrder) {
  RunTyped(Keys("g 9\rk N\rv\r"));
  EXPECT_NE(Written().find("> k N\nKeresem a(z) \"N\""), std::string::npos) << Written();
}

// With a thousand names a chain is longer than what is left of a page; no
// row leaves the screen that was not on it at a key wait, and the sign of a
// wait never covers text.
TEST_F(LabTest, NoRowLeavesTheScreenUnseenWithAThousandNames) {
  leaving = {&device_, ConsoleScreen(), {}};
  TapConsole(TapLeavingRows);
  std::vector<std::string> lines(10, "g 100");
  lines.insert(lines.end(), {"l", "k Kiss Anna", "t Kiss Anna", "f Kiss Anna", "l"});
  Run(lines, true);
  EXPECT_EQ(leaving.Unseen, Rows{});
  for (const Screen& wait : device_.Waits) {
    std::string bottom = Utf8(wait.RowText(kScreenRows - 1));
    EXPECT_TRUE(bottom.empty() || bottom == kPageWaitSign || bottom.rfind("> ", 0) == 0) << bottom;
  }
}

// What the picture beside the console receives of the lab's design: the
// change of strategy, the insertion, the change of size and the emptying,
// in their order, and the table as it stands at the end (20 empty slots).
TEST_F(LabTest, ThePictureReceivesTheRedesignsAndTheEmptying) {
  DesignPicture picture;
  DesignPicture* previous = SetDesignPicture(&picture);
  std::deque<std::string> left = {"e lineáris", "f Kiss Anna", "m 20", "u"};
  std::string json;
  RunLab([&](std::string_view prompt, std::string& line) {
    if (left.empty()) {
      if (picture.Following()) picture.Write(json);
      return false;
    }
    line = Cp852(left.front());
    left.pop_front();
    WriteText(prompt);
    WriteText(line);
    return true;
  });
  SetDesignPicture(previous);
  std::size_t at = 0;
  for (std::string_view step :
       {"\"size\":20,", "\"operations\":[{\"kind\":\"redesign\",", "\"from\":16,\"to\":16}",
        "{\"kind\":\"insert\",\"name\":\"Kiss Anna\"", "{\"kind\":\"redesign\",",
        "\"from\":16,\"to\":20}", "{\"kind\":\"empty\",", "\"from\":20,\"to\":20}]"}) {
    at = json.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << " in " << json;
  }
  EXPECT_EQ(json.find("\"state\":\"name\""), std::string::npos) << json;
}

// One empty bucket is one: the standard run's first 35 names leave one.
TEST_F(LabTest, TheDrawingCountsOneEmptyBucketAsOne) {
  SelectLanguage(Language::kEnglish);
  Run({"g 35", "plot"});
  std::string text = Written();
  SelectLanguage(Language::kHungarian);
  EXPECT_NE(text.find(" 35 names, 1 empty bucket; load factor n/m = 35/16 = 2.19"),
            std::string::npos)
      << text;
}

// The answers of a full table and of a growth that cannot place every
// name, in each language: texts that take hundreds of names to reach.
struct FullCase {
  std::string Name;
  Language Speaks;
  std::vector<std::string> Growing;  // double hashing, XOR, 69 slots, 0.5
  std::string GrowthFailed;
  std::string Insert;
  std::string Generate2;
  std::string OneMore;
  std::string Full;
};

class LabFull : public LabTest, public testing::WithParamInterface<FullCase> {};

TEST_P(LabFull, SaysWhatDoesNotFit) {
  const FullCase& c = GetParam();
  SelectLanguage(c.Speaks);
  // 277 names in 552 slots pass the limit, and 1000 cannot place them.
  std::vector<std::string> lines = c.Growing;
  for (const char* count : {"g 100", "g 100", "g 77"}) lines.push_back(count);
  Run(lines);
  std::string growth = Written();
  std::vector<std::string> filling;
  for (int i = 0; i < 9; ++i) filling.push_back("g 100");
  filling.push_back("g 99");
  filling.push_back(c.Generate2);
  filling.push_back("g 1");
  filling.push_back(c.Insert);
  Run(filling);
  std::string full = Written();
  SelectLanguage(Language::kHungarian);
  EXPECT_NE(growth.find(c.GrowthFailed), std::string::npos) << growth.substr(growth.size() - 2000);
  EXPECT_NE(full.find("> " + c.Generate2 + "\n" + c.OneMore + "\n"), std::string::npos)
      << full.substr(full.size() - 2000);
  EXPECT_NE(full.find("> " + c.Insert + "\n" + c.Full + "\n"), std::string::npos)
      << full.substr(full.size() - 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LabFull,
    testing::Values(
        FullCase{"Hungarian",
                 Language::kHungarian,
                 {"e kettős", "m 69", "n dupla 0,5"},
                 "  (nevek + törölt) / m > 0.50: nagyobb tábla sem fogad be minden nevet, "
                 "marad.\n",
                 "f Kiss Anna",
                 "g 2",
                 " Már csak 1 név fér a táblába.",
                 " Megtelt a tábla: legfeljebb 1000 név fér bele (u: ürít)."},
        FullCase{"English",
                 Language::kEnglish,
                 {"c double", "s 69", "r double 0.5"},
                 "  (names + tombstones) / m > 0.50: no larger table holds every name, it "
                 "stays.\n",
                 "i Kiss Anna",
                 "g 2",
                 " Only 1 more name fits in the table.",
                 " The table is full: it holds at most 1000 names (e: empty)."}),
    CaseName());

}  // namespace

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\f') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& line, std::string_view start) {
  return line.rfind(start, 0) == 0;
}

// The twin's narration of each operation is the narration a session in the
// twin's design gives the same operations by itself.
TEST_F(LabTest, TheTwinNarratesAsASessionOfItsOwnDesign) {
  const std::vector<std::string> operations = {"f Kiss Anna", "k Kiss Anna", "t Chák József",
                                               "k Nagy Béla", "f Nagy Béla", "t Kiss Anna"};
  std::vector<std::string> twin = {"g 12", "p lineáris 16 fnv"};
  std::vector<std::string> alone = {"g 12", "c fnv", "e lineáris"};
  twin.insert(twin.end(), operations.begin(), operations.end());
  alone.insert(alone.end(), operations.begin(), operations.end());

  Run(twin);
  std::vector<std::string> told;
  bool in_twin = false;
  for (const std::string& line : Lines(Written())) {
    if (StartsWith(line, " A párban (")) {
      in_twin = true;
    } else if (StartsWith(line, " Érintett helyek") || StartsWith(line, " Kulcshasonlítás:")) {
      in_twin = false;
    } else if (in_twin) {
      told.push_back(line);
    }
  }

  Run(alone);
  std::vector<std::string> own;
  bool in_operation = false;
  for (const std::string& line : Lines(Written())) {
    if (StartsWith(line, "Fölveszem") || StartsWith(line, "Keresem") || StartsWith(line, "Törlöm")) {
      in_operation = true;
    } else if (StartsWith(line, ">") || StartsWith(line, " Megvan") || StartsWith(line, " Nincs meg") ||
               StartsWith(line, " Töröltem") || line.find("Táblázat --") != std::string::npos) {
      in_operation = false;
    }
    if (in_operation) own.push_back(line);
  }
  // The session's operations after the design was chosen: the generated
  // names went in before it.
  ASSERT_GE(own.size(), told.size());
  EXPECT_EQ(std::vector<std::string>(own.end() - static_cast<long>(told.size()), own.end()), told);
  EXPECT_GE(told.size(), 12u);
}

}  // namespace

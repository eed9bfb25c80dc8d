// hashdemo --lab in a pseudo-terminal behind a terminal emulator: whole
// sessions typed key by key, the screen compared after each command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/screen_assertions.h"
#include "program_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// A test starts the lab, sends commands with Type and compares rows once the program waits for a
// key again, so a screen is not read while it is still being drawn. Rows and columns count from 1,
// and the prompt "> " takes two columns, so an empty command line has its cursor in column 3.
class LabSession : public ProgramTest {
 protected:
  // The lab runs in the scratch directory, which lets a test check afterwards that it left no file
  // there. The UTF-8 locale matters because the expected rows hold accented letters. It returns at
  // the first key wait, with the help page and the prompt drawn.
  void StartLab(std::vector<std::string> command = {HASHDEMO_PROGRAM, "--lab"}) {
    PtyOptions options;
    options.WorkingDirectory = scratch_;
    options.Env = {{"LC_ALL", "C.UTF-8"}};
    terminal_.Start(command, options);
    ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  }
  // Types `keys` and waits until the lab waits for the next key.
  void Type(const std::string& keys) {
    // A page waiting to be turned counts as a key wait too, so this can return before the command
    // has written its whole answer. The input that ends the lab goes through terminal_.SendKeys
    // and WaitExit instead, as no further key wait follows it.
    terminal_.SendKeys(keys);
    ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  }
  void Debug() { printf("%s\n", terminal_.ScreenText().c_str()); }
};

// The sign is 27 columns wide, so on the bottom row it leaves the cursor in column 28.
const std::string kPageWaitSign = "-- Tovább: egy billentyű --";

// These 17 rows put the first prompt on row 18 and the first line of an answer on row 19. Many row
// numbers below rest on that: a row added or removed here shifts them.
const Rows kHelpPage = {
    "                              Táblázat -- labor",
    "",
    " Parancsok, egy betűvel vagy kiírva:",
    "   f NÉV   fölvesz NÉV   a név fölvétele a táblába",
    "   k NÉV   keres NÉV     a név keresése",
    "   t NÉV   töröl NÉV     a név törlése",
    "   l       listáz        a tábla kiírása a statisztikával",
    "   g N     generál N     N véletlen név fölvétele (1 és 100 között)",
    "   u       ürít          a tábla kiürítése",
    "   h NÉV   hasít NÉV     a név hasítása lépésenként: bájtok, XOR, mod 16",
    "   r       rajzol        a tábla rajza listánként, a kitöltési tényezővel",
    "   z [N]   kvíz [N]      kvíz (N: a kezdőértéke); z hiba [N]: hibakeresés",
    "   j [N]   jóslás [N]    előbb te mondod meg (N: minden N-edik; j ?: eredmény)",
    "   b       beállítás     tervezőpad: más méret, címfüggvény, ütközéskezelés",
    "   s, v    súgó, vége    ez a lap; a labor vége",
    " A név legfeljebb 40 betű; a hibás parancs nem változtat semmit; Ctrl-C: vége.",
    " Szerkesztés: Backspace, Del, bal/jobb nyíl, Home, End, Esc; fel/le: korábbiak.",
};

// Works on a copy of the page, so the first row of `more` lands on row 18.
Rows HelpPageAnd(const Rows& more) {
  Rows rows = kHelpPage;
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// In English the commands are English words, and every answer is English;
// the key that turns a page is kept as it is in Hungarian.
TEST_F(LabSession, InEnglish) {
  StartLab({HASHDEMO_PROGRAM, "--lang", "en", "--lab"});
  EXPECT_EQ(terminal_.Row(3), " Commands, as one letter or spelled out:");
  // The command word is accepted in capitals. The `f` that follows means find in English, while in
  // Hungarian it inserts; the search finds the name, which shows that the English set is in force.
  Type("INSERT Kiss Anna\r");
  Type("f Kiss Anna\r");
  EXPECT_TRUE(
      e2e::ScreenIs(terminal_,
                    {"                             Hash table -- search", "", "> f Kiss Anna",
                     "Searching for \"Kiss Anna\" in bucket 2, which holds 1 name.",
                     "  Compared from the head on: Kiss Anna", " Found; key comparisons: 2",
                     " So far: 1 search, 1 successful, 2 key comparisons", ">"},
                    CursorPos{8, 3}));
  Type("l\r");
  EXPECT_EQ(terminal_.Row(25), "-- More: any key --");
  // The `q` turns the page and stays on the command line, so the Enter sent next completes the
  // command that ends the lab.
  Type("q");
  terminal_.SendKeys("\r");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
}

// Both names fall into bucket 2, so the second insertion, the search and the deletion work on a
// list with more than one name in reach. A successful search or deletion here counts one
// comparison more than the names it walks: 2 for Kiss Anna at the head, 3 for Tóth Gábor behind
// it.
TEST_F(LabSession, InsertFindDeleteListAndEnd) {
  StartLab();
  EXPECT_TRUE(e2e::ScreenIs(terminal_, HelpPageAnd({">"}), CursorPos{18, 3}));
  Type("f Kiss Anna\r");
  EXPECT_TRUE(e2e::ScreenIs(
      terminal_,
      HelpPageAnd({"> f Kiss Anna", "Fölveszem \"Kiss Anna\"-t",
                   "  a(z) 2. listába, ahol a következô 0 db elem van:", "  ->", ">"}),
      CursorPos{22, 3}));
  // The answer no longer fits below row 22, so a new page begins and the command line is repeated
  // at its top. The title stays that of the insertion while the search and the deletion add their
  // answers below.
  Type("fölvesz Tóth Gábor\r");
  Type("k Tóth Gábor\r");
  Type("töröl Kiss Anna\r");
  EXPECT_TRUE(
      e2e::ScreenIs(terminal_,
                    {
                        "                         Táblázat -- táblába fölvétel",
                        "",
                        "> fölvesz Tóth Gábor",
                        "Fölveszem \"Tóth Gábor\"-t",
                        "  a(z) 2. listába, ahol a következô 1 db elem van:",
                        "  ->Kiss Anna",
                        "> k Tóth Gábor",
                        "Keresem a(z) \"Tóth Gábor\", ami a(z)     2. indexü, ahol 2 elem van.",
                        "  Mégpedig (a megtalálásig): Kiss Anna,Tóth Gábor",
                        " Megvan; kulcshasonlítások száma:3",
                        " Eddig: 1 keresés, 1 sikeres, 3 kulcshasonlítás",
                        "> töröl Kiss Anna",
                        "Törlöm a(z) \"Kiss Anna\"-t, ami a(z)     2. indexü, ahol 2 elem van.",
                        "  Mégpedig: Kiss Anna",
                        " Töröltem; kulcshasonlítások száma:2",
                        " Eddig: 1 törlés, 1 sikeres, 2 kulcshasonlítás",
                        ">",
                    },
                    CursorPos{17, 3}));
  // The listing's first page at once; its page rule after bucket 15 waits,
  // and the bottom row says so.
  Type("l\r");
  Rows buckets = {"                              Táblázat -- kiírás", ""};
  // Bucket numbers are right-aligned in five columns: four spaces before one digit, three before
  // two. Kiss Anna is deleted by now, so bucket 2 holds one name and the others none.
  for (int b = 0; b < 16; ++b) {
    buckets.push_back(std::string(b < 10 ? 4 : 3, ' ') + std::to_string(b) +
                      (b == 2 ? "(1):Tóth Gábor" : "(0):"));
  }
  // Title, blank row and 16 buckets make 18 rows; padding to 24 puts the sign on row 25.
  buckets.resize(24);
  buckets.push_back(kPageWaitSign);
  EXPECT_TRUE(e2e::ScreenIs(terminal_, buckets, CursorPos{25, 28}));
  // A space turns the page without staying on the command line, unlike a letter. The average on
  // the next page is 1 name over 16 buckets, 0.0625, shown as 0.06.
  Type(" ");
  EXPECT_TRUE(e2e::ScreenIs(
      terminal_,
      {"                              Táblázat -- kiírás", "", "",
       " Összes táblában lévô elemek száma:1", " Összes ütközô elemek száma:0",
       " Minimális listahossz:  0 Maximális listahossz:  1 Atlagos listahossz: 0.06", "", ">"},
      CursorPos{8, 3}));
  terminal_.SendKeys("v\r");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  EXPECT_EQ(terminal_.Row(8), "> v");
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{9, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  // No names file, nor anything else.
  EXPECT_TRUE(fs::is_empty(scratch_));
}

// Giving `s` between the bad commands redraws the help page and brings the prompt back to row 18,
// so the answer to the next one can be read on row 19.
TEST_F(LabSession, BadInputGetsOneLineEachAndChangesNothing) {
  StartLab();
  Type("f\r");
  Type("s\r");
  Type("f Muñoz Ana\r");
  Type("s\r");
  // 41 letters is one over the limit, as 0 and 101 below lie just outside the range that `g`
  // takes.
  Type("f " + std::string(41, 'x') + "\r");
  EXPECT_EQ(terminal_.Row(19), " Túl hosszú a név: 41 betű; legfeljebb 40 lehet.");
  Type("y\r");
  Type("g 0\r");
  Type("g 101\r");
  // Emptying the table reports how many names it held; the 0 proves that none of the refused
  // commands inserted anything.
  Type("u\r");
  EXPECT_TRUE(
      e2e::ScreenIs(terminal_,
                    {
                        "                              Táblázat -- labor",
                        "",
                        "> y",
                        " Ismeretlen parancs: \"y\". A parancsokat az s (súgó) sorolja föl.",
                        "> g 0",
                        " A g után egy szám álljon 1 és 100 között.",
                        "> g 101",
                        " A g után egy szám álljon 1 és 100 között.",
                        "> u",
                        " Kiürítettem a táblát (0 név volt benne).",
                        ">",
                    },
                    CursorPos{11, 3}));
  Type("s\r");
  Type("f\r");
  EXPECT_EQ(terminal_.Row(19), " Hiányzik a név (például: f Kiss Anna).");
  terminal_.SendKeys("v\r");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
}

TEST_F(LabSession, ALetterCp852LacksIsRefused) {
  StartLab();
  // ñ is not in CP852: the key decoder gives '?', which the line shows.
  Type("f Muñoz Ana\r");
  // The replacement is one character for one letter, so the rest of the name keeps its place.
  EXPECT_EQ(terminal_.Row(18), "> f Mu?oz Ana");
  EXPECT_EQ(terminal_.Row(19), " A névben olyan betű van (?), amely a 852-es kódlapon nincs meg.");
  Type("l\r");
  EXPECT_EQ(terminal_.Row(3), "    0(0):");
}

// Keys as an xterm sends them.
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kDel = "\x1b[3~";
// Backspace sends this single byte and erases to the left of the cursor; Del sends the sequence
// above and removes the character under it.
const std::string kBackspace = "\x7f";

TEST_F(LabSession, TheCommandLineIsEditedAsAtAShellPrompt) {
  StartLab();
  Type("f Kis Ana");
  // The nine characters typed fill columns 3 to 11. Two steps left from column 12 stop on the `n`
  // in column 10, where the missing `n` goes in.
  Type(kLeft + kLeft);
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{18, 10}));
  Type("n" + kHome + kRight + kRight + "s");
  EXPECT_EQ(terminal_.Row(18), "> f sKis Anna");
  // Backspace takes out the misplaced `s`, two steps right pass "Ki", and the `s` typed there
  // completes "Kiss". The `x` typed and erased after End shows that End went to the end of the
  // line.
  Type(kBackspace + kRight + kRight + "s" + kEnd + "x" + kBackspace);
  EXPECT_EQ(terminal_.Row(18), "> f Kiss Anna");
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{18, 14}));
  // Home and Del remove the command letter alone, so the insertion becomes a search with the name
  // kept. The table is still empty, hence 0 names in the bucket.
  Type(kHome + kDel + "k\r");
  EXPECT_EQ(terminal_.Row(18), "> k Kiss Anna");
  EXPECT_EQ(terminal_.Row(19),
            "Keresem a(z) \"Kiss Anna\", ami a(z)     2. indexü, ahol 0 elem van.");
  // Up brings back the line just given, edited into an insertion.
  Type(kUp);
  EXPECT_EQ(terminal_.Row(23), "> k Kiss Anna");
  Type(kHome + kDel + "f\r");
  EXPECT_EQ(terminal_.Row(4), "Fölveszem \"Kiss Anna\"-t");
  // Up twice, then Down: the search again; Down once more: the empty draft.
  Type(kUp + kUp + kDown);
  // The history now holds the search and, newer, the insertion edited from it. Two Ups reach the
  // search and one Down returns to the insertion.
  EXPECT_EQ(terminal_.Row(7), "> f Kiss Anna");
  Type(kUp + kDown + kDown);
  EXPECT_EQ(terminal_.Row(7), ">");
  // The second Up still finds the search, so editing a recalled line adds an entry and leaves the
  // old one unchanged. Its answer now counts 1 name.
  Type(kUp + kUp + "\r");
  EXPECT_EQ(terminal_.Row(8),
            "Keresem a(z) \"Kiss Anna\", ami a(z)     2. indexü, ahol 1 elem van.");
}

TEST_F(LabSession, CtrlCEndsTheLabAsItEndsTheRun) {
  StartLab();
  Type("f Kiss Anna\r");
  // No Enter follows, so the break meets a half-typed command: ^C appears right after it and the
  // cursor moves to the start of the next row.
  Type("k Ki");
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  EXPECT_EQ(terminal_.Row(22), "> k Ki^C");
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{23, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_TRUE(fs::is_empty(scratch_));
}

// `g` continues the random source from the run's start, with the run's page
// rule: a page full of traces waits for a key.
TEST_F(LabSession, GeneratedNamesAreTheRunsOwn) {
  StartLab();
  // The help page leaves room for the first insertion only, so Type returns at the page wait with
  // six names still to come.
  Type("g 7\r");
  EXPECT_EQ(terminal_.Row(19), "Fölveszem \"Nagy László\"-t");
  EXPECT_EQ(terminal_.Row(25), kPageWaitSign);
  Type(" ");
  // Five insertions of three rows each fill rows 3 to 17; the seventh then takes rows 18 to 20,
  // which leaves the prompt on row 21.
  ExpectRecordedRows(0, 6, 20, 3);  // the run's insertions 2 to 6 on its first page
  ExpectRecordedRows(1, 3, 5, 18);  // and its 7th
  EXPECT_EQ(terminal_.Row(21), ">");
}

// The learner types the next command while a page waits: its first letter
// turns the page and stays on the command line.
TEST_F(LabSession, TheKeyThatTurnsAPageStartsTheNextCommand) {
  StartLab();
  Type("g 3\r");
  Type("l");
  // The two insertions left fill rows 3 to 8, so the prompt with the kept letter is on row 9.
  EXPECT_EQ(terminal_.Row(9), "> l");
  EXPECT_EQ(terminal_.Row(25), "");
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{9, 4}));
  // Enter alone runs the listing, which proves that the letter was kept as input and not just
  // drawn. Bucket b stands on row b + 3.
  Type("\r");
  EXPECT_EQ(terminal_.Row(1), "                              Táblázat -- kiírás");
  EXPECT_EQ(terminal_.Row(5), "    2(1):Chák József");
}

// A design of open addressing typed at the keyboard: each probe slot by
// slot, the tombstone a deletion leaves passed by the next search.
TEST_F(LabSession, OpenAddressingNarratesEveryProbe) {
  StartLab();
  // The two names are chosen to collide: the bytes of each XOR to hex 22, which is 34, and 34 mod
  // 8 is 2. Kiss Anna takes slot 2 and Kiss Nana moves on to slot 3.
  Type("e lin\r");
  Type("m 8\r");
  Type("f Kiss Anna\r");
  Type("f Kiss Nana\r");
  Type("t Kiss Anna\r");
  EXPECT_EQ(terminal_.Row(13), "  a(z) 2. helytől, próbálom: 2 Kiss Anna, 3 üres");
  EXPECT_EQ(terminal_.Row(17), "  Próbálom: 2 Kiss Anna");
  EXPECT_EQ(terminal_.Row(18), "  -> a(z) 2. helyre törölt jelet tettem.");
  // Had the deletion left slot 2 empty, the search would stop there and miss Kiss Nana in slot 3.
  Type("k Kiss Nana\r");
  EXPECT_TRUE(e2e::ScreenIs(terminal_,
                            {
                                "                         Táblázat -- keresés táblában",
                                "",
                                "> k Kiss Nana",
                                "Keresem a(z) \"Kiss Nana\", ami a(z)     2. helyen kezdődik.",
                                "  Próbálom: 2 törölt, 3 Kiss Nana",
                                " Megvan; kulcshasonlítások száma:2",
                                " Eddig: 1 keresés, 1 sikeres, 2 kulcshasonlítás",
                                ">",
                            },
                            CursorPos{8, 3}));
}

}  // namespace

// hashdemo --quiz in a pseudo-terminal behind a terminal emulator: a round
// played by keyboard alone, the screen compared after each answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/screen_assertions.h"
#include "program_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Runs the program in the terminal whose screen the tests read back. Both helpers return once the
// program waits for a key again, so the screen is settled when a test compares it. An ASSERT that
// fails in a helper ends that helper only; the test body goes on, marked as failed.
class QuizSession : public ProgramTest {
 protected:
  // The list is taken by value because the program's path goes in front of it as the first
  // argument. The quiz works in the scratch directory, so a file it left behind would show up
  // there.
  void StartQuiz(std::vector<std::string> arguments) {
    PtyOptions options;
    options.WorkingDirectory = scratch_;
    options.Env = {{"LC_ALL", "C.UTF-8"}};
    arguments.insert(arguments.begin(), HASHDEMO_PROGRAM);
    terminal_.Start(arguments, options);
    ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  }
  void Type(const std::string& keys) {
    terminal_.SendKeys(keys);
    ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  }
};

const Rows kFirstPage = {
    "                               Táblázat -- kvíz",
    "",
    " Kezdőérték: 162 (a --seed 162 ugyanezeket a kérdéseket adja)",
    " Írd be a választ, és nyomj Entert. Egy kör 10 kérdés.",
    "",
    " Listák: a név összes bájtjának XOR-ja, ennek 16-os maradéka a lista.",
    "1/10. kérdés: melyik listába kerül a(z) \"Bradics Enikô\"?",
    " Bájtok (CP852): 42 72 61 64 69 63 73 20 45 6E 69 6B 93",
};

Rows With(Rows rows, const Rows& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// Each question and each feedback on its own two rows at most, the trace
// below; a word where a number is asked gets a hint and the question again.
TEST_F(QuizSession, ARoundIsPlayedByKeyboardAlone) {
  StartQuiz({"--quiz", "--seed", "162"});
  EXPECT_TRUE(e2e::ScreenIs(terminal_, With(kFirstPage, {">"}), CursorPos{9, 3}));
  Type("öt\r");
  Type("6\r");
  Rows answered = With(kFirstPage, {
                                       "> öt",
                                       " A lista egy szám 0 és 15 között; próbáld újra.",
                                       "> 6",
                                       " Jó: 6 (XOR: D6).",
                                       "Fölveszem \"Bradics Enikô\"-t",
                                       "  a(z) 6. listába, ahol a következô 0 db elem van:",
                                       "  ->",
                                   });
  answered.resize(24);
  answered.push_back("-- Tovább: egy billentyű --");
  EXPECT_TRUE(e2e::ScreenIs(terminal_, answered));
  Type(" ");
  Type("2\r");
  // A miss one short is told what a miss counts; the first deletion question
  // comes with its own line of how it is answered, so on a page of its own.
  Rows second = {"                               Táblázat -- kvíz", "",
                 " Keresés: ha a lista k-adik nevénél áll meg, k + 1; üres listában 0.",
                 "2/10. kérdés: a(z) 8. lista: Gáspárné Timkó Gabriella/Chák Gábor",
                 " Hány kulcshasonlítást jelent a(z) \"Kárpáti Pál\" keresése?", "> 2",
                 " Rossz: a jó válasz 3.",
                 " Nincs a listában: a bejárás minden nevet elér, és eggyel többet jelent.",
                 "Keresem a(z) \"Kárpáti Pál\", ami a(z)     8. indexü, ahol 2 elem van.",
                 "  Mégpedig (a megtalálásig): Gáspárné Timkó Gabriella,Chák Gábor",
                 " Nincs meg; kulcshasonlítások száma:3", ""};
  second.resize(24);
  second.push_back("-- Tovább: egy billentyű --");
  EXPECT_TRUE(e2e::ScreenIs(terminal_, second));
  Type(" ");
  EXPECT_TRUE(e2e::ScreenIs(
      terminal_,
      {"                               Táblázat -- kvíz", "",
       " Törlés: a maradó lista, nevek /-rel (Kiss Anna/Tóth Gábor) vagy helyek: 1 3.",
       "3/10. kérdés: a(z) 13. lista: Timkó Margit/Borsos Béla",
       " Mi marad benne a(z) \"Timkó Margit\" törlése után?", ">"},
      CursorPos{6, 3}));
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_TRUE(fs::is_empty(scratch_));
}

// The score, and the question of another round: an answer that is neither
// yes nor no asks again; yes starts the round of the seed shown.
TEST_F(QuizSession, InEnglishTheScoreAndAnotherRound) {
  StartQuiz({"--lang", "en", "--quiz", "--seed=162"});
  for (const char* answer : {"6", "3", "2", "13", "2", "0", "1", "14", "0", "2"}) {
    Type(std::string(answer) + "\r");
    if (terminal_.Row(25) == "-- More: any key --") Type(" ");
  }
  int score = 0;
  for (int row = 1; row <= 25; ++row) {
    if (terminal_.Row(row) == " Score: 10/10.") score = row;
  }
  ASSERT_GT(score, 0) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(score + 1), " Another round? (y/n)");
  Type("perhaps\r");
  EXPECT_EQ(terminal_.Row(score + 3), " Another round? (y/n)");
  Type("Y\r");
  EXPECT_EQ(terminal_.Row(3).rfind(" Seed: ", 0), 0u) << terminal_.ScreenText();
  EXPECT_NE(terminal_.Row(3), " Seed: 162 (--seed 162 gives the same questions)");
  EXPECT_EQ(terminal_.Row(6).rfind(" Buckets: ", 0), 0u) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(7).rfind("Question 1/10: ", 0), 0u);
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
}

}  // namespace

namespace {

// Finding the fault at a terminal: the faulty table's steps on their pages,
// a key that turns the page, both answers typed, the feedback, the sound
// table's step and the score, each on the rows the exercise gives them.
TEST_F(QuizSession, AFaultExerciseIsPlayedByKeyboardAlone) {
  StartQuiz({"--fault=6", "--lang", "en"});
  EXPECT_EQ(terminal_.Row(1), "                         Hash table -- find the fault");
  EXPECT_EQ(terminal_.Row(3), " Exercise 6/6 (--fault=6 gives it again)");
  EXPECT_EQ(terminal_.Row(4), " Design: 8 slots, hash: XOR, linear probing");
  EXPECT_EQ(terminal_.Row(5), " Resize: none.");
  EXPECT_EQ(terminal_.Row(20), "5) Searching for \"Balázs Elemér\", home slot 7.");
  EXPECT_EQ(terminal_.Row(21), "  Probing: 7 Lázár Károly, 0 Balázs Elemér");
  EXPECT_EQ(terminal_.Row(22), " Not found; key comparisons: 3");
  EXPECT_EQ(terminal_.Row(25), "-- More: any key --");
  Type(" ");
  Type("5\r");
  Type("0\r");
  Rows page = {"                         Hash table -- find the fault",
               "",
               "6) Deleting \"Balázs Elemér\", home slot 7.",
               "  Probing: 7 Lázár Károly, 0 Balázs Elemér",
               " Not found; key comparisons: 3",
               "",
               "Question 1/2: which step is the first to go wrong? (1 to 6)",
               "> 5",
               " Right: 5.",
               " The fault: the name found in slot 0 was reported missing.",
               " Slot 0 is a slot like the others: the index 0 was taken for \"no slot\".",
               "Question 2/2: what should step 5 have given?",
               " The slot it should put the name in, find it in or delete it from; n if none.",
               "> 0",
               " Right: 0.",
               " Step 5 on the sound table:",
               "5) Searching for \"Balázs Elemér\", home slot 7.",
               "  Probing: 7 Lázár Károly, 0 Balázs Elemér",
               " Found; key comparisons: 3",
               "",
               " Score: 2/2.",
               " Another exercise? (y/n)",
               ">"};
  EXPECT_TRUE(e2e::ScreenIs(terminal_, page, CursorPos{23, 3}));
  terminal_.SendKeys("n\r");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_TRUE(fs::is_empty(scratch_));
}

}  // namespace

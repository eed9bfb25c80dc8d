// hashdemo --quiz in a pseudo-terminal behind a terminal emulator: a round
// played by keyboard alone, the screen compared after each answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/screen_assertions.h"
#include "program_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class QuizSession : public ProgramTest {
 protected:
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
    " Kezdőérték: 1 (a --seed 1 ugyanezeket a kérdéseket adja)",
    " Írd be a választ, és nyomj Entert. Egy kör 10 kérdés.",
    "",
    "1/10. kérdés: melyik listába kerül a(z) \"Váradi Béla\"?",
    " Bájtok (CP852): 56 A0 72 61 64 69 20 42 82 6C 61",
};

Rows With(Rows rows, const Rows& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// Each question and each feedback on its own two rows at most, the trace
// below; a word where a number is asked gets a hint and the question again.
TEST_F(QuizSession, ARoundIsPlayedByKeyboardAlone) {
  StartQuiz({"--quiz", "--seed", "1"});
  EXPECT_TRUE(e2e::ScreenIs(terminal_, With(kFirstPage, {">"}), CursorPos{8, 3}));
  Type("öt\r");
  Type("5\r");
  Rows answered = With(kFirstPage, {
                                       "> öt",
                                       " A lista egy szám 0 és 15 között; próbáld újra.",
                                       "> 5",
                                       " Jó: 5 (XOR: 05).",
                                       "Fölveszem \"Váradi Béla\"-t",
                                       "  a(z) 5. listába, ahol a következô 1 db elem van:",
                                       "  ->Földi György",
                                   });
  answered.resize(24);
  answered.push_back("-- Tovább: egy billentyű --");
  EXPECT_TRUE(e2e::ScreenIs(terminal_, answered));
  Type(" ");
  Type("1\r");
  EXPECT_TRUE(e2e::ScreenIs(
      terminal_,
      {"                               Táblázat -- kvíz", "",
       "2/10. kérdés: a(z) 3. lista: Bradics Nóra",
       " Hány kulcshasonlítást jelent a(z) \"Daku Endre\" keresése?", "> 1",
       " Rossz: a jó válasz 2.",
       " A keresés a nevet, ahol megáll, kétszer számolja: az elért nevek + 1.",
       "Keresem a(z) \"Daku Endre\", ami a(z)     3. indexü, ahol 1 elem van.",
       "  Mégpedig (a megtalálásig): Bradics Nóra", " Nincs meg; kulcshasonlítások száma:2", "",
       "3/10. kérdés: a(z) 1. lista: Ödön Antal/Simkó Kamilla/Sebestyén József",
       " Mi marad benne a(z) \"Simkó Kamilla\" törlése után?", ">"},
      CursorPos{14, 3}));
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_TRUE(fs::is_empty(scratch_));
}

// The score, and the question of another round: an answer that is neither
// yes nor no asks again; yes starts the round of the seed shown.
TEST_F(QuizSession, InEnglishTheScoreAndAnotherRound) {
  StartQuiz({"--lang", "en", "--quiz", "--seed=1"});
  for (const char* answer : {"5", "2", "1 3", "13", "2", "1", "5", "0", "1 2", "9"}) {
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
  EXPECT_NE(terminal_.Row(3), " Seed: 1 (--seed 1 gives the same questions)");
  EXPECT_EQ(terminal_.Row(6).rfind("Question 1/10: ", 0), 0u);
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
}

}  // namespace

// The real program in a pseudo-terminal behind a terminal emulator, compared
// with the checked-in screen record of the standard run.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/play.h"
#include "program_fixture.h"

// Runs the built program in a pseudo-terminal and compares what a user would see with recorded
// screens, then tries signals, failing memory, a blocked names file, other window sizes and
// another charset. Tests built on Play hand over a whole run and inspect its result; those on
// ProgramTest start the program, press keys and compare rows at a chosen wait. Waits are 0-based
// indices into the record. Only AdvanceTo moves wait_, so once a test sends keys directly the two
// no longer agree, and a later AdvanceTo would go past the wait it was asked for.
TEST(StandardRun, EveryScreenAtEveryKeyWaitIsTheRecordedOne) {
  PlayOptions options;
  options.RecordPath = kRecord;
  PlayResult result = Play({HASHDEMO_PROGRAM}, options);
  // One failure per mismatch, so a single run reports them all instead of stopping at the first.
  for (const std::string& mismatch : result.Mismatches) ADD_FAILURE() << mismatch;
  EXPECT_EQ(result.Waits, kWaits);
  EXPECT_EQ(result.Status, ExitStatus::Exited(0));
  EXPECT_FALSE(result.NamesFileLeft);
}

TEST(StandardRun, InEnglishEveryScreenAtEveryKeyWaitIsTheRecordedOne) {
  PlayOptions options;
  options.RecordPath = HASHDEMO_TEST_DATA "/standard_run_en.screens";
  PlayResult result = Play({HASHDEMO_PROGRAM, "--lang", "en"}, options);
  for (const std::string& mismatch : result.Mismatches) ADD_FAILURE() << mismatch;
  EXPECT_EQ(result.Waits, kWaits);
  EXPECT_EQ(result.Status, ExitStatus::Exited(0));
  EXPECT_FALSE(result.NamesFileLeft);
}

TEST(StandardRun, RedirectedStandardInputAndOutputChangeNothing) {
  PlayOptions options;
  options.RecordPath = kRecord;
  options.Pty.StdinDevNull = true;
  options.Pty.StdoutDevNull = true;
  PlayResult result = Play({HASHDEMO_PROGRAM}, options);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(result.Mismatches.empty()) << result.Mismatches.front();
  EXPECT_EQ(result.Status, ExitStatus::Exited(0));
}

TEST_F(ProgramTest, TheRunEndsWithTheLastListingAndTheTerminalAsFound) {
  Start();
  // Stops at the last wait, index 64. The key that ends it is sent by hand, because AdvanceTo
  // would then demand another key wait while the program exits.
  AdvanceTo(kWaits - 1);
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  // Index 65 is one past the last wait: the record also holds the screen left behind when the run
  // is over.
  ExpectRecordedScreen(kWaits);
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

// Predict mode at a terminal: the answer is a line typed at its prompt, and
// the program says whether it was right before it tells the insertion.
TEST_F(ProgramTest, PredictModeTakesTheAnswerTypedAtItsPrompt) {
  PtyOptions options;
  options.WorkingDirectory = scratch_;
  options.Env = {{"LC_ALL", "C.UTF-8"}};
  // Started on the terminal directly because the fixture's Start passes no program arguments; the
  // scratch directory and the locale it would fill in are therefore set above.
  terminal_.Start({HASHDEMO_PROGRAM, "--lang", "en", "--predict"}, options);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(3), " Predict: which bucket will \"Nagy László\" go into?");
  terminal_.SendKeys("10\r");
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(4), "> 10") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(5), " Right: 10.");
  EXPECT_EQ(terminal_.Row(6), "Inserting \"Nagy László\"");
}

// One burst of keys and the wait it must lead to. What becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct TypeAhead {
  const char* What;
  std::string Keys;  // typed at the first wait, all at once
  int Wait;          // where the program waits afterwards
};

class TypedAhead : public ProgramTest, public testing::WithParamInterface<TypeAhead> {};

// Sends the burst once and waits once: the program has to use up all the keys before it settles,
// and the screen must be the one recorded for that wait, cursor included.
TEST_P(TypedAhead, KeysTypedAheadEndTheLaterWaits) {
  Start();
  terminal_.SendKeys(GetParam().Keys);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(GetParam().Wait);
}

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// The expected wait equals the number of waits the keys end, since the run starts at wait 0. In
// the last case five rounds of two function keys, at two waits a key, make 20; "ő", one key
// despite its two UTF-8 bytes, and "x" bring it to 22.
INSTANTIATE_TEST_SUITE_P(Keys, TypedAhead,
                         testing::Values(TypeAhead{"blanks", std::string(20, ' '), 20},
                                         // A cursor key ends two waits: its 0, then its scan code.
                                         TypeAhead{"cursor_keys", Repeat("\x1b[A", 10), 20},
                                         TypeAhead{"function_keys_and_letters",
                                                   Repeat("\x1bOP\x1b[15~", 5) + "ő" + "x", 22}),
                         [](const testing::TestParamInfo<TypeAhead>& param) {
                           return std::string(param.param.What);
                         });

TEST_F(ProgramTest, ASigintFromOutsideCountsAsCtrlC) {
  Start();
  AdvanceTo(2);
  terminal_.Signal(SIGINT);
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  // The echo appears on the row where the record has the cursor at that wait.
  EXPECT_EQ(terminal_.Row(Record()[2].CursorRow), "^C");
}

TEST_F(ProgramTest, NoMemoryForANodeEndsTheRunWith203) {
#ifdef HASHDEMO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's own operator new comes before a preloaded one";
#endif
  PtyOptions options;
  options.Preload = HASHDEMO_FAIL_NEW_LIBRARY;
  options.Env = {{"HASHDEMO_TEST_FAIL_NEW_AT", "10"}};
  options.WorkingDirectory = scratch_;
  terminal_.Start({HASHDEMO_PROGRAM}, options);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();  // the 7th insertion
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(203));
  // The 10th insertion: its trace, then the report where the cursor stood.
  EXPECT_EQ(terminal_.Row(12), "Fölveszem \"Fekete Kamilla\"-t") << terminal_.ScreenText();
  std::string report = terminal_.Row(14);
  // rfind with position 0 tests for a prefix; the source line number after the colon is left open,
  // so edits to that file don't break the test.
  EXPECT_EQ(report.rfind("  ->Runtime error 203 at table/hash_table.cpp:", 0), 0u) << report;
  EXPECT_EQ(report.back(), '.');
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{15, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  // Ten times 41 bytes: the name whose node could not be allocated is already in the file, and
  // this exit leaves the file in place.
  EXPECT_EQ(NamesFile().size(), 10u * 41);
}

TEST_F(ProgramTest, WithoutTheNamesFileEveryProbeIsTheLastName) {
  // A directory of that name keeps the program from opening its names file for writing.
  fs::create_directory(scratch_ / "_GenNev_.tmp");
  Start();
  AdvanceTo(21);                                   // the first search page
  const std::string& last = Record()[17].Rows[6];  // the 100th insertion: Fölveszem "..."-t
  // Cuts from the first quote to the last, both included, hence the + 1: a row reading Fölveszem
  // "Nagy László"-t would give "Nagy László" with its quotes.
  std::string key = last.substr(last.find('"'), last.rfind('"') - last.find('"') + 1);
  for (int row : {3, 6, 9}) {
    EXPECT_EQ(terminal_.Row(row).rfind("Keresem a(z) " + key + ", ami", 0), 0u)
        << terminal_.ScreenText();
  }
  // Runs to the end without relying on the recorded number of waits. The result of WaitForKeyWait
  // is ignored because the last key leads to an exit, not a wait; the limit of 200 keeps a run
  // that never ends from looping forever.
  for (int i = 0; i < 200 && terminal_.Running(); ++i) {
    terminal_.SendKeys(" ");
    terminal_.WaitForKeyWait();
  }
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  EXPECT_TRUE(fs::is_directory(scratch_ / "_GenNev_.tmp"));
}

TEST_F(ProgramTest, ANamedPipeInTheFilesPlaceNeverBlocksTheRun) {
  // Opening a pipe for writing normally blocks until a reader opens it, and this test provides
  // none, so a plain open would hang the run.
  ASSERT_EQ(mkfifo((scratch_ / "_GenNev_.tmp").c_str(), 0600), 0);
  Start();
  for (int i = 0; i < 200 && terminal_.Running(); ++i) {
    terminal_.SendKeys(" ");
    terminal_.WaitForKeyWait();
  }
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  EXPECT_TRUE(fs::is_fifo(scratch_ / "_GenNev_.tmp"));
}

TEST(StandardRun, OnALargerTerminalEveryScreenStandsTopLeftAndTheRestStaysBlank) {
  PlayOptions options;
  options.RecordPath = kRecord;
  options.Pty.Rows = 40;
  options.Pty.Columns = 132;
  PlayResult result = Play({HASHDEMO_PROGRAM}, options);
  for (const std::string& mismatch : result.Mismatches) ADD_FAILURE() << mismatch;
  EXPECT_EQ(result.Status, ExitStatus::Exited(0));
}

TEST_F(ProgramTest, OnASmallerTerminalEveryScreenShowsTheWindowHoldingTheCursor) {
  PtyOptions options;
  options.Rows = 17;
  options.Columns = 64;
  // The window's first row at each wait of the record: row 1 while the cursor
  // stands on row 17 or above (waits 18, 20, 21, 50, 63 and 65), else the 17
  // rows that end on the cursor's row (21 mostly, 20 or 22, 19 at wait 64).
  const int kTops[kWaits] = {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 5, 5, 6, 4, 5, 6, 5, 1, 4, 1, 1, 4,
                             5, 5, 5, 4, 6, 6, 4, 5, 4, 4, 6, 6, 6, 5, 5, 4, 6, 6, 6, 4, 6, 5,
                             4, 4, 6, 4, 5, 1, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 1, 3, 1};
  Start(options);
  for (int wait = 0; wait < kWaits; ++wait) {
    AdvanceTo(wait);
    // Top plus 16 gives the window's 17 rows. With the cursor on recorded row 21 the top is 21 -
    // 17 + 1 = 5, and the cursor is expected on terminal row 21 - 5 + 1 = 17.
    ExpectRecordedRows(wait, kTops[wait], kTops[wait] + 16, 1, 64);
    EXPECT_EQ(terminal_.Cursor(), (CursorPos{Record()[wait].CursorRow - kTops[wait] + 1, 1}));
  }
}

TEST_F(ProgramTest, OnALargerTerminalTheScreenStandsTopLeft) {
  PtyOptions options;
  options.Rows = 40;
  options.Columns = 120;
  Start(options);
  ExpectRecordedScreen(0);
  // The recorded screen has 25 rows; those below must stay empty.
  for (int r = 26; r <= 40; ++r) EXPECT_EQ(terminal_.Row(r), "");
}

TEST_F(ProgramTest, OnASmallerTerminalTheWindowHoldsTheCursor) {
  PtyOptions options;
  options.Rows = 20;
  options.Columns = 60;
  Start(options);
  // The cursor stands on row 21: the window is rows 2 to 21.
  ExpectRecordedRows(0, 2, 21, 1, 60);
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{20, 1}));
  AdvanceTo(18);  // the first listing's first page, cursor on row 20
  ExpectRecordedRows(18, 1, 20, 1, 60);
}

TEST_F(ProgramTest, AResizeRepaintsForTheNewSize) {
  Start();
  AdvanceTo(3);
  terminal_.Resize(15, 50);
  // The repaint returns to the same wait without a key, so wait_ stays right at 3. With 15 rows
  // and the cursor on row 21, the window starts at 21 - 15 + 1 = 7.
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedRows(3, 7, 21, 1, 50);
  terminal_.Resize(25, 80);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(3);
  // A single key must lead to the next recorded screen, which shows that neither resize was taken
  // for a key.
  AdvanceTo(4);
  ExpectRecordedScreen(4);
}

TEST_F(ProgramTest, CtrlZSuspendsWithTheTerminalRestoredAndResumesTheSameWait) {
  Start();
  AdvanceTo(25);
  terminal_.SendKeys("\x1a");
  ASSERT_TRUE(terminal_.WaitForStop()) << terminal_.ScreenText();
  // Checked while the program is stopped, when the shell would have the terminal: its modes must
  // be back to those found at the start.
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  terminal_.SignalGroup(SIGCONT);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(25);
  // One key moves on by one wait, so neither the suspension nor the resumption used one up.
  AdvanceTo(26);
  ExpectRecordedScreen(26);
}

TEST_F(ProgramTest, InAnotherCharsetsLocaleTheLettersAreSentInThatCharset) {
  PtyOptions options;
  // Naming LC_ALL here keeps StartOn from adding its default, C.UTF-8.
  options.Env = {{"LC_ALL", "hu_HU.ISO-8859-2"}};
  Start(options);
  // The title and the first trace in ISO-8859-2.
  const std::string& sent = terminal_.Output();
  EXPECT_NE(sent.find(Latin2("Táblázat -- táblába fölvétel")), std::string::npos);
  EXPECT_NE(sent.find(Latin2("a következô 0 db elem van:")), std::string::npos);
  EXPECT_NE(sent.find(Latin2("Nagy László")), std::string::npos);
  // 0xC3 is the lead byte of "á", "ö" and "ô" in UTF-8; in ISO-8859-2 it would be "Ă", which
  // Hungarian does not use.
  EXPECT_EQ(sent.find("\xC3"), std::string::npos);  // no UTF-8
  // A letter typed in that charset is one key.
  terminal_.SendKeys(Latin2("ő"));
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  terminal_.SendKeys(" ");
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  EXPECT_NE(terminal_.Output().find(Latin2("Fölveszem \"Jaszovszky Sándor\"-t")),
            std::string::npos);
}

// The program under faults: a break, signals and a lost terminal at its key
// waits, suspend and resize, and streams of arbitrary bytes typed at it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "key_presses.h"
#include "program_fixture.h"

namespace {

class CtrlCAtEveryWait : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(CtrlCAtEveryWait, EndsWithCaretCAtTheCursorAndTheRecordsWrittenSoFar) {
  const int wait = GetParam();
  Start();
  AdvanceTo(wait);
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  const RecordedScreen& shown = Record()[wait];
  ExpectRecordedRows(wait, 1, shown.CursorRow - 1);
  EXPECT_EQ(terminal_.Row(shown.CursorRow), "^C");
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{shown.CursorRow + 1, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_EQ(NamesFile().size(), RecordsAtWait(wait) * 41);
}

// Waits are counted from 1 in names, as in the screen record.
std::string WaitName(const testing::TestParamInfo<int>& param) {
  return "Wait" + std::to_string(param.param + 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, CtrlCAtEveryWait, testing::Range(0, kWaits), WaitName);

struct Ending {
  int Signal;
  int Wait;
};

class EndingSignal : public ProgramTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingSignal, EndsTheRunWithTheTerminalRestoredAndNoRecordLost) {
  Start();
  AdvanceTo(GetParam().Wait);
  terminal_.Signal(GetParam().Signal);
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::KilledBy(GetParam().Signal));
  if (GetParam().Signal != SIGKILL) {
    EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  }
  EXPECT_EQ(NamesFile().size(), RecordsAtWait(GetParam().Wait) * 41);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         testing::Values(Ending{SIGTERM, 2}, Ending{SIGTERM, 40}, Ending{SIGHUP, 9},
                                         Ending{SIGHUP, 55}, Ending{SIGQUIT, 14},
                                         Ending{SIGUSR1, 20}, Ending{SIGALRM, 30},
                                         Ending{SIGPIPE, 45}, Ending{SIGSEGV, 5},
                                         Ending{SIGABRT, 50}, Ending{SIGKILL, 0},
                                         Ending{SIGKILL, 11}, Ending{SIGKILL, 60}),
                         [](const testing::TestParamInfo<Ending>& param) {
                           return std::string("SIG") + sigabbrev_np(param.param.Signal) + "AtWait" +
                                  std::to_string(param.param.Wait + 1);
                         });

struct StalledEnd {
  int Signal;
  ExitStatus Ends;
};
void PrintTo(const StalledEnd& end, std::ostream* out) {
  *out << sigabbrev_np(end.Signal);
}

class StalledTerminal : public ProgramTest, public testing::WithParamInterface<StalledEnd> {};

// Keys typed ahead run the program on into a terminal that has stopped
// reading: Ctrl-C and an ending signal still end it, the modes put back.
TEST_P(StalledTerminal, ASignalStillEndsTheRun) {
  Start();
  AdvanceTo(2);
  terminal_.StopReading();
  terminal_.SendKeys(std::string(30, ' '));
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Signal(GetParam().Signal);
  EXPECT_EQ(terminal_.WaitExit(), GetParam().Ends);
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminal,
                         testing::Values(StalledEnd{SIGINT, ExitStatus::Exited(255)},
                                         StalledEnd{SIGTERM, ExitStatus::KilledBy(SIGTERM)}),
                         [](const testing::TestParamInfo<StalledEnd>& param) {
                           return std::string("SIG") + sigabbrev_np(param.param.Signal);
                         });

// Presses a key at every wait until the program ends; its exit status.
std::optional<ExitStatus> PlayToEnd(PtyTerminal& terminal) {
  while (terminal.Running()) {
    terminal.SendKeys(" ");
    if (!terminal.WaitForKeyWait() && terminal.Running()) return std::nullopt;
  }
  return terminal.WaitExit();
}

// A limit on the file size is a disk that is full: the append that crosses it
// is cut short, the file ends there, and the run goes to its end.
TEST_F(ProgramTest, AFileSizeLimitEndsTheFileEarlyAndTheRunGoesOn) {
  Start({}, "ulimit -f 2");
  // The fill phase does not read the file back.
  for (; wait_ < 18; ++wait_) {
    ExpectRecordedScreen(wait_);
    terminal_.SendKeys(" ");
    ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  }
  EXPECT_EQ(NamesFile().size(), 2048u);
  EXPECT_EQ(PlayToEnd(terminal_), ExitStatus::Exited(0)) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

// A terminal whose modes cannot be read is left alone: one line on standard
// error (the terminal here, 132 columns wide so that it takes one row), with
// the reason in the language chosen and the system's words as it gives them.
TEST_F(ProgramTest, ATerminalWhoseModesCannotBeReadIsLeftAlone) {
#ifdef HASHDEMO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's runtime has to come before a preloaded library";
#endif
  for (auto [arguments, said] : {std::pair<std::vector<std::string>, std::string>{
                                     {},
                                     "hashdemo: terminál kell hozzá: nem olvasható ki a terminál "
                                     "üzemmódja: Input/output error"},
                                 {{"--lang", "en"},
                                  "hashdemo: needs a terminal: cannot read the terminal mode: "
                                  "Input/output error"}}) {
    PtyTerminal terminal;
    PtyOptions options;
    options.Columns = 132;
    options.WorkingDirectory = scratch_;
    options.Env = {{"LC_ALL", "C.UTF-8"}};
    options.Preload = HASHDEMO_FAIL_TCGETATTR_LIBRARY;
    std::vector<std::string> command = {HASHDEMO_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    terminal.Start(command, options);
    EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(1));
    EXPECT_EQ(terminal.Row(1), said) << terminal.ScreenText();
    EXPECT_EQ(terminal.Row(2), "");
    EXPECT_EQ(terminal.TerminalModes(), terminal.InitialModes());
    EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
  }
}

// Standard input, output and error take three descriptors, the terminal the
// fourth: no handle is left for the file, and the console needs none.
TEST_F(ProgramTest, WithOneFreeDescriptorTheRunGoesOnWithoutTheFile) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
  GTEST_SKIP() << "the sanitizers' runtime opens descriptors of its own";
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime opens descriptors of its own";
#endif
  Start({}, "ulimit -n 4");
  EXPECT_EQ(PlayToEnd(terminal_), ExitStatus::Exited(0)) << terminal_.ScreenText();
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
}

// A second copy in the same directory finds the file in use: it runs as when
// the file cannot be created, and the first copy's run stays the standard run.
TEST_F(ProgramTest, ASecondCopyLeavesTheFirstOnesFileAlone) {
  Start();
  AdvanceTo(5);
  const std::string records = NamesFile();
  {
    PtyTerminal second;
    StartOn(second);
    EXPECT_EQ(PlayToEnd(second), ExitStatus::Exited(0)) << second.ScreenText();
  }
  EXPECT_EQ(NamesFile(), records);
  for (; wait_ < kWaits; ++wait_) {
    ExpectRecordedScreen(wait_);
    terminal_.SendKeys(" ");
    if (wait_ + 1 < kWaits) {
      ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
    }
  }
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  ExpectRecordedScreen(kWaits);
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

// Another program puts a file of its own in the names file's place while the
// run waits: the run goes on with the file it opened, and the final delete
// leaves the other one alone.
TEST_F(ProgramTest, AFilePutInTheNamesFilesPlaceDuringTheRunStays) {
  Start();
  AdvanceTo(kWaits - 1);
  std::ofstream(scratch_ / "other.txt") << "another program's file";
  fs::rename(scratch_ / "other.txt", scratch_ / "_GenNev_.tmp");
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  ExpectRecordedScreen(kWaits);
  EXPECT_EQ(NamesFile(), "another program's file");
}

class LostTerminal : public ProgramTest, public testing::WithParamInterface<bool> {};

TEST_P(LostTerminal, TheRunEndsWithinASecondUsingAlmostNoCpu) {
  PtyOptions options;
  options.ForwardHangup = GetParam();
  Start(options);
  AdvanceTo(10);
  terminal_.CloseMaster();
  auto status = terminal_.WaitExit(std::chrono::milliseconds(1000));
  ASSERT_TRUE(status.has_value()) << "still running a second after the terminal went away";
  EXPECT_EQ(*status, ExitStatus::KilledBy(SIGHUP));
  EXPECT_LT(terminal_.CpuTime(), std::chrono::milliseconds(200));
}

INSTANTIATE_TEST_SUITE_P(Hangup, LostTerminal, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "with_sighup" : "read_fails";
                         });

class SuspendAndResize : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(SuspendAndResize, RepaintTheScreenExactlyAndKeepTheWait) {
  const int wait = GetParam();
  Start();
  AdvanceTo(wait);
  terminal_.SendKeys("\x1a");
  ASSERT_TRUE(terminal_.WaitForStop()) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  // Whatever the shell wrote meanwhile is painted over.
  terminal_.WriteSlave("\r\n[1]+  Stopped                 hashdemo\r\n$ fg\r\n");
  terminal_.SignalGroup(SIGCONT);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(wait);

  terminal_.Resize(40, 120);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(wait);
  terminal_.Resize(12, 50);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  // The 12 rows ending on the cursor's row: it stands on row 21, 15, 22 or 13.
  const std::map<int, int> kTopOn12Rows = {{0, 10}, {19, 4}, {33, 11}, {62, 2}};
  const int top = kTopOn12Rows.at(wait);
  ExpectRecordedRows(wait, top, top + 11, 1, 50);
  terminal_.Resize(25, 80);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(wait);
  AdvanceTo(wait + 1);
  ExpectRecordedScreen(wait + 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, SuspendAndResize, testing::Values(0, 19, 33, 62), WaitName);

TEST_F(ProgramTest, EveryKeyPressTypedAheadEndsItsWaitsExactly) {
  std::mt19937 random(852);
  std::string stream;
  int waits = 0;
  while (waits < 40) {
    // Each GetKey result ends one wait: a key without a code ends two.
    const KeyPress& press = KeyPresses()[random() % KeyPresses().size()];
    stream += press.Bytes;
    waits += static_cast<int>(press.Codes.size());
  }
  Start();
  terminal_.SendKeys(stream);
  ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
  ExpectRecordedScreen(waits);
}

TEST_F(ProgramTest, APasteOfThousandsOfBytesRunsItToTheEnd) {
  Start();
  terminal_.SendKeys(std::string(5000, 'x'));
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  ExpectRecordedScreen(kWaits);
}

TEST_F(ProgramTest, ArbitraryBytesNeverCrashOrHangIt) {
  std::mt19937 random(1252);
  Start();
  for (int burst = 0; burst < 40 && terminal_.Running(); ++burst) {
    std::string bytes;
    for (int i = static_cast<int>(random() % 64); i >= 0; --i) {
      char byte = static_cast<char>(random() % 256);
      // Not the bytes the terminal turns into signals (Ctrl-C, Ctrl-Z, Ctrl-\).
      if (byte == '\x03' || byte == '\x1a' || byte == '\x1c') byte = 'q';
      bytes += byte;
    }
    // Escape sequences cut anywhere, invalid UTF-8 and the silence after them.
    terminal_.SendKeys(bytes.substr(0, bytes.size() / 2));
    terminal_.Pump(std::chrono::milliseconds(random() % 80));
    terminal_.SendKeys(bytes.substr(bytes.size() / 2));
    ASSERT_TRUE(terminal_.WaitForKeyWait() || !terminal_.Running()) << terminal_.ScreenText();
  }
  while (terminal_.Running()) {
    terminal_.SendKeys(" ");
    ASSERT_TRUE(terminal_.WaitForKeyWait() || !terminal_.Running()) << terminal_.ScreenText();
  }
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  ExpectRecordedScreen(kWaits);
}

}  // namespace

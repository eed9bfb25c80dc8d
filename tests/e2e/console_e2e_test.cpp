// The console on a real terminal: console_demo runs its script on a
// pseudo-terminal read by a terminal emulator.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp852.h"
#include "harness/pty_terminal.h"
#include "harness/screen_assertions.h"
#include "key_presses.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Script = std::vector<std::string>;

const std::string kDemo = CONSOLE_DEMO_PATH;

// Once the program has ended, this shell prints a line of 85 characters at
// the cursor: it wraps only if the program gave the terminal's autowrap back.
const std::string kProbeShell = "trap : INT; \"$0\" \"$@\"; s=$?; printf '%085d' 0; exit $s";
const std::string kProbe80(80, '0');
const std::string kProbeRest(5, '0');

// "line 7" and so on: short lines, each on its own row.
std::string NumberedLine(int number) {
  return "line " + std::to_string(number);
}

// Writes `count` numbered lines, each with a line end.
Script NumberedLines(int count) {
  Script script;
  for (int number = 1; number <= count; ++number) {
    script.insert(script.end(), {"text", NumberedLine(number), "nl"});
  }
  return script;
}

Script Then(Script script, const Script& more) {
  script.insert(script.end(), more.begin(), more.end());
  return script;
}

class ConsoleE2eTest : public ::testing::Test {
 protected:
  void Start(Script script, const PtyOptions& options = {}) {
    script.insert(script.begin(), kDemo);
    terminal_.Start(script, options);
  }
  // Under kProbeShell; signals for the program go to the whole group then.
  void StartProbed(Script script, const PtyOptions& options = {}) {
    script.insert(script.begin(), {"/bin/sh", "-c", kProbeShell, kDemo});
    terminal_.Start(script, options);
  }
  ::testing::AssertionResult KeyWait() {
    if (terminal_.WaitForKeyWait()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no key wait\n" << terminal_.ScreenText();
  }
  ::testing::AssertionResult ModesRestored() {
    if (terminal_.TerminalModes() == terminal_.InitialModes()) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "terminal modes " << terminal_.TerminalModes()
                                         << "\n        before " << terminal_.InitialModes();
  }

  PtyTerminal terminal_;
};

// --- Pages, wrapping and scrolling

struct TerminalSize {
  int Rows;
  int Columns;
};
void PrintTo(const TerminalSize& size, std::ostream* out) {
  *out << size.Rows << "x" << size.Columns;
}

class PageTest : public ConsoleE2eTest, public ::testing::WithParamInterface<TerminalSize> {};

// On a terminal larger than 80x25 the screen stands at the top left and the
// rest stays blank.
TEST_P(PageTest, TitleCentredAndLinesWrapAtColumn80) {
  const std::string digits =
      "01234567890123456789012345678901234567890123456789012345678901234567890123456789";
  PtyOptions options;
  options.Rows = GetParam().Rows;
  options.Columns = GetParam().Columns;
  Start({"title", std::string(Cp852Text<"Táblázat">), "text", std::string(Cp852Text<"áôüő">), "nl",
         "text", std::string(80, 'a'), "nl", "text", digits + "abcde", "key"},
        options);
  ASSERT_TRUE(KeyWait());
  // A character in column 80 moves the cursor to the next row, so 80
  // characters and a line end leave an empty row.
  EXPECT_TRUE(ScreenIs(
      terminal_,
      {std::string(35, ' ') + "Táblázat", "", "áôüő", std::string(80, 'a'), "", digits, "abcde"},
      {7, 6}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageTest,
                         ::testing::Values(TerminalSize{25, 80}, TerminalSize{30, 100}),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.Rows) + "x" +
                                  std::to_string(param_info.param.Columns);
                         });

TEST_F(ConsoleE2eTest, LineFeedOnRow25ScrollsAndSoDoesAWrap) {
  Start(Then(NumberedLines(30), {"key", "text", std::string(85, 'w'), "key"}));
  ASSERT_TRUE(KeyWait());
  std::vector<std::string> rows;
  for (int number = 7; number <= 30; ++number) rows.push_back(NumberedLine(number));
  EXPECT_TRUE(ScreenIs(terminal_, rows, {25, 1}));

  terminal_.SendKeys(" ");
  ASSERT_TRUE(KeyWait());
  rows.erase(rows.begin());
  rows.insert(rows.end(), {std::string(80, 'w'), std::string(5, 'w')});
  EXPECT_TRUE(ScreenIs(terminal_, rows, {25, 6}));
}

// --- Keys

struct KeyCase {
  const char* Name;
  // Sent one after another, each once the program has read the one before.
  std::vector<std::string> Chunks;
  std::vector<int> Codes;
};
void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << key.Name;
}

class KeyTest : public ConsoleE2eTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, GetKeyGivesOneResultPerKey) {
  Start({"keys"});
  ASSERT_TRUE(KeyWait());
  const auto& chunks = GetParam().Chunks;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(terminal_.WaitForInputTaken()) << terminal_.ScreenText();
    }
    terminal_.SendKeys(chunks[i]);
  }
  ASSERT_TRUE(KeyWait());
  std::vector<std::string> rows;
  for (int code : GetParam().Codes) rows.push_back(std::to_string(code));
  EXPECT_TRUE(ScreenIs(terminal_, rows, {static_cast<int>(rows.size()) + 1, 1}));
}

// Every key press of the shared table, and what only a real terminal shows:
// a lone Esc ended by silence, and sequences split between writes.
std::vector<KeyCase> KeyCases() {
  std::vector<KeyCase> cases;
  for (const KeyPress& press : KeyPresses())
    cases.push_back({press.Name, {press.Bytes}, press.Codes});
  cases.insert(cases.end(), {KeyCase{"LoneEsc", {"\x1b"}, {27}},
                             KeyCase{"SplitAfterCsi", {"\x1b[", "A"}, {0, 72}},
                             KeyCase{"SplitAfterEsc", {"\x1b", "[15~"}, {0, 63}},
                             KeyCase{"SplitInParameters", {"\x1b[2", "4~"}, {0, 134}},
                             KeyCase{"SplitUtf8", {"\xC5", "\x91"}, {0x8B}}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(KeyCases()),
                         [](const auto& param_info) { return std::string(param_info.param.Name); });

// An escape sequence split after an earlier key: its first byte is timed
// from when it came, not from the key before.
TEST_F(ConsoleE2eTest, ASplitSequenceAfterAnEarlierKeyIsOneKey) {
  Start({"keys"});
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys("a");
  ASSERT_TRUE(KeyWait());
  terminal_.Pump(Millis(300));
  terminal_.SendKeys("\x1b");
  ASSERT_TRUE(terminal_.WaitForInputTaken()) << terminal_.ScreenText();
  terminal_.SendKeys("[A");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"97", "0", "72"}, {4, 1}));
}

TEST_F(ConsoleE2eTest, KeysTypedAheadWaitForTheirGetKey) {
  Start({"text", "ready", "key", "text", "busy", "nl", "pause", "200", "keys"});
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys("x");
  terminal_.SendKeys("ab");
  terminal_.SendKeys("\x1b[A");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"readybusy", "97", "98", "0", "72"}, {6, 1}));
}

// --- Ctrl-C

struct BreakCase {
  const char* Name;
  std::function<void(PtyTerminal&)> Break;
};
void PrintTo(const BreakCase& how, std::ostream* out) {
  *out << how.Name;
}

class BreakAtKeyWaitTest : public ConsoleE2eTest,
                           public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakAtKeyWaitTest, WritesCaretCRestoresTheTerminalAndExits255) {
  StartProbed({"text", "abc", "key", "text", "never"});
  ASSERT_TRUE(KeyWait());
  GetParam().Break(terminal_);
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  EXPECT_TRUE(ScreenIs(terminal_, {"abc^C", kProbe80, kProbeRest}, {3, 6}));
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, BreakAtKeyWaitTest,
    ::testing::Values(BreakCase{"CtrlC", [](PtyTerminal& term) { term.SendKeys("\x03"); }},
                      BreakCase{"Sigint", [](PtyTerminal& term) { term.SignalGroup(SIGINT); }}),
    [](const auto& param_info) { return std::string(param_info.param.Name); });

TEST_F(ConsoleE2eTest, CtrlCDuringOutputEndsAtTheNextWrite) {
  Start({"text", "go", "key", "flood"});
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys(" ");
  terminal_.SendKeys("xyz\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  CursorPos cursor = terminal_.Cursor();
  EXPECT_EQ(cursor.Column, 1);
  std::string last = terminal_.Row(cursor.Row - 1);
  EXPECT_TRUE(last.size() >= 2 && last.ends_with("^C")) << terminal_.ScreenText();
  EXPECT_EQ(terminal_.UnreadInput(), 0);
  EXPECT_TRUE(ModesRestored());
}

// --- Output while the run is busy elsewhere

// Text written before a long stretch of other work is on the screen long
// before that work is done.
TEST_F(ConsoleE2eTest, TextShowsWhileTheRunIsBusyElsewhere) {
  Start({"text", "abc", "nl", "text", "def", "busy", "4000", "text", "ghi", "key"});
  EXPECT_TRUE(terminal_.WaitForText("def", Millis(2000))) << terminal_.ScreenText();
  EXPECT_FALSE(terminal_.ScreenContains("ghi"));
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc", "defghi"}, {2, 7}));
}

// Where no thread can be had, text shows at the waits only, and the run goes
// on as usual.
struct NoThreadCase {
  const char* Name;
  Script Prefix;  // runs the program under the limit
};
void PrintTo(const NoThreadCase& limit, std::ostream* out) {
  *out << limit.Name;
}

class NoThreadTest : public ConsoleE2eTest, public ::testing::WithParamInterface<NoThreadCase> {};

TEST_P(NoThreadTest, TextShowsAtTheWaits) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers' runtime needs far more address space, and threads";
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime needs far more address space, and threads";
#endif
  Script script = GetParam().Prefix;
  script.insert(script.end(),
                {kDemo, "text", "abc", "key", "text", "def", "busy", "1000", "text", "ghi", "key"});
  terminal_.Start(script);
  ASSERT_TRUE(KeyWait());
  const fs::path threads = "/proc/" + std::to_string(terminal_.Pid()) + "/task";
  EXPECT_EQ(std::distance(fs::directory_iterator(threads), fs::directory_iterator{}), 1)
      << "the program has a thread besides its own";
  terminal_.SendKeys(" ");
  EXPECT_FALSE(terminal_.WaitForText("def", Millis(500)));
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abcdefghi"}, {1, 10}));
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(0));
  EXPECT_TRUE(ModesRestored());
}

// A limit of one process for its user, as an ordinary user (root has none).
Script OneProcess() {
  Script prefix;
  if (geteuid() == 0) prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  prefix.insert(prefix.end(), {"prlimit", "--nproc=1"});
  return prefix;
}

INSTANTIATE_TEST_SUITE_P(Limits, NoThreadTest,
                         ::testing::Values(
                             // Thread stacks of 1 GB in an address space of 300 MB.
                             NoThreadCase{
                                 "AddressSpace",
                                 {"/bin/sh", "-c",
                                  "ulimit -s 1000000 && ulimit -v 300000 && exec \"$0\" \"$@\""}},
                             NoThreadCase{"Processes", OneProcess()}),
                         [](const auto& param_info) { return std::string(param_info.param.Name); });

// The terminal blinked when the program started: its text does not.
TEST_F(ConsoleE2eTest, BlinkingIsOffFromTheStart) {
  terminal_.Start({"/bin/sh", "-c", "printf '\\033[5m'; exec \"$0\" \"$@\"", kDemo, "text", "abc",
                   "key"});
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc"}, {1, 4}));
  EXPECT_FALSE(terminal_.Blinks(1, 1));
}

// --- Normal end

TEST_F(ConsoleE2eTest, EndLeavesTheScreenAndRestoresTheTerminal) {
  StartProbed({"text", "bye", "exit", "3"});
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(3));
  EXPECT_TRUE(ScreenIs(terminal_, {"bye" + std::string(77, '0'), std::string(8, '0')}, {2, 9}));
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
}

// --- Resizing

struct ResizeCase {
  int Lines;  // numbered lines written before the key wait
  int Rows;
  int Columns;
  int Top;  // the screen row shown on the terminal's first row
};
void PrintTo(const ResizeCase& resize, std::ostream* out) {
  *out << resize.Lines << " lines, then " << resize.Rows << "x" << resize.Columns;
}

class ResizeTest : public ConsoleE2eTest, public ::testing::WithParamInterface<ResizeCase> {};

// A smaller terminal shows rows 1 to R while the cursor is on row R or above,
// else the R rows ending at the cursor's row; columns from 1.
TEST_P(ResizeTest, RepaintsTheWindowHoldingTheCursor) {
  const ResizeCase& resize = GetParam();
  // Long lines, so that a narrow terminal cuts them.
  const std::string tail(60, '-');
  Script script;
  for (int number = 1; number <= resize.Lines; ++number) {
    script.insert(script.end(), {"text", NumberedLine(number) + tail, "nl"});
  }
  Start(Then(script, {"key"}));
  ASSERT_TRUE(KeyWait());

  // What the 80x25 screen holds: the last lines, the cursor on the row below.
  std::vector<std::string> screen(25);
  int first = std::max(1, resize.Lines - 23);
  for (int number = first; number <= resize.Lines; ++number) {
    screen[number - first] = NumberedLine(number) + tail;
  }
  int cursor_row = resize.Lines - first + 2;

  // Terminals redraw as they like when resized; the program repaints all.
  terminal_.WriteSlave("\x1b[H\x1b[2Jgarbage");
  terminal_.Resize(resize.Rows, resize.Columns);
  ASSERT_TRUE(KeyWait());
  const int top = resize.Top;
  std::vector<std::string> window;
  for (int row = top; row < top + std::min(resize.Rows, 25); ++row) {
    window.push_back(screen[row - 1].substr(0, resize.Columns));
  }
  EXPECT_TRUE(ScreenIs(terminal_, window, {cursor_row - top + 1, 1}));

  terminal_.Resize(25, 80);
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, screen, {cursor_row, 1}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         // 30 lines leave the cursor on row 25, 12 lines on row 13,
                         // 5 on row 6 and 3 on row 4.
                         ::testing::Values(ResizeCase{30, 30, 100, 1}, ResizeCase{30, 10, 40, 16},
                                           ResizeCase{5, 10, 80, 1}, ResizeCase{12, 10, 80, 4},
                                           ResizeCase{30, 25, 50, 1}, ResizeCase{3, 3, 20, 2}),
                         [](const auto& param_info) {
                           return std::to_string(param_info.param.Lines) + "LinesOn" +
                                  std::to_string(param_info.param.Rows) + "x" +
                                  std::to_string(param_info.param.Columns);
                         });

// --- Suspend

TEST_F(ConsoleE2eTest, CtrlZSuspendsRestoredAndResumesTheSameWait) {
  Start({"text", "abc", "nl", "text", "waiting", "key", "text", " done", "key"});
  ASSERT_TRUE(KeyWait());
  std::vector<std::string> rows = terminal_.Rows();
  EXPECT_NE(terminal_.TerminalModes(), terminal_.InitialModes());

  terminal_.SendKeys("\x1a");
  ASSERT_TRUE(terminal_.WaitForStop()) << terminal_.ScreenText();
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
  // What a shell shows while the job is stopped.
  terminal_.WriteSlave("\r\n[1]+  Stopped   console_demo\r\n$ fg\r\n");

  terminal_.SignalGroup(SIGCONT);
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, rows, {2, 8}));
  EXPECT_NE(terminal_.TerminalModes(), terminal_.InitialModes());
  terminal_.SendKeys("x");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc", "waiting done"}, {2, 13}));
}

// A second and a third Ctrl-Z suspend as the first did: the program's own
// handler is back after every resume.
TEST_F(ConsoleE2eTest, EveryCtrlZSuspendsRestored) {
  Start({"text", "abc", "nl", "text", "waiting", "key", "text", " done", "key"});
  ASSERT_TRUE(KeyWait());
  std::vector<std::string> rows = terminal_.Rows();
  for (int time = 1; time <= 3; ++time) {
    terminal_.SendKeys("\x1a");
    ASSERT_TRUE(terminal_.WaitForStop()) << "Ctrl-Z " << time << "\n" << terminal_.ScreenText();
    EXPECT_TRUE(ModesRestored()) << "Ctrl-Z " << time;
    terminal_.WriteSlave("\r\n[1]+  Stopped   console_demo\r\n$ fg\r\n");
    terminal_.SignalGroup(SIGCONT);
    ASSERT_TRUE(KeyWait());
    EXPECT_TRUE(ScreenIs(terminal_, rows, {2, 8})) << "Ctrl-Z " << time;
  }
  terminal_.SendKeys("x");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc", "waiting done"}, {2, 13}));
}

// A stop the program did not ask for: meanwhile the shell put the modes back
// and wrote over the screen; on SIGCONT the program takes the terminal again.
TEST_F(ConsoleE2eTest, StopAndContinueFromOutsideTakeTheTerminalAgain) {
  Start({"text", "abc", "nl", "text", "waiting", "key", "keys"});
  ASSERT_TRUE(KeyWait());
  std::vector<std::string> rows = terminal_.Rows();
  const std::string raw_modes = terminal_.TerminalModes();
  terminal_.Signal(SIGSTOP);
  ASSERT_TRUE(terminal_.WaitForStop()) << terminal_.ScreenText();
  terminal_.RestoreInitialModes();
  terminal_.WriteSlave("\r\n[1]+  Stopped   console_demo\r\n$ fg\r\n");
  terminal_.Signal(SIGCONT);
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, rows, {2, 8}));
  EXPECT_EQ(terminal_.TerminalModes(), raw_modes);
  // Raw again: a CR comes as 13, not as a line end turned into 10.
  terminal_.SendKeys("x\r");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc", "waiting13"}, {3, 1}));
}

// --- Signals and a terminal that goes away

class EndingSignalTest : public ConsoleE2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, RestoresTheTerminalAndEndsByTheSignal) {
  Start({"text", "abc", "key"});
  ASSERT_TRUE(KeyWait());
  terminal_.Signal(GetParam());
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::KilledBy(GetParam()));
  EXPECT_TRUE(ScreenIs(terminal_, {"abc"}));
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
}

std::string SignalName(const ::testing::TestParamInfo<int>& param_info) {
  if (param_info.param >= SIGRTMIN) return "RTMIN" + std::to_string(param_info.param - SIGRTMIN);
  return sigabbrev_np(param_info.param);
}

// Every signal whose default action ends a process, but SIGKILL.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE, SIGPOLL, SIGPWR,
                                           SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         SignalName);

class FatalSignalTest : public ConsoleE2eTest, public ::testing::WithParamInterface<int> {};

// A crash cannot wait for the program: the handler restores the modes,
// autowrap and the cursor itself.
TEST_P(FatalSignalTest, RestoresTheTerminalAndEndsByTheSignal) {
  Start({"text", "abc", "key"});
  ASSERT_TRUE(KeyWait());
  terminal_.Signal(GetParam());
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::KilledBy(GetParam()));
  EXPECT_TRUE(ScreenIs(terminal_, {"abc"}, {1, 4}));
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
  EXPECT_TRUE(terminal_.Output().ends_with("\x1b[?7h")) << "autowrap not given back";
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         ::testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS,
                                           SIGTRAP),
                         SignalName);

class HarmlessSignalTest : public ConsoleE2eTest, public ::testing::WithParamInterface<int> {};

TEST_P(HarmlessSignalTest, LeavesTheWaitAsItWas) {
  Start({"text", "abc", "key", "text", "def", "key"});
  ASSERT_TRUE(KeyWait());
  terminal_.Signal(GetParam());
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc"}, {1, 4}));
  terminal_.SendKeys(" ");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abcdef"}, {1, 7}));
}

INSTANTIATE_TEST_SUITE_P(Signals, HarmlessSignalTest, ::testing::Values(SIGCHLD, SIGURG, SIGWINCH),
                         SignalName);

// A long stretch of output that never waits still ends at an ending signal.
TEST_F(ConsoleE2eTest, AnEndingSignalDuringOutputEndsTheRun) {
  Start({"key", "flood"});
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys(" ");
  ASSERT_TRUE(terminal_.WaitForText("line 1")) << terminal_.ScreenText();
  terminal_.Signal(SIGTERM);
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::KilledBy(SIGTERM));
  EXPECT_TRUE(ModesRestored());
  EXPECT_TRUE(terminal_.CursorVisible());
}

// --- A terminal that stops reading

// Who is left waiting for room when the terminal stops reading: the thread
// that paints text the run leaves standing (during 100 ms of other work, the
// run's next write then waits for that frame), or the console's own thread
// painting at a key wait.
enum class Writer { kPromptThread, kConsole };

struct StallCase {
  const char* Name;
  int Signal;
  ExitStatus Ends;
};
void PrintTo(const StallCase& stall, std::ostream* out) {
  *out << stall.Name;
}

class StalledTerminalTest : public ConsoleE2eTest,
                            public ::testing::WithParamInterface<std::tuple<Writer, StallCase>> {};

TEST_P(StalledTerminalTest, EveryEndingSignalStillEndsTheRun) {
  const auto& [writer, stall] = GetParam();
  if (writer == Writer::kPromptThread) {
    Start({"text", "abc", "key", "text", "def", "busy", "100", "text", "ghi", "key"});
  } else {
    Start({"text", "abc", "key", "text", "def", "key"});
  }
  ASSERT_TRUE(KeyWait());
  terminal_.StopReading();
  terminal_.SendKeys("  ");
  if (writer == Writer::kPromptThread) {
    ASSERT_TRUE(terminal_.WaitForSyscall(SYS_futex)) << "the run does not wait for the frame";
  } else {
    ASSERT_TRUE(terminal_.WaitForInputTaken());
  }
  terminal_.Signal(stall.Signal);
  EXPECT_EQ(terminal_.WaitExit(), stall.Ends);
  EXPECT_TRUE(ModesRestored());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StalledTerminalTest,
    ::testing::Combine(::testing::Values(Writer::kPromptThread, Writer::kConsole),
                       ::testing::Values(StallCase{"TERM", SIGTERM, ExitStatus::KilledBy(SIGTERM)},
                                         StallCase{"HUP", SIGHUP, ExitStatus::KilledBy(SIGHUP)},
                                         StallCase{"QUIT", SIGQUIT, ExitStatus::KilledBy(SIGQUIT)},
                                         StallCase{"INT", SIGINT, ExitStatus::Exited(255)},
                                         StallCase{"SEGV", SIGSEGV,
                                                   ExitStatus::KilledBy(SIGSEGV)})),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param) == Writer::kPromptThread ? "PromptThread"
                                                                                : "Console") +
             "SIG" + std::get<1>(param_info.param).Name;
    });

struct HangupCase {
  const char* Name;
  Script Steps;
  std::string Keys;  // sent once the program waits for a key, before the terminal goes
  // Off: no SIGHUP reaches the program, only the end of its terminal.
  bool ForwardHangup;
};
void PrintTo(const HangupCase& hangup, std::ostream* out) {
  *out << hangup.Name;
}

class HangupTest : public ConsoleE2eTest, public ::testing::WithParamInterface<HangupCase> {};

TEST_P(HangupTest, ProgramEndsPromptlyWithLittleCpu) {
  PtyOptions options;
  options.ForwardHangup = GetParam().ForwardHangup;
  Start(GetParam().Steps, options);
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys(GetParam().Keys);
  auto cpu_before = terminal_.CpuTime();
  terminal_.CloseMaster();
  auto status = terminal_.WaitExit(Millis(1000));
  ASSERT_TRUE(status) << "still running a second after the terminal went away";
  EXPECT_EQ(*status, ExitStatus::KilledBy(SIGHUP));
  EXPECT_LT(terminal_.CpuTime() - cpu_before, Millis(200));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, HangupTest,
    ::testing::Values(HangupCase{"AtKeyWait", {"text", "abc", "key"}, "", true},
                      HangupCase{"DuringOutput", {"key", "flood"}, " ", true},
                      HangupCase{"AtKeyWaitWithoutSighup", {"text", "abc", "key"}, "", false}),
    [](const auto& param_info) { return std::string(param_info.param.Name); });

// --- Where the program runs

TEST_F(ConsoleE2eTest, NoTerminalAtAllGivesOneLineOnStandardError) {
  DetachedRun run = RunWithoutTerminal({kDemo, "text", "abc", "key"});
  ASSERT_TRUE(run.Status) << "did not end";
  EXPECT_FALSE(run.Status->Signaled) << *run.Status;
  EXPECT_NE(run.Status->Code, 0);
  EXPECT_EQ(run.Stdout, "");
  EXPECT_TRUE(run.Stderr.ends_with('\n')) << run.Stderr;
  EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
}

TEST_F(ConsoleE2eTest, RedirectedStandardInputAndOutputChangeNothing) {
  PtyOptions options;
  options.StdinDevNull = true;
  options.StdoutDevNull = true;
  Start({"text", "abc", "nl", "keys"}, options);
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys("a\x1b[B");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"abc", "97", "0", "80"}, {5, 1}));
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(), ExitStatus::Exited(255));
  EXPECT_TRUE(ModesRestored());
}

class LocaleTest : public ConsoleE2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LocaleTest, Cp852LettersShowAndTypeAsThemselves) {
  PtyOptions options;
  options.Env = {{"LANG", GetParam()}, {"LC_ALL", GetParam()}};
  Start({"text", std::string(Cp852Text<"áôüőűÁ">), "nl", "keys"}, options);
  ASSERT_TRUE(KeyWait());
  terminal_.SendKeys("őÁ");
  ASSERT_TRUE(KeyWait());
  EXPECT_TRUE(ScreenIs(terminal_, {"áôüőűÁ", "139", "181"}, {4, 1}));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, ::testing::Values("C.UTF-8", "C"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

}  // namespace
}  // namespace e2e

// The Windows console edition under Wine: hashdemo.exe in Wine's console host,
// which runs in a pseudo-terminal behind a terminal emulator, compared with the
// checked-in screen record of the standard run.
//
// Wine's console host takes the terminal out of line mode only once it is up,
// and keys typed before that are echoed; so the first key waits for raw mode
// and a quiet spell. After that a key is sent once the terminal shows the
// wait's recorded screen: output reaches the console at key waits only, and a
// key that came early would stay typed ahead for that same wait.

#include <gtest/gtest.h>
#include <termios.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "transcript_compare.h"
#include "harness/pty_terminal.h"
#include "key_presses.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "screen_record_file.h"

namespace {

namespace fs = std::filesystem;
using e2e::CursorPos;
using e2e::ExitStatus;
using e2e::Millis;
using e2e::PtyOptions;
using e2e::PtyTerminal;

constexpr int kWaits = 65;
// Wine's first start in a fresh prefix sets the prefix up: several seconds.
constexpr Millis kStartTimeout{60000};
constexpr Millis kScreenTimeout{20000};
// No output for this long: the console host has drawn all it will.
constexpr Millis kQuietSpell{300};

const std::vector<RecordedScreen>& Record() {
  static const std::vector<RecordedScreen> record =
      ReadScreenRecord(HASHDEMO_TEST_DATA "/standard_run.screens");
  return record;
}

// The names file after the fill phase: the whole working buffer after each of
// the 100 names, as the run appends it.
const std::string& AllRecords() {
  static const std::string records = [] {
    RandomSeed = 0;
    NameString current{};
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
      AssignName(current, NameText(MakeRandomName()));
      bytes.append(reinterpret_cast<const char*>(&current), sizeof current);
    }
    return bytes;
  }();
  return records;
}

bool ShowsRecorded(const PtyTerminal& terminal, const RecordedScreen& expected) {
  for (int row = 1; row <= 25; ++row) {
    if (terminal.Row(row) != expected.Rows[row - 1]) return false;
  }
  return terminal.Cursor() == CursorPos{expected.CursorRow, expected.CursorColumn};
}

bool RawMode(const PtyTerminal& terminal) {
  struct termios modes {};
  return tcgetattr(terminal.SlaveFd(), &modes) == 0 && (modes.c_lflag & ICANON) == 0;
}

class WineTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hashdemo-wine-XXXXXX";
    scratch_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Starts a Windows program in Wine's console and waits until the console
  // host has the terminal in raw mode and has drawn what it will.
  void Start(const std::string& program, PtyOptions options = {},
             const std::vector<std::string>& arguments = {}) {
    StartOn(terminal_, program, options, arguments);
  }
  void StartOn(PtyTerminal& terminal, const std::string& program, PtyOptions options = {},
               const std::vector<std::string>& arguments = {}) {
    options.WorkingDirectory = scratch_;
    options.Env.push_back({"WINEPREFIX", HASHDEMO_WINE_PREFIX});
    options.Env.push_back({"WINEDEBUG", "-all"});
    std::vector<std::string> command = {HASHDEMO_WINE, program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    terminal.Start(command, options);
    // A program that ends at once may be gone before raw mode is seen.
    ASSERT_TRUE(terminal.WaitUntil(RawMode, kStartTimeout) || !terminal.Running())
        << terminal.ScreenText();
    Quiet(terminal);
  }
  static void Quiet(PtyTerminal& terminal) {
    while (terminal.Pump(kQuietSpell)) {
    }
  }
  // The terminal shows the recorded screen of `wait` (0-based; kWaits: the end).
  void ExpectRecorded(int wait) { ExpectRecordedOn(terminal_, wait); }
  static void ExpectRecordedOn(PtyTerminal& terminal, int wait) {
    EXPECT_TRUE(terminal.WaitUntil(
        [&](const PtyTerminal& shown) { return ShowsRecorded(shown, Record()[wait]); },
        kScreenTimeout))
        << Record()[wait].Title << "\n"
        << terminal.ScreenText();
  }
  // Presses a blank at each wait from `from` until the program waits at `wait`.
  void AdvanceTo(int wait, int from = 0) { AdvanceOn(terminal_, wait, from); }
  static void AdvanceOn(PtyTerminal& terminal, int wait, int from = 0) {
    for (int at = from; at < wait; ++at) {
      ExpectRecordedOn(terminal, at);
      if (HasFailure()) return;
      terminal.SendKeys(" ");
    }
    ExpectRecordedOn(terminal, wait);
  }
  // Presses a blank whenever the output has stopped, until the program ends.
  static void PlayToTheEnd(PtyTerminal& terminal) {
    for (int i = 0; i < 200 && terminal.Running(); ++i) {
      terminal.SendKeys(" ");
      Quiet(terminal);
    }
  }
  std::string NamesFile() const {
    std::ifstream in(scratch_ / "_GenNev_.tmp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path scratch_;
  PtyTerminal terminal_;
};

class StandardRun : public WineTest, public testing::WithParamInterface<bool> {};

// With and without standard output redirected: the program writes to the
// console itself. (Wine makes a console of the terminal only while standard
// input is on it, so a redirected standard input is not tried here.)
TEST_P(StandardRun, ShowsEveryRecordedScreenAndKeepsTheNamesFile) {
  PtyOptions options;
  options.StdoutDevNull = GetParam();
  Start(HASHDEMO_EXE, options);
  for (int wait = 0; wait < kWaits; ++wait) {
    ExpectRecorded(wait);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(NamesFile(), AllRecords().substr(0, RecordsAtWait(wait) * 41))
        << Record()[wait].Title;
    terminal_.SendKeys(" ");
  }
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_TRUE(ShowsRecorded(terminal_, Record()[kWaits])) << Record()[kWaits].Title << "\n"
                                                          << terminal_.ScreenText();
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
  EXPECT_TRUE(terminal_.CursorVisible());
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
}

INSTANTIATE_TEST_SUITE_P(Redirected, StandardRun, testing::Bool());

// In Hungarian, and with --lang en in English, the system's error code as
// a number; standard error is a file, so the text is UTF-8.
TEST_F(WineTest, WithoutAConsoleItSaysSoAndEndsWith1) {
  PtyOptions options;
  options.WorkingDirectory = scratch_;
  options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
  for (auto [arguments, said] : {std::pair<std::vector<std::string>, std::string>{
                                     {},
                                     "hashdemo: terminál kell hozzá: nincs konzol (a CONIN$ nem "
                                     "nyitható meg) (hibakód: "},
                                 {{"--lang", "en"},
                                  "hashdemo: needs a terminal: no console (CONIN$ cannot be "
                                  "opened) (error "}}) {
    std::vector<std::string> command = {HASHDEMO_WINE, HASHDEMO_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    e2e::DetachedRun run = e2e::RunWithoutTerminal(command, options, kStartTimeout);
    EXPECT_EQ(run.Status, ExitStatus::Exited(1));
    ASSERT_EQ(run.Stderr.rfind(said, 0), 0u) << run.Stderr;
    const std::string code = run.Stderr.substr(said.size());
    EXPECT_TRUE(code.size() > 2 && code.find_first_not_of("0123456789") == code.size() - 2 &&
                code.ends_with(")\n"))
        << run.Stderr;
    EXPECT_EQ(run.Stdout, "");
    EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
  }
}

// What ships: no debug information, and the version resource that the file's
// properties show.
TEST_F(WineTest, TheProgramShipsStrippedWithItsVersionResource) {
  std::string sections;
  if (FILE* objdump = popen(HASHDEMO_OBJDUMP " -h " HASHDEMO_EXE, "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, objdump)) > 0;) {
      sections.append(buffer, got);
    }
    EXPECT_EQ(pclose(objdump), 0);
  }
  EXPECT_NE(sections.find(" .text "), std::string::npos) << sections;
  EXPECT_NE(sections.find(" .rsrc "), std::string::npos) << sections;
  EXPECT_EQ(sections.find(".debug"), std::string::npos) << sections;

  PtyOptions options;
  options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
  e2e::DetachedRun run = e2e::RunWithoutTerminal(
      {HASHDEMO_WINE, HASHDEMO_VERSION_INFO, "Z:" HASHDEMO_EXE}, options, kStartTimeout);
  EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stdout;
  EXPECT_EQ(run.Stdout,
            "FileVersion number: " HASHDEMO_VERSION
            ".0\n"
            "ProductName: hashdemo\n"
            "ProductVersion: " HASHDEMO_VERSION
            "\n"
            "FileVersion: " HASHDEMO_VERSION
            "\n"
            "FileDescription: A hash table with separate chaining, narrated on the console\n"
            "CompanyName: The hashdemo developers\n"
            "LegalCopyright: Copyright (c) 2026 The hashdemo developers. MIT licence.\n"
            "OriginalFilename: hashdemo.exe\n");
}

// Started from Git Bash's terminal, whose pipes are no console (with a
// hidden console, or none), it says how to run it instead of showing nothing
// (on standard error, which there is the terminal: a pipe, so the line ends in
// LF), in the language chosen, the commands as they are typed.
TEST_F(WineTest, StartedFromMinttyItSaysHowToRunIt) {
  for (auto [arguments, said] : {std::pair<std::vector<std::string>, std::string>{
                                     {},
                                     "hashdemo: terminál kell hozzá: a mintty (a Git Bash "
                                     "terminálja) nem konzol: futtasd a Windows Terminalban, a "
                                     "cmd-ben vagy a PowerShellben, vagy így: winpty "
                                     "./hashdemo.exe\n"},
                                 {{"--lang", "en"},
                                  "hashdemo: needs a terminal: mintty (Git Bash's terminal) is "
                                  "no console: run it in Windows Terminal, cmd or PowerShell, or "
                                  "as: winpty ./hashdemo.exe\n"}}) {
    std::vector<std::string> command = {"Z:" HASHDEMO_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    PtyTerminal terminal;
    StartOn(terminal, HASHDEMO_MINTTY_START, {}, command);
    EXPECT_EQ(terminal.WaitExit(Millis(60000)), ExitStatus::Exited(0));
    std::ifstream in(scratch_ / "mintty_start.txt", std::ios::binary);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string ended = said + "exit code 1\n";
    EXPECT_EQ(report, "with a console:\n" + ended + "with none:\n" + ended);
  }
}

TEST_F(WineTest, TheTranscriptIsTheCheckedInOne) {
  PtyOptions options;
  options.WorkingDirectory = scratch_;
  options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
  e2e::DetachedRun run = e2e::RunWithoutTerminal({HASHDEMO_WINE, HASHDEMO_EXE, "--transcript"},
                                                 options, kStartTimeout);
  EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stderr;
  std::ifstream in(HASHDEMO_TEST_DATA "/standard_run.transcript", std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(SameTranscript(run.Stdout, expected)) << "the transcript differs";
}

// The seed makes the round, and the Windows console edition makes it as the
// terminal's does: the checked-in rounds, answers from a file.
TEST_F(WineTest, AQuizRoundOfASeedIsTheCheckedInOne) {
  for (auto [round, language] :
       {std::pair<std::string, std::string>{"quiz_right", "hu"}, {"quiz_wrong_en", "en"}}) {
    PtyOptions options;
    options.WorkingDirectory = scratch_;
    options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
    e2e::DetachedRun run = e2e::RunWithoutTerminal(
        {"/bin/sh", "-c", "exec \"$0\" \"$1\" --lang \"$2\" --quiz --seed 162 --transcript <\"$3\"",
         HASHDEMO_WINE, HASHDEMO_EXE, language, HASHDEMO_TEST_DATA "/" + round + ".answers"},
        options, kStartTimeout);
    EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stderr;
    std::ifstream in(HASHDEMO_TEST_DATA "/" + round + ".transcript", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    EXPECT_TRUE(SameTranscript(run.Stdout, expected)) << round << " differs";
  }
}

// Finding the fault on the Windows console edition: an exercise in each
// language, its answers from a file, as the checked-in sessions.
TEST_F(WineTest, AFaultExerciseIsTheCheckedInOne) {
  for (auto [record, exercise, language] :
       {std::tuple<std::string, std::string, std::string>{"fault_4", "4", "hu"},
        {"fault_5_en", "5", "en"}}) {
    PtyOptions options;
    options.WorkingDirectory = scratch_;
    options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
    e2e::DetachedRun run = e2e::RunWithoutTerminal(
        {"/bin/sh", "-c", "exec \"$0\" \"$1\" --lang \"$2\" --fault=\"$3\" --transcript <\"$4\"",
         HASHDEMO_WINE, HASHDEMO_EXE, language, exercise,
         HASHDEMO_TEST_DATA "/" + record + ".answers"},
        options, kStartTimeout);
    EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stderr;
    std::ifstream in(HASHDEMO_TEST_DATA "/" + record + ".transcript", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    EXPECT_TRUE(SameTranscript(run.Stdout, expected)) << record << " differs";
  }
}

// Keys alone at the Windows console: an answer typed, its feedback and trace,
// a key that turns the page, and the next question.
TEST_F(WineTest, AQuizIsAnsweredAtTheConsole) {
  Start(HASHDEMO_EXE, {}, {"--lang", "en", "--quiz", "--seed", "162"});
  auto shows = [&](int row, const std::string& text) {
    return terminal_.WaitUntil([&](const PtyTerminal& shown) { return shown.Row(row) == text; },
                               kScreenTimeout);
  };
  // Each kind's first question comes after a row that says how it is answered.
  EXPECT_TRUE(shows(6, " Buckets: XOR all the bytes of the name; the bucket is that modulo 16."))
      << terminal_.ScreenText();
  EXPECT_TRUE(shows(7, "Question 1/10: which bucket does \"Bradics Enikô\" go to?"))
      << terminal_.ScreenText();
  terminal_.SendKeys("6\r");
  EXPECT_TRUE(shows(10, " Right: 6 (XOR: D6).")) << terminal_.ScreenText();
  EXPECT_TRUE(shows(12, "  into bucket 6, which already holds 0 names:")) << terminal_.ScreenText();
  EXPECT_TRUE(shows(25, "-- More: any key --")) << terminal_.ScreenText();
  terminal_.SendKeys(" ");
  EXPECT_TRUE(shows(4, "Question 2/10: bucket 8 holds Gáspárné Timkó Gabriella/Chák Gábor."))
      << terminal_.ScreenText();
}

// A lab script as PowerShell's `>` writes it: UTF-16 after its byte-order
// mark, with CR LF line ends. The letter U+011A is the bytes 1A 01, and 1A
// would end a script read in the C library's text mode.
TEST_F(WineTest, AUtf16LabScriptIsReadWhole) {
  std::string script = "\xFF\xFE";
  for (char16_t unit : std::u16string(u"f \u011Ava Kiss\r\nk \u011Ava Kiss\r\n")) {
    script += static_cast<char>(unit & 0xFF);
    script += static_cast<char>(unit >> 8);
  }
  std::ofstream(scratch_ / "script.txt", std::ios::binary) << script;
  PtyOptions options;
  options.WorkingDirectory = scratch_;
  options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
  e2e::DetachedRun run =
      e2e::RunWithoutTerminal({"/bin/sh", "-c", "exec \"$0\" \"$1\" --lab --transcript <script.txt",
                               HASHDEMO_WINE, HASHDEMO_EXE},
                              options, kStartTimeout);
  EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stderr;
  EXPECT_NE(run.Stdout.find("> k \u011Ava Kiss\n"), std::string::npos) << run.Stdout;
  EXPECT_NE(run.Stdout.find(" Megvan"), std::string::npos) << run.Stdout;
}

TEST_F(WineTest, CtrlCAtAWaitEndsWithCaretCAndTheRecordsWrittenSoFar) {
  constexpr int kWait = 2;
  Start(HASHDEMO_EXE);
  AdvanceTo(kWait);
  terminal_.SendKeys("\x03");
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(255));
  const RecordedScreen& shown = Record()[kWait];
  for (int row = 1; row < shown.CursorRow; ++row) {
    EXPECT_EQ(terminal_.Row(row), shown.Rows[row - 1]) << terminal_.ScreenText();
  }
  EXPECT_EQ(terminal_.Row(shown.CursorRow), "^C") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{shown.CursorRow + 1, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_EQ(NamesFile(), AllRecords().substr(0, RecordsAtWait(kWait) * 41));
}

// Wine has no window to close: its console goes with the terminal, and the
// hang-up ends the program at once (by the signal, not by a control event).
TEST_F(WineTest, TheTerminalGoingAwayEndsTheRunAtOnceAndKeepsTheRecords) {
  constexpr int kWait = 2;
  Start(HASHDEMO_EXE);
  AdvanceTo(kWait);
  terminal_.CloseMaster();
  EXPECT_TRUE(terminal_.WaitExit(kScreenTimeout).has_value());
  EXPECT_EQ(NamesFile(), AllRecords().substr(0, RecordsAtWait(kWait) * 41));
}

TEST_F(WineTest, ACtrlBreakNotedByTheHandlerEndsAWaitWithCaretC) {
  Start(HASHDEMO_BREAK_DEMO);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(255));
  EXPECT_EQ(terminal_.Row(1), "waiting for a key") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(2), "^C") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{3, 1}));
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
}

TEST_F(WineTest, AFrameWritesOnlyTheCellsThatChanged) {
  Start(HASHDEMO_CHANGED_CELLS);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_EQ(terminal_.Row(1), "first frame, second frame") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Row(6), "          mark") << terminal_.ScreenText();
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{2, 1}));
}

TEST_F(WineTest, AFrameAfterTheWindowWasScrolledBackLandsInTheWindow) {
  Start(HASHDEMO_SCROLLED_WINDOW);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_TRUE(terminal_.ScreenContains("0 failed")) << terminal_.ScreenText();
}

TEST_F(WineTest, TheConsoleIsSetForTheRunAndLeftAsFound) {
  Start(HASHDEMO_CONSOLE_RESTORE);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_TRUE(terminal_.ScreenContains("0 failed")) << terminal_.ScreenText();
}

// A cursor or function key reads as 0 and then its scan code: two waits.
TEST_F(WineTest, ACursorKeyEndsTwoWaits) {
  constexpr const char* kKeys[] = {"\x1b[A", "\x1bOP", "\x1b[6~"};  // Up, F1, PgDn
  Start(HASHDEMO_EXE);
  ExpectRecorded(0);
  int wait = 0;
  for (const char* key : kKeys) {
    terminal_.SendKeys(key);
    wait += 2;
    ExpectRecorded(wait);
    ASSERT_FALSE(HasFailure()) << "after key " << (wait / 2);
  }
  terminal_.SendKeys("x");
  ExpectRecorded(wait + 1);
}

// The entries of the Unix tests' key table that Wine's console host does not
// turn into the key a terminal means, so that no Windows program gets it.
bool WineReadsAsMeant(std::string_view name) {
  static const std::set<std::string_view> kNot = {
      // Wine makes Backspace (DEL) the Windows key, which gives 8; the lab
      // takes 8 and 127 alike.
      "Backspace",
      // Sequences of other terminals that Wine's console does not know.
      "Vt220Home", "Vt220End", "RxvtHome", "RxvtEnd", "F1", "F2", "F3", "F4", "LinuxF1", "LinuxF2",
      "LinuxF3", "LinuxF4", "LinuxF5", "CtrlApplicationLeft", "RxvtCtrlInsert", "RxvtShiftInsert",
      "RxvtCtrlShiftInsert", "RxvtCtrlF1", "RxvtShiftUp", "RxvtShiftRight", "RxvtCtrlUp",
      "RxvtCtrlDown", "RxvtCtrlRight", "RxvtCtrlLeft", "EscThenUp",
      // Sequences of no key, which Wine reads in its own way.
      "CsiE", "Ss3E", "CsiG", "LinuxZ", "CsiAt", "DeviceAttributesReply", "ModeReply", "CsiBlankQ",
      "ColonParameters", "TwoParametersZ"};
  return !kNot.contains(name);
}

// The keys of the Unix tests' table, typed at the terminal, give the codes
// they give on Unix. Each is followed by a marker key, '.' and ',' in turn,
// so that the rows above the cursor end with the key's codes and the marker.
TEST_F(WineTest, TerminalKeysGiveTheCodesTheyGiveOnUnix) {
  Start(HASHDEMO_CONSOLE_DEMO, {}, {"keys"});
  bool comma = false;
  for (const KeyPress& press : KeyPresses()) {
    if (!WineReadsAsMeant(press.Name)) continue;
    const char marker = comma ? ',' : '.';
    comma = !comma;
    std::vector<std::string> tail;
    for (int code : press.Codes) tail.push_back(std::to_string(code));
    tail.push_back(std::to_string(marker));
    terminal_.SendKeys(press.Bytes + marker);
    auto shows_tail = [&](const PtyTerminal& terminal) {
      const CursorPos cursor = terminal.Cursor();
      const int first = cursor.Row - static_cast<int>(tail.size());
      if (cursor.Column != 1 || first < 1) return false;
      for (std::size_t i = 0; i < tail.size(); ++i) {
        if (terminal.Row(first + static_cast<int>(i)) != tail[i]) return false;
      }
      return true;
    };
    EXPECT_TRUE(terminal_.WaitUntil(shows_tail, Millis(3000))) << press.Name << "\n"
                                                               << terminal_.ScreenText();
  }
}

// Records as a keyboard gives them, put into the console's input: AltGr+q,
// Alt+0245 on the keypad and a record of repeat count 0 give \, the o with a
// double acute (CP852 139) and b, each one key.
TEST_F(WineTest, AltGrAComposedLetterAndARepeatCountOf0ComeThroughTheConsole) {
  Start(HASHDEMO_CONSOLE_KEYS);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_EQ(terminal_.Row(1), "92 139 98 35") << terminal_.ScreenText();
}

// Wine's console takes the terminal's size at its start (a later resize does
// not reach it): a smaller one shows the part of the screen holding the cursor.
TEST_F(WineTest, ASmallerWindowShowsThePartHoldingTheCursor) {
  PtyOptions options;
  options.Rows = 20;
  options.Columns = 60;
  Start(HASHDEMO_EXE, options);
  const RecordedScreen& first = Record()[0];  // the cursor on row 21
  auto shows_window = [&](const PtyTerminal& terminal) {
    for (int row = 1; row <= 20; ++row) {
      if (terminal.Row(row) != Clip(first.Rows[row], 60)) return false;
    }
    return terminal.Cursor() == CursorPos{20, first.CursorColumn};
  };
  EXPECT_TRUE(terminal_.WaitUntil(shows_window, kScreenTimeout)) << terminal_.ScreenText();
}

TEST_F(WineTest, ADirectoryInTheFilesPlaceLeavesEveryProbeOnTheLastName) {
  fs::create_directory(scratch_ / "_GenNev_.tmp");
  Start(HASHDEMO_EXE);
  AdvanceTo(20);  // the first listing's last wait: no record read yet
  terminal_.SendKeys(" ");
  const std::string& last = Record()[17].Rows[6];  // the 100th insertion: Fölveszem "..."-t
  const std::string key = last.substr(last.find('"'), last.rfind('"') - last.find('"') + 1);
  ASSERT_TRUE(terminal_.WaitForText("Keresem a(z) " + key, kScreenTimeout))
      << terminal_.ScreenText();
  Quiet(terminal_);
  for (int row : {3, 6, 9}) {
    EXPECT_EQ(terminal_.Row(row).rfind("Keresem a(z) " + key + ", ami", 0), 0u)
        << terminal_.ScreenText();
  }
  PlayToTheEnd(terminal_);
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_TRUE(fs::is_directory(scratch_ / "_GenNev_.tmp"));
}

// The first copy holds its file so that no one else may write or delete it:
// the second finds it taken, runs without one and deletes nothing at its end.
TEST_F(WineTest, ASecondCopyInTheSameDirectoryLeavesTheFirstCopysFileAlone) {
  Start(HASHDEMO_EXE);
  AdvanceTo(1);
  PtyTerminal second;
  StartOn(second, HASHDEMO_EXE);
  AdvanceOn(second, 20);
  PlayToTheEnd(second);
  EXPECT_EQ(second.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_EQ(NamesFile(), AllRecords().substr(0, RecordsAtWait(1) * 41));
  terminal_.SendKeys(" ");
  AdvanceTo(kWaits - 1, 2);
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(0));
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

// Windows programs that check the platform layer case by case and print
// "0 failed" when every case held.
class CaseProgram : public WineTest, public testing::WithParamInterface<const char*> {};

TEST_P(CaseProgram, PassesEveryCase) {
  PtyOptions options;
  options.WorkingDirectory = scratch_;
  options.Env = {{"WINEPREFIX", HASHDEMO_WINE_PREFIX}, {"WINEDEBUG", "-all"}};
  e2e::DetachedRun run =
      e2e::RunWithoutTerminal({HASHDEMO_WINE, GetParam(), "."}, options, kStartTimeout);
  EXPECT_EQ(run.Status, ExitStatus::Exited(0)) << run.Stdout;
  EXPECT_EQ(run.Stdout.rfind("0 failed", 0), 0u) << run.Stdout;
}

// The names file's calls (devices, a directory, emptying, the share mode,
// deleting only the file opened) and the key records a keyboard gives.
INSTANTIATE_TEST_SUITE_P(Windows, CaseProgram,
                         testing::Values(HASHDEMO_FILE_RULES, HASHDEMO_KEY_RECORDS),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return param.index == 0 ? "FileRules" : "KeyRecords";
                         });

TEST_F(WineTest, NoMemoryForANodeEndsTheRunWith203AndTheConsoleAsFound) {
  PtyOptions options;
  options.Env = {{"HASHDEMO_TEST_FAIL_NEW_AT", "10"}};
  Start(HASHDEMO_FAIL_NEW, options);
  ExpectRecorded(0);  // the 7th insertion
  terminal_.SendKeys(" ");
  EXPECT_EQ(terminal_.WaitExit(kScreenTimeout), ExitStatus::Exited(203));
  // The 10th insertion: its trace, then the report where the cursor stood.
  EXPECT_EQ(terminal_.Row(12), "Fölveszem \"Fekete Kamilla\"-t") << terminal_.ScreenText();
  const std::string report = terminal_.Row(14);
  EXPECT_EQ(report.rfind("  ->Runtime error 203 at table/hash_table.cpp:", 0), 0u) << report;
  EXPECT_EQ(terminal_.Cursor(), (CursorPos{15, 1}));
  EXPECT_TRUE(terminal_.CursorVisible());
  EXPECT_EQ(terminal_.TerminalModes(), terminal_.InitialModes());
  EXPECT_EQ(NamesFile(), AllRecords().substr(0, 10 * 41));
}

}  // namespace

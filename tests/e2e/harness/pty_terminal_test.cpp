/*
 * Runs small real programs, mostly shell scripts, on a pseudo-terminal and checks the screen,
 * cursor, raw output and exit status the harness reports. The interactive tests go in steps:
 * start, wait until the program blocks reading the terminal, act on it, then wait again before
 * looking at the screen. Without those waits the checks would race with the program's output. The
 * last test covers the path with no terminal, where stdout and stderr are captured apart.
 */
#include "harness/pty_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <stdexcept>

namespace e2e {
namespace {

std::vector<std::string> Shell(const std::string& script) {
  return {"/bin/sh", "-c", script};
}

TEST(PtyTerminalTest, ShowsOutputAsScreenRowsAndCountsTheBytes) {
  PtyTerminal terminal;
  // The doubled backslashes leave the escapes for the shell's printf, which emits the two UTF-8
  // bytes of á.
  terminal.Start(Shell("printf 'one\\n  b\\303\\241c  '; exit 3"));
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(3));
  EXPECT_EQ(terminal.Row(1), "one");
  EXPECT_EQ(terminal.Row(2), "  bác");
  EXPECT_EQ(terminal.Row(3), "");
  // Rows and columns count from 1, and á fills one cell: 2 blanks + 3 letters + 2 blanks end at
  // column 7, so the cursor is at 8.
  EXPECT_EQ(terminal.Cursor(), (CursorPos{2, 8}));
  // The line discipline turns LF into CR LF.
  EXPECT_EQ(terminal.Output(), "one\r\n  b\303\241c  ");
  EXPECT_EQ(terminal.BytesReceived(), terminal.Output().size());
}

TEST(PtyTerminalTest, ALetterCutBetweenTwoWritesShowsWhole) {
  PtyTerminal terminal;
  // The pause makes the two bytes of á arrive in separate reads, so the first must be kept until
  // the second comes.
  terminal.Start(Shell("printf 'b\\303'; sleep 0.3; printf '\\241c'"));
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(0));
  EXPECT_EQ(terminal.Row(1), "bác");
}

TEST(PtyTerminalTest, ReportsTheSignalThatEndedTheProgram) {
  PtyTerminal terminal;
  // $$ is the shell's own process id, so the shell itself dies by the signal instead of returning
  // a code.
  terminal.Start(Shell("kill -TERM $$"));
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::KilledBy(SIGTERM));
}

TEST(PtyTerminalTest, KeyWaitIsSeenAfterEveryKeyIsTaken) {
  PtyTerminal terminal;
  terminal.Start({"cat"});
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  terminal.SendKeys("hello\r");
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  // The echo of the line, then cat's copy of it.
  EXPECT_EQ(terminal.Row(1), "hello");
  EXPECT_EQ(terminal.Row(2), "hello");
  EXPECT_EQ(terminal.Cursor(), (CursorPos{3, 1}));
}

TEST(PtyTerminalTest, TimedWaitIsNotAKeyWait) {
  PtyTerminal terminal;
  terminal.Start({"sleep", "30"});
  EXPECT_FALSE(terminal.WaitForKeyWait(Millis(200)));
}

TEST(PtyTerminalTest, ResizeReachesTheProgram) {
  PtyTerminal terminal;
  terminal.Start(Shell("stty size; read line; stty size; read line"));
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  EXPECT_EQ(terminal.Row(1), "25 80");
  terminal.Resize(30, 100);
  // The size must change before this Enter, which lets the script go on to its second stty.
  terminal.SendKeys("\r");
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  // Row 2 holds only the echoed Enter.
  EXPECT_EQ(terminal.Row(3), "30 100");
  EXPECT_EQ(terminal.ScreenRows(), 30);
  EXPECT_EQ(terminal.ScreenColumns(), 100);
}

// The program is a foreground job whose process group has a parent in the
// session, so a stop signal stops it as under a job-control shell.
TEST(PtyTerminalTest, CtrlZStopsTheJobAndSigcontResumesIt) {
  PtyTerminal terminal;
  terminal.Start(Shell("cat"));
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  terminal.SendKeys("\x1a");
  ASSERT_TRUE(terminal.WaitForStop()) << terminal.ScreenText();
  terminal.SignalGroup(SIGCONT);
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  terminal.SendKeys("back\r");
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  // The line discipline echoes Ctrl-Z as ^Z.
  EXPECT_EQ(terminal.Row(1), "^Zback");
  EXPECT_EQ(terminal.Row(2), "back");
}

TEST(PtyTerminalTest, ClosingTheMasterSendsSighupToTheProgram) {
  PtyTerminal terminal;
  // Reads fail at once on a hung-up line; only the signal ends the loop.
  terminal.Start(Shell("trap 'exit 9' HUP; echo ready; while :; do read line; done"));
  // By this time the trap is set; a hang-up before that would kill the shell.
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  terminal.CloseMaster();
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(9));
  EXPECT_EQ(terminal.Row(1), "ready");
}

TEST(PtyTerminalTest, WithoutForwardingAHangUpIsOnlyAnEndOfInput) {
  PtyTerminal terminal;
  PtyOptions options;
  options.ForwardHangup = false;
  terminal.Start(Shell("echo ready; read line; exit 7"), options);
  ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  terminal.CloseMaster();
  // The failed read lets the script reach its exit; a SIGHUP would have killed it, as no trap is
  // set.
  EXPECT_EQ(terminal.WaitExit(), ExitStatus::Exited(7));
  EXPECT_EQ(terminal.Row(1), "ready");
}

TEST(PtyTerminalTest, TerminalAnswersQueries) {
  PtyTerminal terminal;
  // The reply has no newline, hence -icanon, and -echo keeps it off the screen. After "xy" the
  // cursor is at column 3, so the reply ESC [1;3R is 6 bytes, matching min and bs.
  terminal.Start(
      Shell("stty -icanon -echo min 6; printf 'xy\\033[6n'; r=$(dd bs=6 count=1 2>/dev/null);"
            "printf '\\n%s' \"$r\" | od -An -c"));
  ASSERT_TRUE(terminal.WaitExit());
  EXPECT_TRUE(terminal.ScreenContains("033   [   1   ;   3   R")) << terminal.ScreenText();
}

TEST(PtyTerminalTest, OptionsShapeTheProgramsWorld) {
  PtyTerminal terminal;
  PtyOptions options;
  options.Env = {{"LANG", "C.UTF-8"}};
  options.Unset = {"HOME"};
  options.WorkingDirectory = "/tmp";
  options.StdinDevNull = true;
  options.StdoutDevNull = true;
  // The report goes to /dev/tty because stdout is null. ${HOME-none} gives "none" only if HOME is
  // unset, not if it is empty.
  terminal.Start(Shell("[ -t 0 ] || i=null; [ -t 1 ] || o=null;"
                       "echo \"$LANG $TERM ${HOME-none} $PWD in=$i out=$o\" >/dev/tty"),
                 options);
  ASSERT_TRUE(terminal.WaitExit());
  EXPECT_EQ(terminal.Row(1), "C.UTF-8 xterm none /tmp in=null out=null");
}

TEST(PtyTerminalTest, StartFailsForAMissingProgram) {
  PtyTerminal terminal;
  EXPECT_THROW(terminal.Start({"/nonexistent/program"}), std::runtime_error);
}

TEST(RunWithoutTerminalTest, RunsWithNoControllingTerminal) {
  // Opening /dev/tty fails without a controlling terminal, which selects the else branch.
  DetachedRun run = RunWithoutTerminal(Shell(
      "if true </dev/tty; then echo tty; else echo none; fi 2>/dev/null; echo oops >&2; exit 4"));
  EXPECT_EQ(run.Status, ExitStatus::Exited(4));
  EXPECT_EQ(run.Stdout, "none\n");
  EXPECT_EQ(run.Stderr, "oops\n");
}

}  // namespace
}  // namespace e2e

#pragma once
// End-to-end test harness: runs a program on a pseudo-terminal read by a real
// terminal emulator (libvterm), so a test sends key bytes and reads the screen
// as a user would see it.
//
// The program runs as the foreground job of a small session leader that holds
// the terminal the way a job-control shell does: the program has /dev/tty as
// its controlling terminal, Ctrl-Z can stop it, and closing the master hangs
// the line up: the leader gets SIGHUP and passes it on to the program's
// process group, as a shell does with its jobs.
//
// Nothing here reads the terminal in the background: output is taken in by
// every wait and by SendKeys. Every wait has a timeout; on failure print
// ScreenText() to show what the terminal held.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

using Millis = std::chrono::milliseconds;
// Generous: a wait that fails costs this much, a wait that passes returns at once.
inline constexpr Millis kDefaultTimeout{5000};

// How a program ended.
struct ExitStatus {
  bool Signaled = false;
  int Code = 0;    // the exit code, when not Signaled
  int Signal = 0;  // the terminating signal, when Signaled

  static ExitStatus Exited(int code) { return {false, code, 0}; }
  static ExitStatus KilledBy(int signal) { return {true, 0, signal}; }
  static ExitStatus FromWaitStatus(int wait_status);
  bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// 1-based, like the rows and columns a user counts.
struct CursorPos {
  int Row = 1;
  int Column = 1;
  bool operator==(const CursorPos&) const = default;
};
std::ostream& operator<<(std::ostream& out, const CursorPos& pos);

struct PtyOptions {
  int Rows = 25;
  int Columns = 80;
  // Empty: the test's own working directory.
  std::string WorkingDirectory;
  // Set in the program's environment, over what the test inherited. TERM is
  // xterm unless set here; COLUMNS and LINES are always removed.
  std::vector<std::pair<std::string, std::string>> Env;
  // Removed from the program's environment.
  std::vector<std::string> Unset;
  // Becomes LD_PRELOAD when not empty.
  std::string Preload;
  // Standard input or output on /dev/null instead of the terminal, to show
  // that a program talks to /dev/tty only. Standard error stays on the terminal.
  bool StdinDevNull = false;
  bool StdoutDevNull = false;
  // Off: a hang-up reaches only the leader, and the program finds its
  // terminal gone only by reading it (end of file, EIO).
  bool ForwardHangup = true;
  // Keep a copy of every byte the program sends (BytesReceived counts them
  // either way).
  bool KeepOutput = true;
};

class PtyTerminal {
 public:
  PtyTerminal();
  // Kills a program still running (SIGKILL to its process group) and reaps it.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts argv[0] (looked up in PATH when it has no slash) on a fresh
  // terminal. Throws std::runtime_error when the program cannot be started.
  void Start(const std::vector<std::string>& argv, const PtyOptions& options = {});

  // The screen. Rows and columns are 1-based; a row is UTF-8 text with
  // trailing blanks removed.
  int ScreenRows() const { return rows_; }
  int ScreenColumns() const { return columns_; }
  std::string Row(int row) const;
  std::vector<std::string> Rows() const;
  // Whether the character at `row`, `column` blinks.
  bool Blinks(int row, int column) const;
  CursorPos Cursor() const;
  // As the program last set it.
  bool CursorVisible() const { return cursor_visible_; }
  bool ScreenContains(std::string_view text) const;
  // Every row, numbered, with the cursor and the program's state: for failure
  // messages.
  std::string ScreenText() const;

  // Everything the program sent, as bytes.
  uint64_t BytesReceived() const { return bytes_received_; }
  const std::string& Output() const { return output_; }

  // Types bytes as key presses.
  void SendKeys(std::string_view bytes);
  // Typed bytes the program has not read yet.
  int UnreadInput() const;
  // Output from another program on the same terminal, such as a shell's
  // messages while the program is stopped.
  void WriteSlave(std::string_view bytes);
  // Resizes the terminal; the kernel sends SIGWINCH to the foreground job.
  void Resize(int rows, int columns);
  // To the program's process, or to its whole process group.
  void Signal(int signal);
  void SignalGroup(int signal);
  // The terminal goes away: the line is hung up (see ForwardHangup). The
  // screen stays readable.
  void CloseMaster();
  // The terminal stops taking the program's output in, as one that is stuck:
  // its queue is filled up, so the program's next write finds no room, and
  // nothing is read from then on. Keys can still be typed.
  void StopReading();

  // Takes in output for up to `timeout`; true when any arrived.
  bool Pump(Millis timeout);
  // True once `done` holds for the screen; false when the timeout passes or
  // the program has ended and its output is all in without `done` holding.
  bool WaitUntil(const std::function<bool(const PtyTerminal&)>& done,
                 Millis timeout = kDefaultTimeout);
  bool WaitForText(std::string_view text, Millis timeout = kDefaultTimeout);
  // True once the program is idle waiting for a key: every key sent has been
  // read, all its output is on the screen, and every process of the session
  // stays asleep in a wait with no timeout (select, poll, read, wait4).
  // A program in a timed wait (a pause, the lone-Esc delay) is not idle.
  bool WaitForKeyWait(Millis timeout = kDefaultTimeout);
  // True once every key sent has been read and the program has gone back to
  // sleep, timed waits included: to send the rest of a key sequence while the
  // program holds its first part.
  bool WaitForInputTaken(Millis timeout = kDefaultTimeout);
  // True once the program's process is stopped (Ctrl-Z).
  bool WaitForStop(Millis timeout = kDefaultTimeout);
  // True once the program's first thread sleeps in system call `number`
  // (SYS_futex: it waits for another of its threads).
  bool WaitForSyscall(long number, Millis timeout = kDefaultTimeout);
  // The exit status, or nullopt when the program still runs after `timeout`.
  // All output the program sent is on the screen afterwards.
  std::optional<ExitStatus> WaitExit(Millis timeout = kDefaultTimeout);
  bool Running();

  // The program's process id (also its process group id).
  pid_t Pid() const { return program_pid_; }
  // User plus system CPU time of the program and the children it waited for.
  std::chrono::microseconds CpuTime();

  // The line's termios as text ("stty -g" style), to compare the modes after
  // a run with the modes the terminal had before the program started.
  std::string TerminalModes() const;
  const std::string& InitialModes() const { return initial_modes_; }
  // Puts the modes of the start back, as a shell does for a job it stopped.
  void RestoreInitialModes();
  // The parent's own descriptor on the terminal's slave side.
  int SlaveFd() const { return slave_fd_; }

 private:
  struct ProcessSample {
    pid_t Pid = 0;
    char State = '?';
    long VoluntarySwitches = -1;
    long InvoluntarySwitches = -1;
    // 1: asleep in a wait with no timeout, 0: in something else, -1: unknown.
    int IndefiniteWait = -1;
    bool operator==(const ProcessSample&) const = default;
  };

  friend struct VtermCallbacks;
  void WriteMaster(std::string_view bytes);
  void FlushReplies();
  size_t DrainMaster();
  void Feed(const char* bytes, size_t length);
  void Reap(bool block);
  std::optional<ProcessSample> SampleProcess(pid_t pid) const;
  // Every process of the session, from a scan of /proc.
  std::vector<ProcessSample> SampleSession();
  // Only the processes the last scan found: cheap enough to run between keys.
  std::vector<ProcessSample> SampleKnown() const;
  bool IdleNow(const std::vector<ProcessSample>& samples) const;
  void NotePoke();
  void CheckPoke(const std::vector<ProcessSample>& samples);

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  bool cursor_visible_ = true;

  int master_fd_ = -1;
  int slave_fd_ = -1;
  int report_fd_ = -1;  // the session leader's report on the program
  pid_t leader_pid_ = -1;
  pid_t program_pid_ = -1;
  std::optional<ExitStatus> exit_status_;
  std::optional<std::chrono::microseconds> final_cpu_;

  bool keep_output_ = true;
  bool reading_ = true;
  uint64_t bytes_received_ = 0;
  std::string output_;
  std::string pending_replies_;
  std::string utf8_carry_;  // the start of a UTF-8 character cut by a read
  std::string initial_modes_;
  termios initial_termios_{};

  // Keys sent and not yet shown to be taken: set by every write to the
  // master, cleared once a process of the session has gone back to sleep.
  bool poke_pending_ = false;
  std::vector<ProcessSample> poke_samples_;
  std::vector<pid_t> known_pids_;
};

// A program run in a new session with no controlling terminal: standard input
// on /dev/null, standard output and error captured.
struct DetachedRun {
  std::optional<ExitStatus> Status;  // nullopt: killed after the timeout
  std::string Stdout;
  std::string Stderr;
};
DetachedRun RunWithoutTerminal(const std::vector<std::string>& argv, const PtyOptions& options = {},
                               Millis timeout = kDefaultTimeout);

}  // namespace e2e

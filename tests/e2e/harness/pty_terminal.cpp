/*
 * Runs a program on a pseudo-terminal, feeds its output to a libvterm screen and tells from /proc
 * when it sleeps waiting for input. Start forks a session leader, which forks the program and
 * reports through a pipe first its pid, later its wait status and CPU times. Output goes from the
 * master through DrainMaster and Feed to the screen; keys and terminal replies go back through the
 * master. The waiting methods loop over draining, checking Running and testing their condition, so
 * the screen is current when it is tested. Start comes first, once per object. RunWithoutTerminal
 * uses pipes instead and shares the exec code.
 */
#include "harness/pty_terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/charset.h"

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Descriptors the session leader hands on: its report to the harness, and
// the pipe on which the program's exec failure comes back.
constexpr int kLeaderReportFd = 3;
constexpr int kExecErrorFd = 4;

// How often the idle and stop checks look at /proc. The checks also return
// at once when output arrives.
constexpr Millis kSampleInterval{5};
// Idle must hold on this many consecutive samples after the first.
constexpr int kIdleSamples = 2;

// What the session leader writes once the program has ended.
struct LeaderReport {
  // The raw status from wait4, decoded later by ExitStatus::FromWaitStatus. The struct crosses the
  // pipe as plain bytes, which works because both ends are forks of one process and share its
  // layout.
  int WaitStatus = 0;
  long UserMicros = 0;
  long SystemMicros = 0;
};

// Takes the reason from errno at the moment of the call. Start therefore saves errno after a
// failed fork and puts it back once the pipes are closed.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void SetCloexec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// A copy of `fd` above the descriptors about to be set up, so that a dup2
// onto 0-4 cannot close it.
int Lift(int fd) {
  // F_DUPFD gives the lowest free descriptor from 10 upwards. The copy does not inherit
  // close-on-exec, so the children get rid of it with CloseFrom.
  return fcntl(fd, F_DUPFD, 10);
}

// Only async-signal-safe calls from here to the exec: the test process may
// have threads.
void CloseFrom(int first) {
  // The range reaches up to the highest possible descriptor. Where the kernel does not know
  // close_range, the loop below closes one number at a time up to the process limit.
  if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
  for (long fd = first, limit = sysconf(_SC_OPEN_MAX); fd < limit; ++fd)
    close(static_cast<int>(fd));
}

// An exec drops handlers but keeps ignored signals and the blocked mask, so both are reset here.
// SIGKILL and SIGSTOP refuse the change, and that error is ignored.
void ResetSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Goes on after a short write or EINTR and gives up silently on other errors. The callers are
// forked children; the harness notices a missing message as an early end of file in ReadAll.
void WriteAll(int fd, const void* data, size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

// Reads exactly `length` bytes; false at an early end of file.
bool ReadAll(int fd, void* data, size_t length) {
  char* bytes = static_cast<char*>(data);
  while (length > 0) {
    ssize_t got = read(fd, bytes, length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

// The argv and environment of the program, prepared before fork.
struct ExecImage {
  std::string Path;
  std::vector<std::string> Args;
  std::vector<std::string> Env;
  // These point into the strings of Args and Env. The strings must stay unchanged once PrepareExec
  // has filled the pointers, and a copy of the struct would still point into the original.
  std::vector<char*> ArgPointers;
  std::vector<char*> EnvPointers;
};

// The session leader's program, for its SIGHUP handler.
volatile sig_atomic_t hangup_target = 0;

// The kernel sends a terminal's hang-up to the session leader, which passes it to the program's
// process group, hence the negative pid. SIGCONT follows because a stopped process acts on SIGHUP
// only after it is continued. Without the check for a positive pid, kill(0, ...) would hit the
// leader's own group. errno is restored for the code that was interrupted.
void ForwardHangup(int) {
  int saved_errno = errno;
  if (hangup_target > 0) {
    kill(-hangup_target, SIGHUP);
    kill(-hangup_target, SIGCONT);
  }
  errno = saved_errno;
}

// Does the PATH search before the fork, because execve does not search. A name with a slash is
// taken as it stands, and an empty entry between two colons means the current directory. A name
// found nowhere comes back unchanged, so that execve reports the error.
std::string ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

// Starts from the harness's own environment without the names in `replaced`, then adds the values
// from options. An empty argv throws before anything has been opened or forked.
ExecImage PrepareExec(const std::vector<std::string>& argv, const PtyOptions& options) {
  if (argv.empty()) throw std::invalid_argument("no program to start");
  ExecImage image;
  image.Path = ResolveProgram(argv[0]);
  image.Args = argv;

  // Many programs trust COLUMNS and LINES more than the terminal's size, so these are not
  // inherited. Env can still set them, since Env is added whether or not a name is in Unset.
  std::vector<std::string> replaced = {"TERM", "COLUMNS", "LINES"};
  for (const auto& [name, value] : options.Env) replaced.push_back(name);
  for (const auto& name : options.Unset) replaced.push_back(name);
  if (!options.Preload.empty()) replaced.push_back("LD_PRELOAD");
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text = *entry;
    std::string_view name = text.substr(0, text.find('='));
    if (std::find(replaced.begin(), replaced.end(), name) == replaced.end()) {
      image.Env.emplace_back(text);
    }
  }
  bool term_given = false;
  for (const auto& [name, value] : options.Env) {
    term_given = term_given || name == "TERM";
    image.Env.push_back(name + "=" + value);
  }
  // Naming TERM in Unset does not remove it: this default is added whenever Env gives none.
  if (!term_given) image.Env.emplace_back("TERM=xterm");
  if (!options.Preload.empty()) image.Env.push_back("LD_PRELOAD=" + options.Preload);

  // Taken after the last entry has been added, because a growing vector may move its strings and
  // leave earlier pointers dangling. execve finds the end of both lists by the null pointer.
  for (auto& arg : image.Args) image.ArgPointers.push_back(arg.data());
  image.ArgPointers.push_back(nullptr);
  for (auto& entry : image.Env) image.EnvPointers.push_back(entry.data());
  image.EnvPointers.push_back(nullptr);
  return image;
}

// The program's own set-up, in the forked child, ending in exec. On failure
// the errno goes to `error_fd`.
[[noreturn]] void ExecProgram(const ExecImage& image, const PtyOptions& options, int error_fd) {
  // Must come before the exec: in the program started by RunLeader, SIGHUP is still blocked and
  // SIGTTOU ignored at this point, and the program would inherit both.
  ResetSignals();
  int null_fd = -1;
  if (options.StdinDevNull || options.StdoutDevNull) null_fd = open("/dev/null", O_RDWR);
  if (options.StdinDevNull) dup2(null_fd, STDIN_FILENO);
  if (options.StdoutDevNull) dup2(null_fd, STDOUT_FILENO);
  // A number above 2 is a spare descriptor the program should not inherit. At 0 to 2 it serves as
  // a standard stream and stays open; -1 means it was not opened.
  if (null_fd > STDERR_FILENO) close(null_fd);
  // Core files of programs ended by SIGQUIT would litter the working directory.
  struct rlimit no_core {};
  setrlimit(RLIMIT_CORE, &no_core);
  // The change of directory comes before the exec, so a relative image.Path counts from
  // WorkingDirectory.
  if (options.WorkingDirectory.empty() || chdir(options.WorkingDirectory.c_str()) == 0) {
    execve(image.Path.c_str(), image.ArgPointers.data(), image.EnvPointers.data());
  }
  // execve returns only when it fails, so errno comes from it or from chdir. _exit then skips the
  // exit handlers and stream buffers copied from the test process.
  int error = errno;
  WriteAll(error_fd, &error, sizeof error);
  _exit(127);
}

// The session leader: takes the terminal as its controlling terminal, starts
// the program as a foreground job in its own process group (so the group is
// not orphaned and Ctrl-Z can stop it), and reports the program's end.
[[noreturn]] void RunLeader(int slave_fd, int report_fd, int error_fd, const ExecImage& image,
                            const PtyOptions& options) {
  report_fd = Lift(report_fd);
  error_fd = Lift(error_fd);
  // login_tty starts a new session, makes the slave its controlling terminal and puts it on 0, 1
  // and 2. The exit codes 124 to 126 mark failures of the leader itself; Reap falls back on them
  // when no report has arrived.
  if (login_tty(Lift(slave_fd)) != 0) _exit(126);
  dup2(report_fd, kLeaderReportFd);
  dup2(error_fd, kExecErrorFd);
  // Closes the lifted copies and whatever the test process had open, the master and the pipes'
  // read ends included. A master left open here would keep the terminal from hanging up when
  // CloseMaster closes the harness's one.
  CloseFrom(kExecErrorFd + 1);
  // A hang-up must end the program, not the leader, which still has to
  // report how the program ended. Blocked until the program's pid is known.
  sigset_t hangup;
  sigemptyset(&hangup);
  sigaddset(&hangup, SIGHUP);
  sigprocmask(SIG_BLOCK, &hangup, nullptr);
  struct sigaction action {};
  action.sa_handler = options.ForwardHangup ? &ForwardHangup : SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);

  pid_t program = fork();
  if (program == 0) {
    // With this end closed in the program, the harness sees the report pipe end when the leader
    // ends, even if descendants of the program live on.
    close(kLeaderReportFd);
    // A successful exec closes the pipe without a message, and that silent end tells Start that
    // the program runs. After a failed exec it is still open for the errno.
    SetCloexec(kExecErrorFd);
    setpgid(0, 0);
    // tcsetpgrp from a background group stops it with SIGTTOU unless ignored.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    ExecProgram(image, options, kExecErrorFd);
  }
  // If the leader kept this end, Start would wait on the error pipe until the leader itself ended.
  close(kExecErrorFd);
  if (program < 0) _exit(125);
  // Done on both sides of the fork, so the group exists whichever side runs first. The group id
  // equals the program's pid, which is why kill(-pid) reaches the whole job.
  setpgid(program, program);
  // Has to be set before SIGHUP is unblocked: a hang-up that arrived in between is delivered at
  // the unblock and must find the pid.
  hangup_target = program;
  sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
  WriteAll(kLeaderReportFd, &program, sizeof program);

  LeaderReport report;
  struct rusage usage {};
  // Without WUNTRACED this returns for the program's end and not for a stop, so after Ctrl-Z the
  // leader keeps waiting. The usage includes children the program has waited for.
  while (wait4(program, &report.WaitStatus, 0, &usage) < 0) {
    if (errno != EINTR) _exit(124);
  }
  report.UserMicros = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec;
  report.SystemMicros = usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  WriteAll(kLeaderReportFd, &report, sizeof report);
  _exit(0);
}

// Gives empty text for a file that cannot be opened. A process that has just gone therefore looks
// like an empty file, and the callers treat it as missing.
std::string ReadFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return text;
}

// The fields of /proc/<pid>/stat after the command name; [0] is the state.
std::vector<std::string> StatFields(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name may hold blanks and parentheses itself, so the last ')' counts. For "42 (a)
  // b) S 1 42 40" the fields are S, 1, 42 and 40, with the session id at [3].
  size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return {};
  std::stringstream rest(stat.substr(name_end + 1));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// Takes the first place where the key and a colon occur, not just at the start of a line.
// "voluntary_ctxt_switches:" is also the end of the nonvoluntary key; the right number comes out
// because the kernel prints the voluntary line first. A missing key gives -1.
long StatusNumber(const std::string& status, const std::string& key) {
  size_t at = status.find(key + ":");
  if (at == std::string::npos) return -1;
  return std::strtol(status.c_str() + at + key.size() + 1, nullptr, 10);
}

// 1 when /proc/<pid>/syscall shows a wait for input with no timeout, 0 for
// any other syscall or none, -1 when it cannot be read.
int IndefiniteWait(pid_t pid) {
  std::string text = ReadFile("/proc/" + std::to_string(pid) + "/syscall");
  if (text.empty()) return -1;
  std::stringstream in(text);
  long number = -1;
  // For a process on the CPU the file says "running", which is no number. One blocked outside a
  // system call shows -1 and fewer than six arguments, and ends in the return inside the loop.
  if (!(in >> number)) return 0;
  unsigned long long args[6] = {};
  for (auto& arg : args) {
    std::string word;
    if (!(in >> word)) return 0;
    arg = std::strtoull(word.c_str(), nullptr, 0);
  }
  // The timeout is an int in the low 32 bits of the register: 0xffffffff reads as -1, which means
  // no limit.
  auto negative_int = [](unsigned long long arg) { return static_cast<int32_t>(arg) < 0; };
  switch (number) {
    // These count whatever their arguments are. The two wait calls belong here because a parent
    // waiting for its child, such as the session leader, must not hide that the child is waiting
    // for a key.
    case SYS_read:
    case SYS_wait4:
    case SYS_waitid:
      return 1;
#ifdef SYS_select
    case SYS_select:
#endif
    case SYS_pselect6:
      // The fifth argument points to the timeout, and a null pointer means no limit. ppoll has the
      // same pointer in third place.
      return args[4] == 0 ? 1 : 0;
#ifdef SYS_poll
    case SYS_poll:
      return negative_int(args[2]) ? 1 : 0;
#endif
    case SYS_ppoll:
      return args[2] == 0 ? 1 : 0;
#ifdef SYS_epoll_wait
    case SYS_epoll_wait:
#endif
    case SYS_epoll_pwait:
      return negative_int(args[3]) ? 1 : 0;
    default:
      return 0;
  }
}

// Turns the modes into one string, so that two states can be compared as text: the flag words, the
// control characters and the speeds, in hex throughout. On an error the reason takes their place.
std::string ModesText(int fd) {
  struct termios modes {};
  if (tcgetattr(fd, &modes) != 0) return "(no terminal: " + std::string(std::strerror(errno)) + ")";
  std::ostringstream out;
  out << std::hex << modes.c_iflag << ':' << modes.c_oflag << ':' << modes.c_cflag << ':'
      << modes.c_lflag;
  for (cc_t cc : modes.c_cc) out << ':' << static_cast<unsigned>(cc);
  out << ':' << cfgetispeed(&modes) << ':' << cfgetospeed(&modes);
  return out.str();
}

// Milliseconds left, cut to whole ones and not below 0, so the value can serve as a timeout. With
// 0.4 ms left the result is 0.
int Remaining(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}

}  // namespace

// Bridges from libvterm's C callbacks to the PtyTerminal passed as `user`. Output just queues a
// reply, because it runs in the middle of vterm_input_write; FlushReplies sends it once
// DrainMaster has finished reading.
struct VtermCallbacks {
  static void Output(const char* bytes, size_t length, void* user) {
    static_cast<PtyTerminal*>(user)->pending_replies_.append(bytes, length);
  }
  static int TermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      static_cast<PtyTerminal*>(user)->cursor_visible_ = value->boolean != 0;
    }
    return 1;
  }
};

namespace {
// Set by position: the fourth entry reports property changes, and libvterm skips the null ones.
// libvterm keeps the pointer, so the table must outlive the terminals.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, &VtermCallbacks::TermProp, nullptr, nullptr, nullptr, nullptr,
};
}  // namespace

ExitStatus ExitStatus::FromWaitStatus(int wait_status) {
  if (WIFSIGNALED(wait_status)) return KilledBy(WTERMSIG(wait_status));
  return Exited(WEXITSTATUS(wait_status));
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.Signaled) {
    return out << "killed by signal " << status.Signal << " (" << strsignal(status.Signal) << ")";
  }
  return out << "exit code " << status.Code;
}

std::ostream& operator<<(std::ostream& out, const CursorPos& pos) {
  return out << "row " << pos.Row << " column " << pos.Column;
}

PtyTerminal::PtyTerminal() = default;

PtyTerminal::~PtyTerminal() {
  // Collects a leader that has already ended. The block below is then skipped, and no signal goes
  // to a pid that may have been given to another process.
  Reap(false);
  if (leader_pid_ > 0 && !exit_status_) {
    if (program_pid_ > 0) {
      // The first call reaches the program's children in its group, the second the program itself
      // should it have moved to another group.
      kill(-program_pid_, SIGKILL);
      kill(program_pid_, SIGKILL);
    }
    // The leader reaps the program and ends by itself; it is killed only if
    // it does not.
    auto deadline = Clock::now() + Millis(2000);
    while (waitpid(leader_pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        kill(leader_pid_, SIGKILL);
        waitpid(leader_pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(Millis(1));
    }
  }
  for (int fd : {master_fd_, slave_fd_, report_fd_}) {
    if (fd >= 0) close(fd);
  }
  if (vterm_ != nullptr) vterm_free(vterm_);
}

void PtyTerminal::Start(const std::vector<std::string>& argv, const PtyOptions& options) {
  if (leader_pid_ > 0) throw std::logic_error("PtyTerminal::Start called twice");
  // Built before the fork because it allocates memory, which is not allowed in the child of a
  // process with threads.
  ExecImage image = PrepareExec(argv, options);
  rows_ = options.Rows;
  columns_ = options.Columns;
  keep_output_ = options.KeepOutput;

  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // The size is set before the program exists, so its first query already sees it.
  if (openpty(&master_fd_, &slave_fd_, nullptr, nullptr, &size) != 0) Fail("openpty");
  // Another terminal's program must not keep this one's master open.
  SetCloexec(master_fd_);
  // The harness keeps a slave of its own for UnreadInput, WriteSlave and the modes. While it is
  // open, reading the master gives EAGAIN and not EIO when no program has the terminal open.
  SetCloexec(slave_fd_);
  // Both snapshots come before the fork, while no program can have changed the modes.
  initial_modes_ = ModesText(slave_fd_);
  tcgetattr(slave_fd_, &initial_termios_);

  int report_pipe[2];
  int error_pipe[2];
  if (pipe2(report_pipe, O_CLOEXEC) != 0) Fail("pipe");
  if (pipe2(error_pipe, O_CLOEXEC) != 0) {
    close(report_pipe[0]);
    close(report_pipe[1]);
    Fail("pipe");
  }

  leader_pid_ = fork();
  if (leader_pid_ == 0) RunLeader(slave_fd_, report_pipe[1], error_pipe[1], image, options);
  int fork_errno = errno;
  // The harness's write ends must go, or the reads below would wait for an end of file that cannot
  // come.
  close(report_pipe[1]);
  close(error_pipe[1]);
  report_fd_ = report_pipe[0];
  if (leader_pid_ < 0) {
    close(error_pipe[0]);
    errno = fork_errno;
    Fail("fork");
  }

  // The leader sends the pid first. The second read normally returns false, because a successful
  // exec closes the pipe without data; a full errno in it means the exec failed. If the leader
  // gave up before sending the pid, both reads end early.
  bool have_pid = ReadAll(report_fd_, &program_pid_, sizeof program_pid_);
  int exec_error = 0;
  bool exec_failed = ReadAll(error_pipe[0], &exec_error, sizeof exec_error);
  close(error_pipe[0]);
  if (!have_pid || exec_failed) {
    // Waits for the leader, which is about to end, and sets exit_status_ so that the destructor
    // has nothing to kill. errno is set afterwards because Reap may change it; ECHILD stands in
    // where no errno was sent.
    Reap(true);
    errno = exec_failed ? exec_error : ECHILD;
    Fail("cannot start " + image.Path);
  }

  // Non-blocking, so that DrainMaster can read until nothing is left and WriteMaster can take in
  // output while the input queue is full.
  fcntl(master_fd_, F_SETFL, fcntl(master_fd_, F_GETFL) | O_NONBLOCK);
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  // libvterm keeps `this` for its callbacks, so the object must stay at the same address from here
  // on.
  vterm_output_set_callback(vterm_, &VtermCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

std::string PtyTerminal::Row(int row) const {
  if (screen_ == nullptr || row < 1 || row > rows_) return {};
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    // A cell without a character reads as a blank, which keeps the distance between two words on
    // the row.
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        text += EncodeUtf8(cell.chars[i]);
      }
    }
    // A wide character fills two cells, and the second has no character of its own. With width 2
    // at column 3 this makes it 4, and the loop goes on at 5.
    if (cell.width > 1) column += cell.width - 1;
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool PtyTerminal::Blinks(int row, int column) const {
  if (screen_ == nullptr) return false;
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.attrs.blink != 0;
}

std::vector<std::string> PtyTerminal::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= rows_; ++row) rows.push_back(Row(row));
  return rows;
}

CursorPos PtyTerminal::Cursor() const {
  if (vterm_ == nullptr) return {};
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row + 1, pos.col + 1};
}

// Looks at one row at a time: a text broken over two rows is not found, nor are trailing blanks,
// which Row cuts off.
bool PtyTerminal::ScreenContains(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string PtyTerminal::ScreenText() const {
  std::ostringstream out;
  out << "terminal " << rows_ << "x" << columns_ << ", cursor at " << Cursor()
      << (cursor_visible_ ? "" : " (hidden)") << ", program ";
  if (exit_status_) {
    out << "ended, " << *exit_status_;
  } else if (program_pid_ > 0) {
    auto fields = StatFields(program_pid_);
    out << program_pid_ << " in state " << (fields.empty() ? "?" : fields[0]);
  } else {
    out << "not started";
  }
  out << "\n";
  for (int row = 1; row <= rows_; ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%3d|", row);
    out << number << Row(row) << "|\n";
  }
  return out.str();
}

// libvterm takes a UTF-8 character cut between two writes for two bad ones,
// so a character cut at the end of a read waits for the rest of it.
void PtyTerminal::Feed(const char* bytes, size_t length) {
  bytes_received_ += length;
  if (keep_output_) output_.append(bytes, length);
  std::string text = utf8_carry_;
  text.append(bytes, length);
  size_t complete = text.size();
  // Example: a read ends in E2 94, the start of a three-byte character. back = 1 finds the
  // continuation byte 94; back = 2 finds E2, which needs 3 bytes and has 2, so both are held over.
  // Three steps are enough because an unfinished character has at most three of its four bytes.
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (needed > back) complete = text.size() - back;
    break;
  }
  utf8_carry_ = text.substr(complete);
  vterm_input_write(vterm_, text.data(), complete);
}

// Reads until the master has nothing more, then sends the replies that this output caused. After
// StopReading it reads nothing and still sends replies. The result is the number of bytes read.
size_t PtyTerminal::DrainMaster() {
  size_t total = 0;
  char buffer[4096];
  while (master_fd_ >= 0 && reading_) {
    ssize_t got = read(master_fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    Feed(buffer, static_cast<size_t>(got));
    total += static_cast<size_t>(got);
  }
  FlushReplies();
  return total;
}

// Answers the terminal gives to the program's queries (cursor position,
// device attributes) go back as input, as a real terminal sends them.
void PtyTerminal::FlushReplies() {
  while (master_fd_ >= 0 && !pending_replies_.empty()) {
    NotePoke();
    ssize_t written = write(master_fd_, pending_replies_.data(), pending_replies_.size());
    if (written < 0 && errno == EINTR) continue;
    // What the terminal does not take stays queued for the next DrainMaster. Until then
    // WaitForKeyWait does not count the program as idle.
    if (written <= 0) return;
    pending_replies_.erase(0, static_cast<size_t>(written));
  }
}

// Waits up to `timeout` for output and tells whether some was taken in, so `while (Pump(...))`
// reads until the program has been quiet that long. With nothing to read from it sleeps the time
// out, which keeps the waiting loops from spinning.
bool PtyTerminal::Pump(Millis timeout) {
  if (master_fd_ < 0 || !reading_) {
    std::this_thread::sleep_for(timeout);
    return false;
  }
  if (DrainMaster() > 0) return true;
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(master_fd_, &readable);
  struct timeval wait {};
  wait.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  // Example: 1250 ms become 1 s and 250000 microseconds.
  wait.tv_usec = static_cast<suseconds_t>(timeout.count() % 1000 * 1000);
  if (select(master_fd_ + 1, &readable, nullptr, nullptr, &wait) <= 0) return false;
  return DrainMaster() > 0;
}

void PtyTerminal::WriteMaster(std::string_view bytes) {
  if (master_fd_ < 0) throw std::logic_error("the terminal is closed");
  NotePoke();
  auto deadline = Clock::now() + kDefaultTimeout;
  while (!bytes.empty()) {
    ssize_t written = write(master_fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno != EINTR && errno != EAGAIN) Fail("writing keys to the terminal");
    // The deadline covers the whole write, not a single piece of it.
    if (Clock::now() >= deadline) throw std::runtime_error("the program does not read its keys");
    // The input queue is full: take in output meanwhile, or a program
    // blocked on writing its screen would never read the rest.
    fd_set readable;
    fd_set writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_SET(master_fd_, &readable);
    FD_SET(master_fd_, &writable);
    // At most 10 ms, so the deadline is looked at again even when neither direction moves.
    struct timeval wait {
      0, 10000
    };
    select(master_fd_ + 1, &readable, &writable, nullptr, &wait);
    DrainMaster();
  }
}

void PtyTerminal::SendKeys(std::string_view bytes) {
  if (bytes.empty()) return;
  // Sends pending replies too, so answers to earlier queries arrive ahead of the new keys.
  DrainMaster();
  WriteMaster(bytes);
}

void PtyTerminal::Resize(int rows, int columns) {
  // Output already written was laid out for the old size and has to reach the emulator before it
  // changes.
  DrainMaster();
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // When the size changes, the kernel sends SIGWINCH to the terminal's foreground group. The
  // emulator has been resized by then, so the redraw meets the new size.
  if (master_fd_ >= 0 && ioctl(master_fd_, TIOCSWINSZ, &size) != 0) Fail("resizing the terminal");
}

void PtyTerminal::Signal(int signal) {
  // Nothing is sent once the exit is known, as the pid may then belong to another process.
  if (program_pid_ > 0 && !exit_status_) kill(program_pid_, signal);
}

void PtyTerminal::SignalGroup(int signal) {
  if (program_pid_ > 0 && !exit_status_) kill(-program_pid_, signal);
}

// Takes in the last output before the descriptors go. Closing the last master hangs the terminal
// up, which brings SIGHUP to the session leader. The -1 marks a closed end for the other methods
// and the destructor.
void PtyTerminal::CloseMaster() {
  DrainMaster();
  for (int* fd : {&master_fd_, &slave_fd_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void PtyTerminal::StopReading() {
  DrainMaster();
  // From here on DrainMaster leaves output in the kernel. With the queue filled below, the
  // program's next write to the terminal finds no room.
  reading_ = false;
  // A descriptor of its own, so that being non-blocking touches no other.
  int fd = open(ptsname(master_fd_), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail("opening the terminal to fill it");
  // NUL bytes: a terminal shows nothing for them.
  const std::string filler(4096, '\0');
  // The kernel takes a write whole or not at all while a smaller one may
  // still fit, and moves queued bytes on behind the writer's back without
  // waking a poll: full is when single bytes keep failing for a while.
  std::size_t chunk = filler.size();
  // The size halves on EAGAIN, 4096, 2048 and so on down to 1. After that five failures in a row,
  // 10 ms apart, mean full, and a byte that gets through starts the count again.
  for (int failures = 0; failures < 5;) {
    ssize_t written = write(fd, filler.data(), chunk);
    if (written > 0) {
      failures = 0;
    } else if (written < 0 && errno == EAGAIN) {
      if (chunk > 1) {
        chunk /= 2;
        continue;
      }
      ++failures;
      std::this_thread::sleep_for(Millis(10));
    } else if (written == 0 || errno != EINTR) {
      break;
    }
  }
  // close may change errno, and both the test below and Fail need the value from the last write.
  int error = errno;
  close(fd);
  errno = error;
  if (error != EAGAIN) Fail("filling the terminal's queue");
}

// Collects the leader at most once and fills exit_status_; later calls return at once. Without
// `block` a leader that still runs is left alone.
void PtyTerminal::Reap(bool block) {
  if (leader_pid_ <= 0 || exit_status_) return;
  int leader_status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(leader_pid_, &leader_status, block ? 0 : WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped != leader_pid_) return;
  LeaderReport report;
  // The leader has ended, so its report is either complete in the pipe or missing, and the read
  // does not block.
  if (report_fd_ >= 0 && ReadAll(report_fd_, &report, sizeof report)) {
    exit_status_ = ExitStatus::FromWaitStatus(report.WaitStatus);
    final_cpu_ = std::chrono::microseconds(report.UserMicros + report.SystemMicros);
  } else {
    // Without a report the leader's own status has to do, such as 124 when its wait4 failed.
    exit_status_ = ExitStatus::FromWaitStatus(leader_status);
  }
}

// Reaps on the way, so after Start a false answer also means that exit_status_ is filled in.
bool PtyTerminal::Running() {
  Reap(false);
  return leader_pid_ > 0 && !exit_status_;
}

bool PtyTerminal::WaitUntil(const std::function<bool(const PtyTerminal&)>& done, Millis timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    DrainMaster();
    if (done(*this)) return true;
    if (!Running()) {
      // The last output may still be in the terminal when the program has ended. It is read until
      // 20 ms pass without more, and then the condition gets a final test.
      while (Pump(Millis(20))) {
      }
      return done(*this);
    }
    if (Clock::now() >= deadline) return false;
    // At most 50 ms at a time, so that the end of a program which writes nothing is noticed soon.
    Pump(Millis(std::min(Remaining(deadline), 50)));
  }
}

bool PtyTerminal::WaitForText(std::string_view text, Millis timeout) {
  return WaitUntil([text](const PtyTerminal& terminal) { return terminal.ScreenContains(text); },
                   timeout);
}

std::optional<PtyTerminal::ProcessSample> PtyTerminal::SampleProcess(pid_t pid) const {
  auto fields = StatFields(pid);
  // Field [3] is the session id, which for processes on this terminal is the leader's pid. A
  // process that has gone or has started a session of its own gives no sample.
  if (fields.size() < 4 || std::stol(fields[3]) != leader_pid_) return std::nullopt;
  ProcessSample sample;
  sample.Pid = pid;
  sample.State = fields[0][0];
  if (sample.State != 'Z') {
    std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
    sample.VoluntarySwitches = StatusNumber(status, "voluntary_ctxt_switches");
    sample.InvoluntarySwitches = StatusNumber(status, "nonvoluntary_ctxt_switches");
    if (sample.State == 'S') sample.IndefiniteWait = IndefiniteWait(sample.Pid);
  }
  return sample;
}

// Searches the whole of /proc for processes of the session, which also finds new children, and
// refreshes known_pids_ for SampleKnown.
std::vector<PtyTerminal::ProcessSample> PtyTerminal::SampleSession() {
  std::vector<ProcessSample> samples;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return samples;
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    if (auto sample = SampleProcess(static_cast<pid_t>(pid))) samples.push_back(*sample);
  }
  closedir(proc);
  // Sorted because WaitForKeyWait compares two lists as a whole, and readdir promises no order.
  std::sort(samples.begin(), samples.end(),
            [](const ProcessSample& a, const ProcessSample& b) { return a.Pid < b.Pid; });
  known_pids_.clear();
  for (const auto& sample : samples) known_pids_.push_back(sample.Pid);
  return samples;
}

// Cheaper than SampleSession: it looks at the pids of the last full scan. The program is added if
// it is not among them, as before the first scan, when the list is empty.
std::vector<PtyTerminal::ProcessSample> PtyTerminal::SampleKnown() const {
  std::vector<ProcessSample> samples;
  for (pid_t pid : known_pids_) {
    if (auto sample = SampleProcess(pid)) samples.push_back(*sample);
  }
  if (std::find(known_pids_.begin(), known_pids_.end(), program_pid_) == known_pids_.end()) {
    if (auto sample = SampleProcess(program_pid_)) samples.push_back(*sample);
  }
  return samples;
}

bool PtyTerminal::IdleNow(const std::vector<ProcessSample>& samples) const {
  bool program_seen = false;
  for (const auto& sample : samples) {
    if (sample.State == 'Z') continue;
    // An unreadable syscall file gives -1 and passes here; the decision then rests on the sleeping
    // state and on repeated equal samples.
    if (sample.State != 'S' || sample.IndefiniteWait == 0) return false;
    program_seen = program_seen || sample.Pid == program_pid_;
  }
  // Without this test an empty list, or one of zombies, would count as idle.
  return program_seen;
}

// Called before a write to the master. Taken after it, the snapshot could already include the
// wake-up the write caused, and CheckPoke would wait for one more.
void PtyTerminal::NotePoke() {
  poke_pending_ = true;
  poke_samples_ = SampleKnown();
}

// Keys written to the master reach the line discipline a moment later: until
// some process of the session has gone back to sleep since, they may not be
// there yet.
void PtyTerminal::CheckPoke(const std::vector<ProcessSample>& samples) {
  for (const auto& sample : samples) {
    if (!poke_pending_) return;
    auto before = std::find_if(poke_samples_.begin(), poke_samples_.end(),
                               [&](const ProcessSample& s) { return s.Pid == sample.Pid; });
    // A process missing from the snapshot was not known at the poke. A changed count of voluntary
    // switches means it has run and gone to sleep again: 17 then and 18 now clears the flag, 17
    // and 17 keeps it.
    if (before == poke_samples_.end() || sample.VoluntarySwitches != before->VoluntarySwitches) {
      poke_pending_ = false;
    }
  }
}

int PtyTerminal::UnreadInput() const {
  int unread = 0;
  // Counts what a read could get now. In line mode a line not yet ended is left out. After
  // CloseMaster the result is 0.
  if (slave_fd_ >= 0) ioctl(slave_fd_, FIONREAD, &unread);
  return unread;
}

void PtyTerminal::WriteSlave(std::string_view bytes) {
  if (slave_fd_ < 0) throw std::logic_error("the terminal is closed");
  while (!bytes.empty()) {
    // The harness is also the reader of this output, and its slave blocks when the queue is full,
    // so room is made before the write.
    DrainMaster();
    ssize_t written = write(slave_fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail("writing to the terminal");
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  while (Pump(Millis(20))) {
  }
}

bool PtyTerminal::WaitForInputTaken(Millis timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    DrainMaster();
    if (!Running()) return false;
    CheckPoke(SampleKnown());
    // An empty queue alone could mean that the keys have not arrived yet, so the poke must have
    // been noticed as well.
    if (!poke_pending_ && UnreadInput() == 0) return true;
    if (Clock::now() >= deadline) return false;
    Pump(Millis(1));
  }
}

bool PtyTerminal::WaitForKeyWait(Millis timeout) {
  auto deadline = Clock::now() + timeout;
  std::vector<ProcessSample> previous;
  int stable = 0;
  uint64_t seen = bytes_received_;
  while (true) {
    DrainMaster();
    if (!Running()) return false;
    std::vector<ProcessSample> samples = SampleSession();
    int unread = UnreadInput();
    CheckPoke(samples);
    // Compares with the count of the round before, so output taken in by the Pump at the loop's
    // end counts as activity too.
    bool quiet = seen == bytes_received_;
    seen = bytes_received_;
    bool idle =
        quiet && unread == 0 && !poke_pending_ && pending_replies_.empty() && IdleNow(samples);
    // With kIdleSamples at 2, three equal idle samples in a row are needed: the first is stored,
    // the second makes stable 1, the third makes it 2.
    if (idle && samples == previous) {
      if (++stable >= kIdleSamples) return true;
    } else {
      stable = 0;
    }
    // A busy round clears the list, so the next idle one has nothing to match and the count starts
    // afresh.
    previous = idle ? samples : std::vector<ProcessSample>{};
    if (Clock::now() >= deadline) return false;
    Pump(kSampleInterval);
  }
}

bool PtyTerminal::WaitForStop(Millis timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    DrainMaster();
    if (!Running()) return false;
    auto fields = StatFields(program_pid_);
    // State T is a process stopped by a signal. Its remaining output is read before returning, so
    // the caller sees the screen as it was left.
    if (!fields.empty() && fields[0] == "T") {
      while (Pump(Millis(20))) {
      }
      return true;
    }
    if (Clock::now() >= deadline) return false;
    Pump(kSampleInterval);
  }
}

bool PtyTerminal::WaitForSyscall(long number, Millis timeout) {
  auto deadline = Clock::now() + timeout;
  const std::string path = "/proc/" + std::to_string(program_pid_) + "/syscall";
  while (true) {
    DrainMaster();
    if (!Running()) return false;
    auto fields = StatFields(program_pid_);
    std::stringstream syscall(ReadFile(path));
    long now = -1;
    // The sleeping state is required too, so the program must be blocked within the call. A file
    // that is empty or says "running" yields no number and fails the test.
    if (!fields.empty() && fields[0] == "S" && syscall >> now && now == number) return true;
    if (Clock::now() >= deadline) return false;
    Pump(kSampleInterval);
  }
}

// No value on a timeout, and the program is left running. Otherwise the last output is taken in
// before the status is returned, so the screen is final.
std::optional<ExitStatus> PtyTerminal::WaitExit(Millis timeout) {
  auto deadline = Clock::now() + timeout;
  while (Running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    Pump(Millis(std::min(Remaining(deadline), 10)));
  }
  while (Pump(Millis(20))) {
  }
  return exit_status_;
}

// After the end this is the figure from the leader's report. Before that it comes from /proc,
// which counts in clock ticks and is coarser.
std::chrono::microseconds PtyTerminal::CpuTime() {
  Reap(false);
  if (final_cpu_) return *final_cpu_;
  auto fields = StatFields(program_pid_);
  if (fields.size() < 15) return std::chrono::microseconds(0);
  long ticks = 0;
  // Fields 11 to 14 are user and system time of the process, then the same two for children it has
  // waited for, which matches what wait4 reports. At 100 ticks a second, 25 ticks make 250000
  // microseconds.
  for (int field = 11; field <= 14; ++field) ticks += std::stol(fields[field]);
  return std::chrono::microseconds(ticks * 1000000L / sysconf(_SC_CLK_TCK));
}

void PtyTerminal::RestoreInitialModes() {
  tcsetattr(slave_fd_, TCSANOW, &initial_termios_);
}

std::string PtyTerminal::TerminalModes() const {
  if (slave_fd_ < 0) return "(the terminal is closed)";
  return ModesText(slave_fd_);
}

// Runs the program with empty input and both outputs on pipes. It throws when the program cannot
// be started; on a timeout it kills the program and returns the output so far without setting
// Status.
DetachedRun RunWithoutTerminal(const std::vector<std::string>& argv, const PtyOptions& options,
                               Millis timeout) {
  ExecImage image = PrepareExec(argv, options);
  int out_pipe[2];
  int err_pipe[2];
  int exec_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) Fail("pipe");
  if (pipe2(err_pipe, O_CLOEXEC) != 0 || pipe2(exec_pipe, O_CLOEXEC) != 0) {
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    Fail("pipe");
  }
  pid_t child = fork();
  if (child == 0) {
    // A new session has no controlling terminal. It also makes the child a group leader, so
    // kill(-child) below reaches its children.
    setsid();
    int out_fd = Lift(out_pipe[1]);
    int err_fd = Lift(err_pipe[1]);
    int exec_fd = Lift(exec_pipe[1]);
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    constexpr int kErrorFd = STDERR_FILENO + 1;
    dup2(exec_fd, kErrorFd);
    SetCloexec(kErrorFd);
    CloseFrom(kErrorFd + 1);
    PtyOptions own = options;
    own.StdinDevNull = own.StdoutDevNull = false;
    ExecProgram(image, own, kErrorFd);
  }
  int fork_errno = errno;
  for (int fd : {out_pipe[1], err_pipe[1], exec_pipe[1]}) close(fd);
  int exec_error = 0;
  // Blocks until the exec has closed the pipe, or an errno has come through it.
  bool exec_failed = child > 0 && ReadAll(exec_pipe[0], &exec_error, sizeof exec_error);
  close(exec_pipe[0]);
  if (child < 0 || exec_failed) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    errno = child < 0 ? fork_errno : exec_error;
    Fail(child < 0 ? "fork" : "cannot start " + image.Path);
  }

  DetachedRun run;
  auto deadline = Clock::now() + timeout;
  int fds[2] = {out_pipe[0], err_pipe[0]};
  std::string* sinks[2] = {&run.Stdout, &run.Stderr};
  bool timed_out = false;
  // Both pipes are watched together: reading one to its end first could leave the program stuck on
  // the other when that is full. A finished pipe is marked with -1.
  while (fds[0] >= 0 || fds[1] >= 0) {
    int left = Remaining(deadline);
    if (left == 0) {
      timed_out = true;
      break;
    }
    fd_set readable;
    FD_ZERO(&readable);
    int top = -1;
    for (int fd : fds) {
      if (fd >= 0) FD_SET(fd, &readable), top = std::max(top, fd);
    }
    struct timeval wait {
      left / 1000, left % 1000 * 1000
    };
    // After a timeout or an interrupted call the loop starts again, and Remaining decides whether
    // to go on.
    if (select(top + 1, &readable, nullptr, nullptr, &wait) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0 || !FD_ISSET(fds[i], &readable)) continue;
      char buffer[4096];
      ssize_t got = read(fds[i], buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i]);
        fds[i] = -1;
      }
    }
  }
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  // The end of both pipes is not yet the end of the program, which may have closed its outputs
  // early. The wait goes on under the same deadline.
  while (!timed_out && waitpid(child, &status, WNOHANG) == 0) {
    if (Remaining(deadline) == 0) {
      timed_out = true;
      break;
    }
    std::this_thread::sleep_for(Millis(1));
  }
  if (timed_out) {
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    // SIGKILL cannot be ignored, so this wait is for collecting the child and not for its work.
    waitpid(child, nullptr, 0);
    return run;
  }
  run.Status = ExitStatus::FromWaitStatus(status);
  return run;
}

}  // namespace e2e

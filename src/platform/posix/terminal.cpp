#include "platform/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/posix/locale_charset.h"
#include "console/key_decoder.h"
#include "console/renderer.h"

namespace {

constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kAutowrapOn = "\x1b[?7h";

// What the handlers note for the wait loop. The device is the only one of its
// kind, so this state is the process's.
volatile sig_atomic_t break_noted = 0;
volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t suspend_requested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};
bool device_open = false;

// Used from a fatal signal's handler, so prepared beforehand: the restore as
// one byte string and the termios found at the start.
volatile sig_atomic_t emergency_armed = 0;
int emergency_fd = -1;
struct termios emergency_termios;
char emergency_bytes[48];
volatile sig_atomic_t emergency_length = 0;

constexpr std::array kNotedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnSignal(int signal_number) {
  const int saved_errno = errno;
  switch (signal_number) {
    case SIGINT:
      break_noted = 1;
      break;
    case SIGTSTP:
      suspend_requested = 1;
      break;
    case SIGCONT:
      continued = 1;
      break;
    case SIGWINCH:
      resized = 1;
      break;
    default:
      end_signal = signal_number;
      break;
  }
  const char byte = 0;
  // The pipe is non-blocking: when it is full the loop is woken already.
  [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// Installed with SA_RESETHAND: the re-raised signal takes its default action
// once the handler returns.
void OnFatalSignal(int signal_number) {
  if (emergency_armed) {
    [[maybe_unused]] ssize_t ignored =
        write(emergency_fd, emergency_bytes, static_cast<size_t>(emergency_length));
    tcsetattr(emergency_fd, TCSANOW, &emergency_termios);
  }
  raise(signal_number);
}

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Raw mode as a full-screen program needs it, keeping the signal keys.
struct termios RawMode(const struct termios& saved) {
  struct termios raw = saved;
  // Bytes arrive as typed: no CR to LF, no Ctrl-S/Ctrl-Q flow control, no
  // stripping, a break reads as a NUL byte.
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  // Frames address the cursor themselves and never rely on LF becoming CR LF.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // No line editing and no echo; IEXTEN off so Ctrl-V and Ctrl-O are keys and
  // Ctrl-O cannot discard output. ISIG stays: Ctrl-C, Ctrl-Z and Ctrl-\ signal.
  // NOFLSH: a signal key must not throw away a frame still on its way to the
  // terminal; type-ahead is dropped by the device where the console says so.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= NOFLSH;
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // A read after select reported input returns what is there, at least one
  // byte; 0 then means the terminal hung up.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool SetMode(int fd, const struct termios& mode) {
  while (tcsetattr(fd, TCSANOW, &mode) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void DrainWakePipe() {
  char bytes[64];
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

[[noreturn]] void DieBy(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, signal_number);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice(int fd, bool owns_fd)
      : fd_(fd),
        owns_fd_(owns_fd),
        charset_(LocaleCharset()),
        renderer_(charset_),
        decoder_(charset_) {}
  ~TerminalDevice() override { Undo(0); }

  bool Start(std::string& error);

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override;
  void DiscardTypeAhead() override;
  [[noreturn]] void End(const Screen& screen, int code) override;

 private:
  using UndoStep = void (TerminalDevice::*)();

  void Push(UndoStep step) { undo_[undo_count_++] = step; }
  // Pops the undo steps down to `depth`, the last change first.
  void Undo(std::size_t depth);
  void CloseFd();
  void ClosePipe();
  void RestoreHandlers();
  void RestoreMode();
  void RestoreAutowrap();
  void LeaveCursor();

  bool EnterModes();
  void ApplyModesAgain();
  void QuerySize();
  void Paint(const Screen& screen);
  void ActOnSignals(const Screen& screen);
  void Suspend();
  void Wait(int64_t timeout_ms, const Screen& screen);
  void ReadInput();
  [[noreturn]] void EndBy(int signal_number);
  [[noreturn]] void HangUp() { EndBy(SIGHUP); }

  // False when the terminal is gone. Frames act on an ending signal that
  // arrives while the terminal does not take the bytes.
  bool Send(std::string_view bytes, bool frame);
  void SendQuietly(std::string_view bytes) { Send(bytes, false); }
  void PrepareEmergencyRestore();
  std::size_t CursorMove(char* out) const;

  int fd_;
  bool owns_fd_;
  TerminalCharset charset_;
  Renderer renderer_;
  KeyDecoder decoder_;
  std::string frame_;
  struct termios saved_mode_ {};
  struct termios raw_mode_ {};
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool painted_ = false;
  bool gone_ = false;
  std::array<struct sigaction, kNotedSignals.size() + kFatalSignals.size()> old_actions_{};

  std::array<UndoStep, 8> undo_{};
  std::size_t undo_count_ = 0;
  // Undo steps below this depth belong to the process (pipe, handlers); the
  // ones above it to the terminal's modes, undone for a suspend as well.
  std::size_t modes_depth_ = 0;
};

bool TerminalDevice::Start(std::string& error) {
  if (owns_fd_) Push(&TerminalDevice::CloseFd);
  if (device_open) {
    error = "another terminal device is open";
    return false;
  }
  if (!isatty(fd_)) {
    error = "not a terminal";
    return false;
  }
  if (tcgetattr(fd_, &saved_mode_) != 0) {
    error = std::string("cannot read the terminal mode: ") + std::strerror(errno);
    return false;
  }
  raw_mode_ = RawMode(saved_mode_);

  if (pipe(wake_pipe) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  Push(&TerminalDevice::ClosePipe);
  for (int end : wake_pipe) {
    fcntl(end, F_SETFD, FD_CLOEXEC);
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
  }
  device_open = true;
  break_noted = 0;
  end_signal = 0;
  suspend_requested = 0;
  continued = 0;
  resized = 0;

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal_number : kNotedSignals) sigaddset(&action.sa_mask, signal_number);
  // No SA_RESTART: a write to a terminal that stopped reading returns, so an
  // ending signal is still acted on.
  action.sa_handler = OnSignal;
  std::size_t saved = 0;
  for (int signal_number : kNotedSignals) sigaction(signal_number, &action, &old_actions_[saved++]);
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : kFatalSignals) sigaction(signal_number, &action, &old_actions_[saved++]);
  Push(&TerminalDevice::RestoreHandlers);

  emergency_fd = fd_;
  emergency_termios = saved_mode_;
  QuerySize();
  frame_.reserve(renderer_.MaxFrameBytes());
  modes_depth_ = undo_count_;
  if (!EnterModes()) {
    error = std::string("cannot set the terminal mode: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void TerminalDevice::Undo(std::size_t depth) {
  while (undo_count_ > depth) (this->*undo_[--undo_count_])();
}

void TerminalDevice::CloseFd() {
  close(fd_);
}

void TerminalDevice::ClosePipe() {
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
  device_open = false;
}

void TerminalDevice::RestoreHandlers() {
  std::size_t saved = 0;
  for (int signal_number : kNotedSignals) sigaction(signal_number, &old_actions_[saved++], nullptr);
  for (int signal_number : kFatalSignals) sigaction(signal_number, &old_actions_[saved++], nullptr);
}

void TerminalDevice::RestoreMode() {
  emergency_armed = 0;
  SetMode(fd_, saved_mode_);
}

void TerminalDevice::RestoreAutowrap() {
  SendQuietly(kAutowrapOn);
}

// A frame cut short may have left the cursor hidden or elsewhere.
void TerminalDevice::LeaveCursor() {
  char bytes[sizeof emergency_bytes];
  std::size_t length = CursorMove(bytes);
  SendQuietly(std::string_view(bytes, length));
}

// From a background process group the first tcsetattr stops the process
// (SIGTTOU keeps its default action) until it is brought to the foreground.
bool TerminalDevice::EnterModes() {
  if (!SetMode(fd_, raw_mode_)) return false;
  Push(&TerminalDevice::RestoreMode);
  emergency_armed = 1;
  PrepareEmergencyRestore();
  if (!Send(kAutowrapOff, false)) return false;
  Push(&TerminalDevice::RestoreAutowrap);
  Push(&TerminalDevice::LeaveCursor);
  return true;
}

// After a stop the device did not ask for, the shell may have reset the modes.
void TerminalDevice::ApplyModesAgain() {
  if (undo_count_ == modes_depth_) {
    if (!EnterModes()) HangUp();
    return;
  }
  if (!SetMode(fd_, raw_mode_) || !Send(kAutowrapOff, false)) HangUp();
}

void TerminalDevice::QuerySize() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

std::size_t TerminalDevice::CursorMove(char* out) const {
  std::size_t length = 0;
  if (painted_) {
    // CSI row;column H, at most 16 bytes for rows and columns of up to 65535.
    char* at = out;
    *at++ = '\x1b';
    *at++ = '[';
    at = std::to_chars(at, out + 16, renderer_.CursorRow()).ptr;
    *at++ = ';';
    at = std::to_chars(at, out + 16, renderer_.CursorColumn()).ptr;
    *at++ = 'H';
    length = static_cast<std::size_t>(at - out);
  }
  std::memcpy(out + length, kShowCursor.data(), kShowCursor.size());
  return length + kShowCursor.size();
}

void TerminalDevice::PrepareEmergencyRestore() {
  emergency_length = 0;
  std::size_t length = CursorMove(emergency_bytes);
  std::memcpy(emergency_bytes + length, kAutowrapOn.data(), kAutowrapOn.size());
  emergency_length = static_cast<sig_atomic_t>(length + kAutowrapOn.size());
}

bool TerminalDevice::Send(std::string_view bytes, bool frame) {
  if (gone_) return false;
  while (!bytes.empty()) {
    if (frame && end_signal) EndBy(end_signal);
    ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      fd_set writable;
      fd_set wakes;
      FD_ZERO(&writable);
      FD_ZERO(&wakes);
      FD_SET(fd_, &writable);
      FD_SET(wake_pipe[0], &wakes);
      if (select(std::max(fd_, wake_pipe[0]) + 1, &wakes, &writable, nullptr, nullptr) < 0 &&
          errno != EINTR) {
        break;
      }
      DrainWakePipe();
      continue;
    }
    break;
  }
  if (bytes.empty()) return true;
  gone_ = true;
  return false;
}

void TerminalDevice::Paint(const Screen& screen) {
  frame_.clear();
  renderer_.Render(screen, rows_, columns_, frame_);
  painted_ = true;
  PrepareEmergencyRestore();
  if (!Send(frame_, true)) HangUp();
}

void TerminalDevice::Show(const Screen& screen) {
  Paint(screen);
  ActOnSignals(screen);
}

// Called between frames only, never from a handler.
void TerminalDevice::ActOnSignals(const Screen& screen) {
  for (;;) {
    if (end_signal) EndBy(end_signal);
    bool repaint = false;
    if (suspend_requested) {
      suspend_requested = 0;
      Suspend();
      repaint = true;
    }
    if (continued) {
      continued = 0;
      ApplyModesAgain();
      repaint = true;
    }
    if (resized) {
      resized = 0;
      QuerySize();
      repaint = true;
    }
    if (!repaint) return;
    renderer_.Invalidate();
    Paint(screen);
  }
}

void TerminalDevice::Suspend() {
  Undo(modes_depth_);
  struct sigaction stop_action {};
  struct sigaction own_action {};
  stop_action.sa_handler = SIG_DFL;
  sigemptyset(&stop_action.sa_mask);
  sigaction(SIGTSTP, &stop_action, &own_action);
  raise(SIGTSTP);
  // Running again here after SIGCONT, perhaps in the background: entering
  // the modes then stops the process until it is in the foreground.
  sigaction(SIGTSTP, &own_action, nullptr);
  continued = 0;
  if (!EnterModes()) HangUp();
  QuerySize();
}

void TerminalDevice::ReadInput() {
  char bytes[256];
  ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), NowMs());
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  gone_ = true;
  HangUp();
}

// Waits up to `timeout_ms` (-1: no limit) for typed bytes or a signal.
void TerminalDevice::Wait(int64_t timeout_ms, const Screen& screen) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd_, &readable);
  FD_SET(wake_pipe[0], &readable);
  timeval timeout{};
  timeval* limit = nullptr;
  if (timeout_ms >= 0) {
    timeout.tv_sec = static_cast<time_t>(timeout_ms / 1000);
    timeout.tv_usec = static_cast<suseconds_t>(timeout_ms % 1000 * 1000);
    limit = &timeout;
  }
  int ready = select(std::max(fd_, wake_pipe[0]) + 1, &readable, nullptr, nullptr, limit);
  if (ready < 0 && errno != EINTR) HangUp();
  if (ready > 0) {
    if (FD_ISSET(wake_pipe[0], &readable)) DrainWakePipe();
    if (FD_ISSET(fd_, &readable)) ReadInput();
  }
  ActOnSignals(screen);
}

int TerminalDevice::ReadKey(const Screen& screen) {
  Show(screen);
  for (;;) {
    if (break_noted) return -1;
    const int64_t now = NowMs();
    decoder_.Tick(now);
    uint8_t code = 0;
    if (decoder_.Next(code)) return code;
    Wait(decoder_.TimeoutMs(now), screen);
  }
}

void TerminalDevice::Sleep(const Screen& screen, unsigned milliseconds) {
  Show(screen);
  const int64_t deadline = NowMs() + milliseconds;
  for (;;) {
    if (break_noted) return;
    const int64_t now = NowMs();
    if (now >= deadline) return;
    Wait(deadline - now, screen);
  }
}

// The console asks this before every write, so an ending signal or a lost
// terminal also ends a long stretch of output that never waits.
bool TerminalDevice::BreakNoted() {
  if (end_signal) EndBy(end_signal);
  return break_noted != 0;
}

void TerminalDevice::DiscardTypeAhead() {
  tcflush(fd_, TCIFLUSH);
  decoder_.Clear();
}

void TerminalDevice::End(const Screen& screen, int code) {
  Paint(screen);
  Undo(0);
  std::exit(code);
}

void TerminalDevice::EndBy(int signal_number) {
  Undo(0);
  DieBy(signal_number);
}

}  // namespace

std::unique_ptr<ConsoleDevice> OpenTerminal(std::string& error) {
  int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open /dev/tty: ") + std::strerror(errno);
    return nullptr;
  }
  auto device = std::make_unique<TerminalDevice>(fd, true);
  if (!device->Start(error)) return nullptr;
  return device;
}

std::unique_ptr<ConsoleDevice> OpenTerminalOn(int fd, std::string& error) {
  auto device = std::make_unique<TerminalDevice>(fd, false);
  if (!device->Start(error)) return nullptr;
  return device;
}

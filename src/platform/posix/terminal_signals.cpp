#include "platform/posix/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/terminal_calls.h"

volatile sig_atomic_t break_noted = 0;
volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t suspend_requested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;

namespace {

int wake_pipe[2] = {-1, -1};

// Used from a fatal signal's handler, so prepared beforehand.
volatile sig_atomic_t emergency_armed = 0;
int emergency_fd = -1;
struct termios emergency_termios;
char emergency_bytes[kEmergencyBytes];
volatile sig_atomic_t emergency_length = 0;

constexpr std::array kNotedSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
static_assert(kNotedSignals.size() + kFatalSignals.size() <= SavedHandlers{}.Actions.size());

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

}  // namespace

int WakeDescriptor() {
  return wake_pipe[0];
}

bool OpenWakePipe() {
  if (pipe(wake_pipe) != 0) return false;
  for (int end : wake_pipe) {
    fcntl(end, F_SETFD, FD_CLOEXEC);
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
  }
  return true;
}

void CloseWakePipe() {
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

void DrainWakePipe() {
  char bytes[64];
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void InstallHandlers(SavedHandlers& saved) {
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
  std::size_t at = 0;
  for (int signal_number : kNotedSignals) {
    terminal_calls.Sigaction(signal_number, &action, &saved.Actions[at++]);
  }
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : kFatalSignals) {
    terminal_calls.Sigaction(signal_number, &action, &saved.Actions[at++]);
  }
}

void RestoreHandlers(const SavedHandlers& saved) {
  std::size_t at = 0;
  for (int signal_number : kNotedSignals) {
    terminal_calls.Sigaction(signal_number, &saved.Actions[at++], nullptr);
  }
  for (int signal_number : kFatalSignals) {
    terminal_calls.Sigaction(signal_number, &saved.Actions[at++], nullptr);
  }
}

void ArmEmergencyRestore(int fd, const termios& mode) {
  emergency_fd = fd;
  emergency_termios = mode;
  emergency_armed = 1;
}

void DisarmEmergencyRestore() {
  emergency_armed = 0;
}

void SetEmergencyBytes(std::string_view bytes) {
  emergency_length = 0;
  std::memcpy(emergency_bytes, bytes.data(), bytes.size());
  emergency_length = static_cast<sig_atomic_t>(bytes.size());
}

void TakeDefaultAction(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  terminal_calls.Sigaction(signal_number, &action, nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, signal_number);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  terminal_calls.Raise(signal_number);
}

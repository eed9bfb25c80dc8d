/*
 * Sorts signals by role, installs a handler for each role and keeps the replaced actions so they
 * can be put back. A noted signal only sets a flag for the device to act on later; an ending one
 * also raises a bit in device_attention, which the next write looks at. A fatal signal cannot
 * wait, so its handler uses only what ArmEmergencyRestore and SetEmergencyBytes stored beforehand.
 * InstallHandlers clears the flags and fills the set NotedSignals returns, so it has to run before
 * either is relied on.
 */
#include "platform/posix/terminal_signals.h"

#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/posix/terminal_calls.h"

volatile sig_atomic_t break_noted = 0;
volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t suspend_requested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
std::atomic<unsigned> device_attention = kScreenPainted;

namespace {

// Used from a fatal signal's handler, so prepared beforehand. The signal
// fences keep the compiler from moving a store past the one that publishes it
// to the handler (armed, length).
volatile sig_atomic_t emergency_armed = 0;
int emergency_fd = -1;
struct termios emergency_termios;
char emergency_bytes[kEmergencyBytes];
volatile sig_atomic_t emergency_length = 0;

// Filled by InstallHandlers; also the mask its noting handlers run under.
sigset_t noted_signals;

enum class Role { None, Break, Suspend, Continue, Resize, Ending, Fatal, Ignored };

// None means the signal is left alone, as SIGCHLD and SIGKILL are. The real-time range is tested
// after the switch because SIGRTMIN need not be a compile-time constant, which a case label
// requires.
Role RoleOf(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      return Role::Break;
    case SIGTSTP:
      return Role::Suspend;
    case SIGCONT:
      return Role::Continue;
    case SIGWINCH:
      return Role::Resize;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGSYS:
    case SIGTRAP:
      return Role::Fatal;
    case SIGXFSZ:
      return Role::Ignored;
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT:
    case SIGUSR1:
    case SIGUSR2:
    case SIGALRM:
    case SIGVTALRM:
    case SIGPROF:
    case SIGXCPU:
    case SIGPIPE:
#ifdef SIGPOLL
    case SIGPOLL:
#endif
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
      return Role::Ending;
    default:
      break;
  }
#ifdef SIGRTMIN
  // The C library keeps the real-time signals below SIGRTMIN for itself.
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) return Role::Ending;
#endif
  return Role::None;
}

void OnSignal(int signal_number) {
  switch (RoleOf(signal_number)) {
    case Role::Break:
      break_noted = 1;
      break;
    case Role::Suspend:
      suspend_requested = 1;
      break;
    case Role::Continue:
      continued = 1;
      break;
    case Role::Resize:
      resized = 1;
      break;
    default:
      // Stored before the bit is raised, so a thread that sees kEndingNoted also finds the number.
      // A second ending signal replaces the first.
      end_signal = signal_number;
      device_attention.fetch_or(kEndingNoted);
      break;
  }
}

// Installed with SA_RESETHAND: the re-raised signal takes its default action
// once the handler returns.
void OnFatalSignal(int signal_number) {
  // Not armed means there is no mode to put back, and the signal goes straight to its default
  // action.
  if (emergency_armed) {
    [[maybe_unused]] ssize_t ignored =
        write(emergency_fd, emergency_bytes, static_cast<size_t>(emergency_length));
    tcsetattr(emergency_fd, TCSANOW, &emergency_termios);
  }
  // The signal is blocked while its own handler runs, so this one stays pending until the return.
  raise(signal_number);
}

}  // namespace

bool AnySignalNoted() {
  return break_noted || end_signal || suspend_requested || continued || resized;
}

const sigset_t& NotedSignals() {
  return noted_signals;
}

void InstallHandlers(SavedHandlers& saved) {
  break_noted = 0;
  end_signal = 0;
  suspend_requested = 0;
  continued = 0;
  resized = 0;
  // Starting as painted makes the first write count as the first change, which wakes the prompt
  // thread.
  device_attention = kScreenPainted;
  sigemptyset(&saved.Owned);
  sigemptyset(&noted_signals);
  // A pass of its own: the set must be complete before the second pass copies it into any
  // handler's mask.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    Role role = RoleOf(signal_number);
    if (role != Role::None && role != Role::Fatal && role != Role::Ignored) {
      sigaddset(&noted_signals, signal_number);
    }
  }
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    Role role = RoleOf(signal_number);
    if (role == Role::None) continue;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (role == Role::Fatal) {
      action.sa_handler = OnFatalSignal;
      action.sa_flags = SA_RESETHAND;
    } else if (role == Role::Ignored) {
      action.sa_handler = SIG_IGN;
    } else {
      action.sa_handler = OnSignal;
      // Keeps one noting handler from interrupting another.
      action.sa_mask = noted_signals;
      // No SA_RESTART: a call the signal interrupts returns (the device's
      // writes do not wait; its waits for room or keys do), so the signal is
      // acted on.
    }
    // Owned records only the actions really replaced, so RestoreHandlers never installs a slot
    // that was not filled in.
    if (terminal_calls.Sigaction(signal_number, &action, &saved.Actions[signal_number]) == 0) {
      sigaddset(&saved.Owned, signal_number);
    }
  }
}

void RestoreHandlers(const SavedHandlers& saved) {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&saved.Owned, signal_number) == 1) {
      terminal_calls.Sigaction(signal_number, &saved.Actions[signal_number], nullptr);
    }
  }
}

void ArmEmergencyRestore(int fd, const termios& mode) {
  emergency_fd = fd;
  emergency_termios = mode;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergency_armed = 1;
}

void DisarmEmergencyRestore() {
  emergency_armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void SetEmergencyBytes(std::string_view bytes) {
  // 48 bytes still fit; 49 are refused and the earlier bytes stay in force.
  if (bytes.size() > kEmergencyBytes) return;
  // While the copy runs the length is 0, so a crash in the middle sends nothing rather than a mix
  // of old and new bytes.
  emergency_length = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(emergency_bytes, bytes.data(), bytes.size());
  std::atomic_signal_fence(std::memory_order_seq_cst);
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
  // Unblocked only after the default action is set, or a pending instance would run the old
  // handler. Raising a signal that is still blocked would merely leave it pending.
  terminal_calls.Sigmask(SIG_UNBLOCK, &mask, nullptr);
  terminal_calls.Raise(signal_number);
}

#pragma once
// The process-wide half of the terminal device: the signals it owns, what
// their handlers note, and the emergency restore a fatal signal runs. There is
// one terminal device at a time, so this state is the process's.
//
// The device owns every catchable signal whose default action ends the
// process, so that none of them can leave the terminal raw:
// - noted: SIGINT (a break), SIGTSTP (Ctrl-Z), SIGCONT, SIGWINCH, and the
//   ending signals (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, the
//   real-time signals, ...). Their handler only notes the signal; the device
//   acts on it between frames, and ends the process by an ending signal once
//   the terminal is restored.
// - fatal: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP. A crash
//   cannot wait for the device: the handler writes a prebuilt byte string,
//   puts the terminal's mode back and lets the signal take its default action.
// - SIGXFSZ is ignored: a write past the file-size limit then fails (EFBIG),
//   which the names file takes as a record it cannot write.
// Signals whose default action does nothing or stops the process keep it.

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

// Set by the handlers, cleared by the device once acted on.
extern volatile sig_atomic_t break_noted;
extern volatile sig_atomic_t end_signal;
extern volatile sig_atomic_t suspend_requested;
extern volatile sig_atomic_t continued;
extern volatile sig_atomic_t resized;

// True when a handler noted anything the device has not acted on.
bool AnySignalNoted();

// The one word the console's thread looks at before every write: any bit set
// sends it down the rare path. The handlers set kEndingNoted along with
// end_signal; the device sets the others. Lock-free, so a handler may set it.
extern std::atomic<unsigned> device_attention;
inline constexpr unsigned kEndingNoted = 1;
inline constexpr unsigned kTerminalGone = 2;
inline constexpr unsigned kPromptPainting = 4;
inline constexpr unsigned kScreenPainted = 8;  // no change since the last frame
static_assert(std::atomic<unsigned>::is_always_lock_free);

// The actions found before InstallHandlers, to put back.
struct SavedHandlers {
  sigset_t Owned{};
  std::array<struct sigaction, NSIG> Actions{};
};
void InstallHandlers(SavedHandlers& saved);
void RestoreHandlers(const SavedHandlers& saved);

// The noted signals: blocked while the device looks at the flags, and
// unblocked only inside the wait that follows (ppoll's mask), so that a signal
// arriving between the look and the wait still ends the wait.
const sigset_t& NotedSignals();

// What a fatal signal's handler restores: `fd` to `mode`, after sending the
// bytes given to SetEmergencyBytes.
void ArmEmergencyRestore(int fd, const termios& mode);
void DisarmEmergencyRestore();
// A cursor move, the cursor shown and autowrap on fit in this.
inline constexpr std::size_t kEmergencyBytes = 48;
void SetEmergencyBytes(std::string_view bytes);

// Lets `signal_number` take its default action on the process at once; for
// the signals the device ends the process by. Returns only if that action
// does not end the process.
void TakeDefaultAction(int signal_number);

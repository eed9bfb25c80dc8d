#pragma once
// The process-wide half of the terminal device: the signals it owns, what
// their handlers note, and the emergency restore a fatal signal runs. There is
// one terminal device at a time, so this state is the process's.
//
// The handlers only note a signal and wake the wait loop; the device acts on
// what they noted between frames. A fatal signal (a crash) cannot wait for
// that: its handler writes a prebuilt byte string, puts the terminal's mode
// back and lets the signal take its default action.

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

// Set by the handlers, cleared by the device once acted on.
extern volatile sig_atomic_t break_noted;
extern volatile sig_atomic_t end_signal;
extern volatile sig_atomic_t suspend_requested;
extern volatile sig_atomic_t continued;
extern volatile sig_atomic_t resized;

// Readable whenever a handler has noted something since the last drain, so
// that a wait on the terminal also ends for a signal.
int WakeDescriptor();

// The handlers' actions from before InstallHandlers, to put back.
struct SavedHandlers {
  std::array<struct sigaction, 12> Actions{};
};

// False, with errno set, when the wake pipe cannot be made.
bool OpenWakePipe();
void CloseWakePipe();
void DrainWakePipe();
void InstallHandlers(SavedHandlers& saved);
void RestoreHandlers(const SavedHandlers& saved);

// What a fatal signal's handler restores: `fd` to `mode`, after sending the
// bytes given to SetEmergencyBytes.
void ArmEmergencyRestore(int fd, const termios& mode);
void DisarmEmergencyRestore();
// At most kEmergencyBytes.
inline constexpr std::size_t kEmergencyBytes = 48;
void SetEmergencyBytes(std::string_view bytes);

// Lets `signal_number` take its default action on the process at once; for
// the signals the device ends the process by. Returns only if that action
// does not end the process.
void TakeDefaultAction(int signal_number);

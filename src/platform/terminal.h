#pragma once
// The console device of this platform: what shows the run's screen and reads
// its keys. Each platform folder implements it: posix (a Unix terminal,
// /dev/tty), windows (the Windows console), web (the page's terminal view).
// Every way out leaves the display as it was found with the last screen
// visible; a break (Ctrl-C) is noted and acted on by the console.

#include <memory>
#include <string>

#include "console/device.h"

// Why there is no console device. The platform only names the kind; the
// program words it in the language chosen (each kind has a text of its own).
enum class TerminalFailure {
  kNone,
  kDeviceOpen,  // the process has a console device open already
  // A Unix terminal.
  kNoControllingTerminal,  // no /dev/tty to open (a service, a cron job)
  kCannotOpenTty,          // /dev/tty is there but does not open
  kNotATerminal,
  kCannotReadTerminalMode,  // the mode is read before anything is changed
  kCannotSetTerminalMode,
  // The Windows console.
  kMintty,           // started from Git Bash's terminal, which is no console
  kNoConsoleInput,   // CONIN$ does not open
  kNoConsoleOutput,  // CONOUT$ does not open
  kNotAConsole,
  kCannotCreateEvent,
  kCannotHandleBreak,  // no control handler for Ctrl-C
  kCannotSetConsoleInputMode,
};

struct TerminalError {
  TerminalFailure Kind = TerminalFailure::kNone;
  // What the system said, as it said it (strerror's text), or empty.
  std::string Detail{};
  // The system's error code (GetLastError), or 0 for none.
  unsigned long Code = 0;
};

// Opens the console itself (never standard input or output) and takes it
// over for the screen and the keys. Returns nullptr, with the reason in
// `error`, when there is none.
std::unique_ptr<ConsoleDevice> OpenTerminal(TerminalError& error);

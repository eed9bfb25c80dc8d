#pragma once
// The real terminal behind the console: the only code that touches a tty,
// termios and signals.
//
// While the device is open the terminal is in raw mode without echo (Ctrl-C,
// Ctrl-Z and Ctrl-\ still signal) with autowrap off, and the device owns the
// process's SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT and SIGWINCH and
// the fatal signals; one device at a time. Every way out leaves the terminal as
// it was found, the last screen visible and the cursor at the screen's cursor:
// Close, Ctrl-C (noted, acted on by the console), SIGTERM/SIGHUP/SIGQUIT (the
// process then ends by that signal), a fatal signal, a terminal that goes away
// (ends as a hang-up) and Ctrl-Z (resumed, the screen is painted again).
//
// The screen reaches the terminal at Show, ReadKey, Sleep and Close. Signals are
// acted on there; an ending signal also at BreakNoted, which the console asks
// before every write.

#include <memory>
#include <string>

#include "console/device.h"

// Opens /dev/tty and takes it over for the screen and the keys. Returns
// nullptr, with the reason in `error`, when there is no terminal.
std::unique_ptr<ConsoleDevice> OpenTerminal(std::string& error);
// The same on a descriptor already open for reading and writing on a
// terminal; the device does not close it.
std::unique_ptr<ConsoleDevice> OpenTerminalOn(int fd, std::string& error);

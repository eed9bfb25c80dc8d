#pragma once
// The Unix terminal behind the console: the only code that touches a tty,
// termios and signals. OpenTerminal (platform/terminal.h) opens /dev/tty.
//
// While the device is open the terminal is in raw mode without echo (Ctrl-C,
// Ctrl-Z and Ctrl-\ still signal) with autowrap and blinking off, and the
// device owns every signal whose default action ends the process (SIGKILL
// aside), SIGTSTP, SIGCONT and SIGWINCH; one device at a time. Every way out
// leaves the terminal as it was found, the last screen visible and the cursor
// at the screen's cursor: Close, Ctrl-C (noted, acted on by the console), an
// ending signal such as SIGTERM, SIGHUP or SIGUSR1 (the process then ends by
// that signal), a crash's signal, a terminal that goes away (ends as a
// hang-up) and Ctrl-Z or a stop from outside (resumed, the screen is painted
// again). SIGXFSZ is ignored, so a file-size limit fails a file's write.
//
// The screen reaches the terminal at Show, ReadKey, Sleep and Close, and
// within a few milliseconds of any write the console leaves standing while
// the run works at something else (at the waits only where no thread can be
// had). Signals are acted on at those waits; an ending signal also at the
// console's next write. A terminal that stops reading holds the run up, but
// not its end: after an ending signal or Ctrl-C what the device still sends
// waits for room half a second at most in all, and the modes are put back
// whatever the terminal takes. The device needs no descriptor beyond the
// terminal's, which it keeps non-blocking while it is open.

#include <memory>

#include "platform/terminal.h"

// The same as OpenTerminal on a descriptor already open for reading and
// writing on a terminal; the device does not close it, and gives back its
// flags as found.
std::unique_ptr<ConsoleDevice> OpenTerminalOn(int fd, TerminalError& error);

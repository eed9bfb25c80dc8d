#pragma once
// The console device of this platform: what shows the run's screen and reads
// its keys. Each platform folder implements it: posix (a Unix terminal,
// /dev/tty), windows (the Windows console), web (the page's terminal view).
// Every way out leaves the display as it was found with the last screen
// visible; a break (Ctrl-C) is noted and acted on by the console.

#include <memory>
#include <string>

#include "console/device.h"

// Opens the console itself (never standard input or output) and takes it
// over for the screen and the keys. Returns nullptr, with the reason in
// `error`, when there is none.
std::unique_ptr<ConsoleDevice> OpenTerminal(std::string& error);

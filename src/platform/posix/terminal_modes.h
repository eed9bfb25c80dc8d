#pragma once
// The terminal's modes.

#include <termios.h>

// Raw mode as a full-screen program needs it, keeping the signal keys.
struct termios RawMode(const struct termios& saved);
// tcsetattr, again when a signal interrupts it; false when it fails.
bool SetMode(int fd, const struct termios& mode);

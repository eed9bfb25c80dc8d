#include "platform/posix/terminal_modes.h"

#include <errno.h>

#include "platform/posix/terminal_calls.h"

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
  // A read after the wait reported input returns what is there, at least one
  // byte; 0 then means the terminal hung up.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool SetMode(int fd, const struct termios& mode) {
  while (terminal_calls.Tcsetattr(fd, TCSANOW, &mode) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

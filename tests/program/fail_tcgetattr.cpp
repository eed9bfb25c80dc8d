// Preloaded into the program to make its terminal's modes unreadable: every
// tcgetattr fails with EIO.

#include <errno.h>
#include <termios.h>

extern "C" int tcgetattr(int, termios*) {
  errno = EIO;
  return -1;
}

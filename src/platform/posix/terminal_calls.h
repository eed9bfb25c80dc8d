#pragma once
// Every system call the terminal device makes goes through this table, so that
// a test can put a fault into any one of them (an interrupted or short write,
// a signal arriving just before a wait) and see how the device takes it. The
// program never changes the table; the signal handlers do not use it.

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>

struct TerminalCalls {
  ssize_t (*Read)(int fd, void* bytes, std::size_t size);
  ssize_t (*Write)(int fd, const void* bytes, std::size_t size);
  int (*Ppoll)(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);
  int (*Tcsetattr)(int fd, int when, const termios* mode);
  int (*Sigaction)(int signal_number, const struct sigaction* action, struct sigaction* old);
  int (*Raise)(int signal_number);
};

// The real calls, unless a test has put its own in.
extern TerminalCalls terminal_calls;

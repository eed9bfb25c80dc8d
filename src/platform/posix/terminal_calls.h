#pragma once
// Every system call the terminal device makes goes through this table, so that
// a test can put a fault into any one of them (an interrupted or short write,
// a signal arriving just before a wait, a terminal that refuses a query) and
// see how the device takes it; its clock is here too, so that a test can set
// the time the prompt thread sees. The program never changes the table; the
// signal handlers do not use it, nor does the prompt thread's own start, stop
// and handshake (the C++ library's threads and atomics).

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <termios.h>
#include <time.h>

#include <cstddef>

struct TerminalCalls {
  int (*Open)(const char* path, int flags);
  int (*Close)(int fd);
  int (*Isatty)(int fd);
  int (*Fcntl)(int fd, int command, int argument);
  int (*Ioctl)(int fd, unsigned long request, void* argument);
  ssize_t (*Read)(int fd, void* bytes, std::size_t size);
  ssize_t (*Write)(int fd, const void* bytes, std::size_t size);
  int (*Ppoll)(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);
  int (*Tcgetattr)(int fd, termios* mode);
  int (*Tcsetattr)(int fd, int when, const termios* mode);
  int (*Tcflush)(int fd, int queue);
  int (*Sigaction)(int signal_number, const struct sigaction* action, struct sigaction* old);
  // The calling thread's mask, as pthread_sigmask: 0 or an error number.
  int (*Sigmask)(int how, const sigset_t* set, sigset_t* old);
  int (*Raise)(int signal_number);
  int (*ClockGettime)(clockid_t clock, timespec* now);
};

// The real calls, unless a test has put its own in.
extern TerminalCalls terminal_calls;

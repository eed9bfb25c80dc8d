/*
 * Binds the device's call table to the system's own functions, adding no retries or checks, so
 * results and errno reach the callers unchanged.
 */
#include "platform/posix/terminal_calls.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

// open, fcntl and ioctl are variadic, so captureless lambdas give them the fixed signatures the
// pointers need. Entries must keep the struct's declaration order.
TerminalCalls terminal_calls = {
    .Open = [](const char* path, int flags) { return ::open(path, flags); },
    .Close = ::close,
    .Isatty = ::isatty,
    .Fcntl = [](int fd, int command, int argument) { return ::fcntl(fd, command, argument); },
    .Ioctl = [](int fd, unsigned long request,
                void* argument) { return ::ioctl(fd, request, argument); },
    .Read = ::read,
    .Write = ::write,
    .Ppoll = ::ppoll,
    .Tcgetattr = ::tcgetattr,
    .Tcsetattr = ::tcsetattr,
    .Tcflush = ::tcflush,
    .Sigaction = ::sigaction,
    .Sigmask = ::pthread_sigmask,
    .Raise = ::raise,
    .ClockGettime = ::clock_gettime,
};

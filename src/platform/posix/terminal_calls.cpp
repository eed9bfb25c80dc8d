#include "platform/posix/terminal_calls.h"

#include <unistd.h>

TerminalCalls terminal_calls = {
    .Read = ::read,
    .Write = ::write,
    .Ppoll = ::ppoll,
    .Tcsetattr = ::tcsetattr,
    .Sigaction = ::sigaction,
    .Raise = ::raise,
};

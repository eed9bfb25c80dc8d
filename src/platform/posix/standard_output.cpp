#include "platform/standard_output.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/locale_charset.h"
#include "platform/posix/write_all.h"

namespace {

void (*on_reader_gone)() = nullptr;

// Ends the process as a filter whose reader has gone away is ended: by
// SIGPIPE, with nothing said.
[[noreturn]] void EndAsReaderGone() {
  on_reader_gone();
  signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);
}

}  // namespace

void OpenStandardStreams(void (*reader_gone)()) {
  // open gives the lowest free descriptor, so each closed one is filled in
  // turn. Read-only, so that a write to it fails (EBADF) as it did while it
  // was closed, and the null device, so that reading it gives an empty input.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", O_RDONLY) < 0) break;
  }
  on_reader_gone = reader_gone;
  // A write then fails with EPIPE instead of ending the process before the
  // names file is removed.
  if (reader_gone) signal(SIGPIPE, SIG_IGN);
}

TerminalCharset StandardOutputCharset() {
  return LocaleCharset();
}

bool WriteStandardOutput(std::string_view text) {
  // errno tells a reader gone (EPIPE) from other failures.
  errno = 0;
  if (WriteAll(STDOUT_FILENO, text.data(), text.size())) return true;
  if (errno == EPIPE && on_reader_gone) EndAsReaderGone();
  return false;
}

bool WriteStandardError(std::string_view text) {
  return WriteAll(STDERR_FILENO, text.data(), text.size());
}

// The C library gives the bytes as they came.
void ReadStandardInputAsBytes() {}

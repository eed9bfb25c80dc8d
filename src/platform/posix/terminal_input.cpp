// The device's input side: keys read and decoded, the waits for a key or for
// a pause to pass, and the signals the handlers noted acted on between frames.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal_device.h"

int64_t NowMs() {
  timespec now{};
  terminal_calls.ClockGettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Called between frames only, never from a handler.
void TerminalDevice::ActOnSignals(const Screen& screen) {
  for (;;) {
    if (end_signal) RestoreAndDieBy(end_signal);
    bool repaint = false;
    if (suspend_requested) {
      suspend_requested = 0;
      Suspend();
      repaint = true;
    }
    if (continued) {
      continued = 0;
      ApplyModesAgain();
      repaint = true;
    }
    if (resized) {
      resized = 0;
      QuerySize();
      repaint = true;
    }
    if (!repaint) return;
    renderer_.Invalidate();
    Paint(screen);
  }
}

void TerminalDevice::Suspend() {
  undo_.UndoTo(*this, modes_depth_);
  struct sigaction stop_action {};
  struct sigaction own_action {};
  stop_action.sa_handler = SIG_DFL;
  sigemptyset(&stop_action.sa_mask);
  terminal_calls.Sigaction(SIGTSTP, &stop_action, &own_action);
  terminal_calls.Raise(SIGTSTP);
  // Running again here after SIGCONT, perhaps in the background: entering
  // the modes then stops the process until it is in the foreground.
  terminal_calls.Sigaction(SIGTSTP, &own_action, nullptr);
  continued = 0;
  if (!EnterModes()) RestoreAndDieBy(SIGHUP);
  QuerySize();
}

void TerminalDevice::ReadInput() {
  char bytes[256];
  ssize_t count = terminal_calls.Read(fd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), NowMs());
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  MarkGone();
  RestoreAndDieBy(SIGHUP);
}

// The noted signals are blocked from the look at their flags until the wait,
// and ppoll unblocks them for the wait alone: a signal that comes after the
// look is delivered inside the wait and ends it. This needs no descriptor
// beyond the terminal's (a self-pipe would), and ppoll, unlike select, takes
// a descriptor of any number.
int TerminalDevice::WaitFor(short events, int64_t timeout_ms, bool (*noted)()) {
  sigset_t unblocked;
  terminal_calls.Sigmask(SIG_BLOCK, &NotedSignals(), &unblocked);
  int result = 0;
  if (!noted()) {
    pollfd terminal{fd_, events, 0};
    timespec timeout{};
    timespec* limit = nullptr;
    if (timeout_ms >= 0) {
      timeout.tv_sec = static_cast<time_t>(timeout_ms / 1000);
      timeout.tv_nsec = static_cast<long>(timeout_ms % 1000 * 1000000);
      limit = &timeout;
    }
    int ready = terminal_calls.Ppoll(&terminal, 1, limit, &unblocked);
    if (ready > 0) result = terminal.revents;
    if (ready < 0 && errno != EINTR) result = -1;
  }
  terminal_calls.Sigmask(SIG_SETMASK, &unblocked, nullptr);
  return result;
}

// Waits up to `timeout_ms` (-1: no limit) for typed bytes or a signal.
void TerminalDevice::Wait(int64_t timeout_ms, const Screen& screen) {
  int ready = WaitFor(POLLIN, timeout_ms, AnySignalNoted);
  if (ready < 0 || (ready & POLLNVAL)) RestoreAndDieBy(SIGHUP);
  // A hang-up or an error shows as the read's end of file or EIO.
  if (ready > 0) ReadInput();
  ActOnSignals(screen);
}

int TerminalDevice::ReadKey(const Screen& screen) {
  ConsoleInDevice inside(*this);
  Show(screen);
  for (;;) {
    if (break_noted) return -1;
    const int64_t now = NowMs();
    decoder_.Tick(now);
    uint8_t code = 0;
    if (decoder_.Next(code)) return code;
    Wait(decoder_.TimeoutMs(now), screen);
  }
}

void TerminalDevice::Sleep(const Screen& screen, unsigned milliseconds) {
  ConsoleInDevice inside(*this);
  Show(screen);
  const int64_t deadline = NowMs() + milliseconds;
  for (;;) {
    if (break_noted) return;
    const int64_t now = NowMs();
    if (now >= deadline) return;
    Wait(deadline - now, screen);
  }
}

bool TerminalDevice::BreakNoted() {
  return break_noted != 0;
}

void TerminalDevice::DiscardTypeAhead() {
  terminal_calls.Tcflush(fd_, TCIFLUSH);
  decoder_.Clear();
}

// The device's input side: keys read and decoded, the waits for a key or for
// a pause to pass, and the signals the handlers noted acted on between frames.

#include <errno.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal_device.h"

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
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
  gone_ = true;
  RestoreAndDieBy(SIGHUP);
}

// Waits up to `timeout_ms` (-1: no limit) for typed bytes or a signal.
void TerminalDevice::Wait(int64_t timeout_ms, const Screen& screen) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd_, &readable);
  FD_SET(WakeDescriptor(), &readable);
  timeval timeout{};
  timeval* limit = nullptr;
  if (timeout_ms >= 0) {
    timeout.tv_sec = static_cast<time_t>(timeout_ms / 1000);
    timeout.tv_usec = static_cast<suseconds_t>(timeout_ms % 1000 * 1000);
    limit = &timeout;
  }
  int ready = select(std::max(fd_, WakeDescriptor()) + 1, &readable, nullptr, nullptr, limit);
  if (ready < 0 && errno != EINTR) RestoreAndDieBy(SIGHUP);
  if (ready > 0) {
    if (FD_ISSET(WakeDescriptor(), &readable)) DrainWakePipe();
    if (FD_ISSET(fd_, &readable)) ReadInput();
  }
  ActOnSignals(screen);
}

int TerminalDevice::ReadKey(const Screen& screen) {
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
  Show(screen);
  const int64_t deadline = NowMs() + milliseconds;
  for (;;) {
    if (break_noted) return;
    const int64_t now = NowMs();
    if (now >= deadline) return;
    Wait(deadline - now, screen);
  }
}

// The console asks this before every write, so an ending signal or a lost
// terminal also ends a long stretch of output that never waits.
bool TerminalDevice::BreakNoted() {
  if (end_signal) RestoreAndDieBy(end_signal);
  return break_noted != 0;
}

void TerminalDevice::DiscardTypeAhead() {
  tcflush(fd_, TCIFLUSH);
  decoder_.Clear();
}

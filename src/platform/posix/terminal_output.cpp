// The device's output: frames built in one buffer and sent with one write
// loop that takes short writes and interrupted writes in its stride.

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal_device.h"

namespace {

bool EndingNoted() {
  return end_signal != 0;
}

bool NothingNoted() {
  return false;
}

}  // namespace

std::size_t TerminalDevice::CursorMove(char* out) const {
  std::size_t length = 0;
  if (painted_) {
    // CSI row;column H, at most 16 bytes for rows and columns of up to 65535.
    char* at = out;
    *at++ = '\x1b';
    *at++ = '[';
    at = std::to_chars(at, out + 16, renderer_.CursorRow()).ptr;
    *at++ = ';';
    at = std::to_chars(at, out + 16, renderer_.CursorColumn()).ptr;
    *at++ = 'H';
    length = static_cast<std::size_t>(at - out);
  }
  std::memcpy(out + length, kShowCursor.data(), kShowCursor.size());
  return length + kShowCursor.size();
}

void TerminalDevice::PrepareEmergencyRestore() {
  char bytes[kEmergencyBytes];
  std::size_t length = CursorMove(bytes);
  std::memcpy(bytes + length, kAutowrapOn.data(), kAutowrapOn.size());
  SetEmergencyBytes(std::string_view(bytes, length + kAutowrapOn.size()));
}

bool TerminalDevice::Send(std::string_view bytes, SendMode mode) {
  if (gone_) return false;
  while (!bytes.empty()) {
    if (mode != SendMode::kRestore && end_signal) {
      if (mode == SendMode::kPromptFrame) return false;
      RestoreAndDieBy(end_signal);
    }
    ssize_t written = terminal_calls.Write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // A descriptor the caller set non-blocking: a frame waits for room or an
    // ending signal, anything else for room alone.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitFor(POLLOUT, -1, mode == SendMode::kRestore ? NothingNoted : EndingNoted) < 0) break;
      continue;
    }
    break;
  }
  if (bytes.empty()) return true;
  MarkGone();
  return false;
}

bool TerminalDevice::PaintFrame(const Screen& screen, SendMode mode) {
  device_attention.fetch_or(kScreenPainted);
  frame_.clear();
  renderer_.Render(screen, rows_, columns_, frame_);
  painted_ = true;
  PrepareEmergencyRestore();
  return Send(frame_, mode);
}

void TerminalDevice::MarkGone() {
  gone_ = true;
  device_attention.fetch_or(kTerminalGone);
}

void TerminalDevice::Paint(const Screen& screen) {
  if (!PaintFrame(screen, SendMode::kFrame)) RestoreAndDieBy(SIGHUP);
}

void TerminalDevice::Show(const Screen& screen) {
  ConsoleInDevice inside(*this);
  Paint(screen);
  ActOnSignals(screen);
}

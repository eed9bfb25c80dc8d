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

bool TerminalDevice::Send(std::string_view bytes, bool frame) {
  if (gone_) return false;
  while (!bytes.empty()) {
    if (frame && end_signal) RestoreAndDieBy(end_signal);
    ssize_t written = terminal_calls.Write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // A descriptor the caller set non-blocking: a frame waits for room or an
    // ending signal, anything else for room alone.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitFor(POLLOUT, -1, frame ? EndingNoted : NothingNoted) < 0) break;
      continue;
    }
    break;
  }
  if (bytes.empty()) return true;
  gone_ = true;
  return false;
}

void TerminalDevice::Paint(const Screen& screen) {
  frame_.clear();
  renderer_.Render(screen, rows_, columns_, frame_);
  painted_ = true;
  PrepareEmergencyRestore();
  if (!Send(frame_, true)) RestoreAndDieBy(SIGHUP);
}

void TerminalDevice::Show(const Screen& screen) {
  Paint(screen);
  ActOnSignals(screen);
}

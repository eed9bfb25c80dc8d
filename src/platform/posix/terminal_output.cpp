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

// Once an ending signal or a break is noted, the run ends: whatever it still
// sends waits this long at most, in all, for a terminal that takes nothing.
constexpr int64_t kEndingGraceMs = 500;
// How often a prompt frame that finds no room looks whether the run is ending:
// that thread takes no signal, so none ends its wait.
constexpr int64_t kPromptRoomMs = 10;

bool EndingNoted() {
  return end_signal != 0 || break_noted != 0;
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
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int room = WaitForRoom(mode);
      if (room == 0) return false;
      if (room > 0) continue;
    }
    break;
  }
  if (bytes.empty()) return true;
  MarkGone();
  return false;
}

// The terminal takes no more bytes for now. Until the run is ending the wait
// has no limit but an ending signal or a break; from then on it is bounded by
// kEndingGraceMs, counted from the first wait of the ending. A prompt frame
// gives up as soon as the run is ending: the console's thread, waiting for
// that frame, then goes on to the end and paints the last frame itself.
int TerminalDevice::WaitForRoom(SendMode mode) {
  int64_t limit = -1;
  bool (*noted)() = EndingNoted;
  if (mode == SendMode::kPromptFrame) {
    if (EndingNoted()) return 0;
    limit = kPromptRoomMs;
    noted = NothingNoted;
  } else if (EndingNoted()) {
    const int64_t now = NowMs();
    if (ending_deadline_ == 0) ending_deadline_ = now + kEndingGraceMs;
    if (now >= ending_deadline_) return 0;
    limit = ending_deadline_ - now;
    noted = NothingNoted;
  }
  return WaitFor(POLLOUT, limit, noted) < 0 ? -1 : 1;
}

bool TerminalDevice::PaintFrame(const Screen& screen, SendMode mode) {
  device_attention.fetch_or(kScreenPainted);
  frame_.clear();
  renderer_.Render(screen, rows_, columns_, frame_);
  painted_ = true;
  PrepareEmergencyRestore();
  if (Send(frame_, mode)) return true;
  // The terminal holds part of the frame at most: the next one is sent whole.
  renderer_.Invalidate();
  return false;
}

void TerminalDevice::MarkGone() {
  gone_ = true;
  device_attention.fetch_or(kTerminalGone);
}

// A frame the ending gave up on leaves the rest of the ending to the caller.
void TerminalDevice::Paint(const Screen& screen) {
  if (!PaintFrame(screen, SendMode::kFrame) && gone_) RestoreAndDieBy(SIGHUP);
}

void TerminalDevice::Show(const Screen& screen) {
  ConsoleInDevice inside(*this);
  Paint(screen);
  ActOnSignals(screen);
}

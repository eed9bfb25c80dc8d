#include "console/transcript.h"

#include <utility>

#include "console/console.h"

void TranscriptText::Add(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    if (carriage_return_ && c != '\n') out += '\r';
    carriage_return_ = c == '\r';
    if (c == '\r') continue;
    if (c == '\n' || c == '\f') {
      out += c;
    } else {
      out += charset_->Output[static_cast<uint8_t>(c)];
    }
  }
}

void TranscriptText::Finish(std::string& out) {
  if (carriage_return_) out += '\r';
  carriage_return_ = false;
}

namespace {

TranscriptDevice* active = nullptr;

}  // namespace

TranscriptDevice::TranscriptDevice(TerminalCharset charset, Output output, Closed closed)
    : charset_(std::move(charset)), text_(charset_), output_(output), closed_(closed) {
  buffer_.reserve(kBufferSize);
  active = this;
  TapConsole(Tap);
}

TranscriptDevice::~TranscriptDevice() {
  if (active != this) return;
  TapConsole(nullptr);
  active = nullptr;
}

// Console bytes are taken kBufferSize / 64 at a time, each of them a few bytes
// in any charset, and the buffer is handed on once it is half full: so it
// never has to grow, however long one write is.
void TranscriptDevice::Tap(std::string_view bytes) {
  TranscriptDevice& device = *active;
  for (std::size_t at = 0; at < bytes.size(); at += kBufferSize / 64) {
    if (device.buffer_.size() > kBufferSize / 2) device.Flush();
    device.text_.Add(bytes.substr(at, kBufferSize / 64), device.buffer_);
  }
}

void TranscriptDevice::Flush() {
  if (!buffer_.empty()) output_(buffer_);
  buffer_.clear();
}

void TranscriptDevice::Show(const Screen&) {
  Flush();
}

int TranscriptDevice::ReadKey(const Screen& screen) {
  Show(screen);
  return ' ';
}

void TranscriptDevice::Sleep(const Screen& screen, unsigned) {
  Show(screen);
}

void TranscriptDevice::Close(const Screen& screen, int code) {
  text_.Finish(buffer_);
  Show(screen);
  closed_(code);
}

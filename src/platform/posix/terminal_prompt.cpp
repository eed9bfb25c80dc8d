// Text reaches the terminal within kPromptMs of being written, however long the
// run then works at something else (a names file on a slow disk): a thread of
// the device paints the screen once the console has left it changed for that
// long. The console's thread still paints at every wait, and the run writes in
// bursts far shorter than kPromptMs between its waits, so in a run that is not
// slowed the thread wakes once a burst, finds the screen painted and sends
// nothing.
//
// The prompt thread reads the screen only while the console's thread is
// outside its writes and outside the device. Each side first raises its own
// flag (console_busy_; kPromptPainting in device_attention) and then looks at
// the other's, both sequentially consistent: at least one of them sees the
// other. The prompt thread then stands back and tries again a moment later;
// the console's thread waits for the frame to finish. The console's side is
// one exchange and one load a write, the rare cases all behind that one load
// of device_attention: the run's instruction goal allows no more.
//
// No test can hold the two threads at the one moment that matters (each has
// raised its flag and not yet looked at the other's), so the handshake is
// kept safe by its shape: each side is one store and then one load, both
// sequentially consistent, with nothing between them, and the screen is read
// only under the prompt thread's flag. Weakening either order, or moving a
// look before its flag, is a fault no test here would see.
//
// The prompt thread takes no signal, so no signal ends its write: a frame
// that finds no room gives up once an ending signal or a break is noted (see
// WaitForRoom), and the console's thread, waiting for it, goes on to the end.

#include <signal.h>

#include <chrono>
#include <system_error>

#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal_device.h"

namespace {

constexpr int64_t kPromptMs = 15;
// How soon the prompt thread tries again while the console is in a write.
constexpr auto kRetry = std::chrono::milliseconds(1);

}  // namespace

void TerminalDevice::StartPromptThread() {
  // The thread takes no signal: every handler runs on the console's thread,
  // whose waits the signals end.
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  terminal_calls.Sigmask(SIG_SETMASK, &all, &old);
  try {
    prompt_thread_ = std::thread(&TerminalDevice::RunPromptThread, this);
    undo_.Push(&TerminalDevice::StopPromptThread);
  } catch (const std::system_error&) {
    // No thread to be had: the text then reaches the terminal at the waits.
  }
  terminal_calls.Sigmask(SIG_SETMASK, &old, nullptr);
}

void TerminalDevice::StopPromptThread() {
  {
    std::lock_guard lock(prompt_mutex_);
    stop_prompt_ = true;
  }
  prompt_wake_.NotifyOne();
  prompt_thread_.join();
}

void TerminalDevice::RunPromptThread() {
  std::unique_lock lock(prompt_mutex_);
  uint64_t seen = 0;
  for (;;) {
    prompt_wake_.Wait(lock, [&] { return stop_prompt_ || changes_ != seen; });
    if (stop_prompt_) return;
    seen = changes_;
    // The time is the device's clock (NowMs), asked again after every wake.
    for (int64_t left; (left = changed_at_ + kPromptMs - NowMs()) > 0;) {
      if (prompt_wake_.WaitFor(lock, left, [&] { return stop_prompt_.load(); })) {
        return;
      }
    }
    if (stop_prompt_) return;
    lock.unlock();
    while (!stop_prompt_ && !(device_attention.load() & kScreenPainted) &&
           !PaintFromPromptThread()) {
      std::this_thread::sleep_for(kRetry);
    }
    lock.lock();
  }
}

bool TerminalDevice::PaintFromPromptThread() {
  device_attention.fetch_or(kPromptPainting);
  const bool console_busy = console_busy_.load();
  // A terminal gone or an ending signal is acted on by the console's thread
  // at its next write.
  if (!console_busy && screen_ != nullptr) PaintFrame(*screen_, SendMode::kPromptFrame);
  device_attention.fetch_and(~kPromptPainting);
  device_attention.notify_all();
  return !console_busy;
}

void TerminalDevice::WaitOutPromptFrame() {
  for (unsigned now = device_attention.load(); now & kPromptPainting; now = device_attention.load()) {
    device_attention.wait(now);
  }
}

void TerminalDevice::HoldScreen() {
  console_busy_.store(true);
  WaitOutPromptFrame();
}

void TerminalDevice::EnterFromConsole() {
  console_busy_.store(true);
  if (device_attention.load() & (kPromptPainting | kEndingNoted | kTerminalGone)) ActBeforeWrite();
}

bool TerminalDevice::BeginWrite(const Screen& screen) {
  console_busy_.store(true);
  if (device_attention.load()) {
    ActBeforeWrite();
    if (device_attention.load(std::memory_order_relaxed) & kScreenPainted) NoteFirstChange(screen);
  }
  return break_noted != 0;
}

void TerminalDevice::ActBeforeWrite() {
  WaitOutPromptFrame();
  if (end_signal) RestoreAndDieBy(end_signal);
  if (gone_) RestoreAndDieBy(SIGHUP);
}

// The first change since the last frame: the prompt thread paints it unless
// the console's thread has done so within kPromptMs.
void TerminalDevice::NoteFirstChange(const Screen& screen) {
  screen_ = &screen;
  device_attention.fetch_and(~kScreenPainted);
  {
    std::lock_guard lock(prompt_mutex_);
    ++changes_;
    changed_at_ = NowMs();
  }
  prompt_wake_.NotifyOne();
}

void TerminalDevice::EndWrite() {
  console_busy_.store(false, std::memory_order_release);
}

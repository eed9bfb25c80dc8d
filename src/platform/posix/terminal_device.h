#pragma once
// The terminal device, shared by the files that each hold one of its
// mechanisms: terminal.cpp (taking the terminal over and giving it back: the
// one way the device ends a run), terminal_output.cpp (frames and their
// writes), terminal_prompt.cpp (the thread that paints text left waiting)
// and terminal_input.cpp (keys, waits, signals acted on, suspend).

#include <signal.h>
#include <termios.h>

#include <atomic>
#include <mutex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "console/charset.h"
#include "console/device.h"
#include "console/key_decoder.h"
#include "console/renderer.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/wake.h"
#include "platform/terminal.h"
#include "platform/undo_stack.h"

// Sent whenever the device takes the terminal: autowrap off (frames write the
// last column), blinking off (the text keeps the colours found, not a blink).
inline constexpr std::string_view kTakeTerminal = "\x1b[?7l\x1b[25m";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";

// What a write may do when an ending signal comes while the terminal does
// not take the bytes. Once the run is ending (an ending signal or a break
// noted) every mode waits for room only a short while in all (see WaitForRoom).
enum class SendMode {
  kRestore,      // nothing: a restore goes on
  kFrame,        // the console's thread ends the process
  kPromptFrame,  // the prompt thread stops; the console's thread ends it
};

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice(int fd, bool owns_fd);
  ~TerminalDevice() override {
    HoldScreen();
    Restore();
  }

  bool Start(TerminalError& error);

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override;
  bool BeginWrite(const Screen& screen) override;
  void EndWrite() override;
  void DiscardTypeAhead() override;
  void Close(const Screen& screen, int code) override;

 private:
  // Held by every entry of the console's thread into the device that shows
  // or waits: the prompt thread keeps off the screen meanwhile.
  class ConsoleInDevice {
   public:
    explicit ConsoleInDevice(TerminalDevice& device) : device_(device) {
      if (device_.console_depth_++ == 0) device_.EnterFromConsole();
    }
    ~ConsoleInDevice() {
      if (--device_.console_depth_ == 0) device_.console_busy_.store(false, std::memory_order_release);
    }
    ConsoleInDevice(const ConsoleInDevice&) = delete;
    ConsoleInDevice& operator=(const ConsoleInDevice&) = delete;

   private:
    TerminalDevice& device_;
  };

  // Gives the terminal and the process back as they were found.
  void Restore() { undo_.UndoTo(*this, 0); }
  // Restore, then the process ends by `signal_number`'s default action: every
  // way out that the console did not ask for (an ending signal, the terminal
  // gone) comes here.
  [[noreturn]] void RestoreAndDieBy(int signal_number);

  // The undo steps.
  void CloseFd();
  void CloseDevice();
  void PutBackFlags();
  void PutBackHandlers();
  void StopPromptThread();
  void RestoreMode();
  void RestoreAutowrap();
  void LeaveCursor();

  bool EnterModes();
  void ApplyModesAgain();
  void QuerySize();

  // On the console's thread: ends the process when the terminal is gone.
  void Paint(const Screen& screen);
  bool PaintFrame(const Screen& screen, SendMode mode);
  // False when not every byte went out: the terminal is gone, or the run is
  // ending and the terminal took nothing for too long, or an ending signal or
  // a break stopped a prompt frame.
  bool Send(std::string_view bytes, SendMode mode);
  // 1 once there may be room, 0 when `mode` gives up, -1 when the wait failed.
  int WaitForRoom(SendMode mode);
  void SendQuietly(std::string_view bytes) { Send(bytes, SendMode::kRestore); }

  void StartPromptThread();
  void RunPromptThread();
  // True once the screen is painted, false when the console's thread is in
  // a write or in the device.
  bool PaintFromPromptThread();
  // Marks the console's thread busy and waits out a prompt frame.
  void HoldScreen();
  // The same, then ends the process for an ending signal or a terminal gone.
  void EnterFromConsole();
  // EnterFromConsole's rare path.
  void ActBeforeWrite();
  void WaitOutPromptFrame();
  void MarkGone();
  // Starts the prompt thread's clock.
  void NoteFirstChange(const Screen& screen);
  void PrepareEmergencyRestore();
  // CSI row;column H to the renderer's cursor (once a frame was painted) and
  // the cursor shown; returns the length.
  std::size_t CursorMove(char* out) const;

  void ActOnSignals(const Screen& screen);
  void Suspend();
  void Wait(int64_t timeout_ms, const Screen& screen);
  // Waits up to `timeout_ms` (-1: no limit) for `events` on the terminal, or
  // until `noted` holds for the signals noted; the events that came, 0 for
  // none, -1 when the wait failed.
  int WaitFor(short events, int64_t timeout_ms, bool (*noted)());
  void ReadInput();

  int fd_;
  bool owns_fd_;
  int saved_flags_ = 0;
  TerminalCharset charset_;
  Renderer renderer_;
  KeyDecoder decoder_;
  std::string frame_;
  struct termios saved_mode_ {};
  struct termios raw_mode_ {};
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool painted_ = false;
  int64_t ending_deadline_ = 0;  // NowMs; 0 until the ending first waits for room
  std::atomic<bool> gone_ = false;
  SavedHandlers saved_handlers_;

  // The prompt thread and its handshake with the console's thread (see
  // terminal_prompt.cpp).
  std::thread prompt_thread_;
  std::atomic<bool> console_busy_ = false;
  std::atomic<bool> stop_prompt_ = false;
  int console_depth_ = 0;
  const Screen* screen_ = nullptr;
  std::mutex prompt_mutex_;
  Wake prompt_wake_;
  uint64_t changes_ = 0;    // first changes after a frame, under the mutex
  int64_t changed_at_ = 0;  // NowMs of the first change

  UndoStack<TerminalDevice, 8> undo_;
  // Undo steps below this depth belong to the process (handlers); the
  // ones above it to the terminal's modes, undone for a suspend as well.
  std::size_t modes_depth_ = 0;
};

int64_t NowMs();

#pragma once
// The terminal device, shared by the files that each hold one of its
// mechanisms: terminal.cpp (taking the terminal over and giving it back: the
// one way the device ends a run), terminal_output.cpp (frames and their
// writes) and terminal_input.cpp (keys, waits, signals acted on, suspend).

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/device.h"
#include "console/key_decoder.h"
#include "console/renderer.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/terminal_signals.h"

inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";

class TerminalDevice final : public ConsoleDevice {
 public:
  TerminalDevice(int fd, bool owns_fd);
  ~TerminalDevice() override { Restore(); }

  bool Start(std::string& error);

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override;
  void DiscardTypeAhead() override;
  void Close(const Screen& screen, int code) override;

 private:
  // Gives the terminal and the process back as they were found.
  void Restore() { undo_.UndoTo(*this, 0); }
  // Restore, then the process ends by `signal_number`'s default action: every
  // way out that the console did not ask for (an ending signal, the terminal
  // gone) comes here.
  [[noreturn]] void RestoreAndDieBy(int signal_number);

  // The undo steps.
  void CloseFd();
  void CloseDevice();
  void PutBackHandlers();
  void RestoreMode();
  void RestoreAutowrap();
  void LeaveCursor();

  bool EnterModes();
  void ApplyModesAgain();
  void QuerySize();

  void Paint(const Screen& screen);
  // False when the terminal is gone. Frames act on an ending signal that
  // arrives while the terminal does not take the bytes.
  bool Send(std::string_view bytes, bool frame);
  void SendQuietly(std::string_view bytes) { Send(bytes, false); }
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
  TerminalCharset charset_;
  Renderer renderer_;
  KeyDecoder decoder_;
  std::string frame_;
  struct termios saved_mode_ {};
  struct termios raw_mode_ {};
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool painted_ = false;
  bool gone_ = false;
  SavedHandlers saved_handlers_;

  UndoStack<TerminalDevice, 8> undo_;
  // Undo steps below this depth belong to the process (handlers); the
  // ones above it to the terminal's modes, undone for a suspend as well.
  std::size_t modes_depth_ = 0;
};

int64_t NowMs();

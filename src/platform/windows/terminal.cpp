// The Windows console behind the console: the only code that touches the
// console's handles, its modes and its control events.
//
// The screen goes out through the screen-buffer API (cells written where they
// changed, the cursor placed and shown), never as VT sequences: that works in
// the classic console window, in Windows Terminal and in Wine's console host
// alike. Keys come from the console's input records, so a key without a
// character is told by the scan code the record carries. Ctrl-C and
// Ctrl-Break reach a control handler that only notes them; a closed window
// ends the process at once.

#include "platform/terminal.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "platform/undo_stack.h"
#include "platform/windows/console_control.h"
#include "platform/windows/key_record.h"

namespace {

// What the control handler notes for the wait loop; it runs on a thread of
// its own. The device is the only one of its kind, so this is the process's.
volatile LONG break_noted = 0;
HANDLE wake_event = nullptr;
bool device_open = false;

BOOL WINAPI OnControl(DWORD event) {
  return NoteConsoleControl(event) ? TRUE : FALSE;
}

// Git Bash's terminal (mintty) is no console: it gives a console program
// pipes named after its pseudo-terminal (\msys-...-pty0-from-master) as
// standard handles, and at most a hidden console, where a run would show
// nothing and wait for keys that never come.
bool IsTerminalPipe(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      GetFileType(handle) != FILE_TYPE_PIPE) {
    return false;
  }
  struct {
    FILE_NAME_INFO Info;
    WCHAR More[MAX_PATH];
  } name{};
  if (!GetFileInformationByHandleEx(handle, FileNameInfo, &name, sizeof name)) return false;
  const std::wstring_view text(name.Info.FileName, name.Info.FileNameLength / sizeof(WCHAR));
  return (text.starts_with(L"\\msys-") || text.starts_with(L"\\cygwin-")) &&
         text.find(L"-pty") != std::wstring_view::npos;
}

TerminalError LastError(TerminalFailure kind) {
  return {kind, {}, GetLastError()};
}

class ConsoleWindowDevice final : public ConsoleDevice {
 public:
  ConsoleWindowDevice();
  ~ConsoleWindowDevice() override { undo_.UndoTo(*this, 0); }

  bool Start(TerminalError& error);

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override { return break_noted != 0; }
  void DiscardTypeAhead() override;
  void Close(const Screen& screen, int code) override;

 private:
  // The undo steps.
  void CloseInput() { CloseHandle(input_); }
  void CloseOutput() { CloseHandle(output_); }
  void CloseWakeEvent();
  void RemoveHandler() { SetConsoleCtrlHandler(OnControl, FALSE); }
  void RestoreInputMode() { SetConsoleMode(input_, saved_input_mode_); }
  void RestoreCursor() { SetConsoleCursorInfo(output_, &saved_cursor_); }

  void Paint(const Screen& screen);
  // The window over the run's page, brought back there when it was scrolled.
  SMALL_RECT PageWindow(const CONSOLE_SCREEN_BUFFER_INFO& info);
  void Blank(const SMALL_RECT& window);
  void WriteRun(const Screen& screen, int screen_row, int row, int from, int to);
  void SetCursorVisible(bool visible);
  // Waits up to `timeout_ms` (INFINITE: no limit) for input or a noted
  // control event, and takes in what came.
  void Wait(DWORD timeout_ms, const Screen& screen);
  void ReadInput(const Screen& screen);
  // The console is gone: nothing more can be shown or read.
  [[noreturn]] void Lost();

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  DWORD saved_input_mode_ = 0;
  CONSOLE_CURSOR_INFO saved_cursor_{};
  // The colours found at the start; every cell is written in them.
  WORD attributes_ = 0;
  std::array<WCHAR, 256> glyphs_{};

  // GetKey results not yet asked for: a key without a character is two.
  std::deque<uint8_t> keys_;

  // What the console window shows, by window row, and where the window was.
  std::array<std::array<uint8_t, kScreenColumns>, kScreenRows> shown_{};
  bool valid_ = false;
  SMALL_RECT window_{};
  // Where in the screen buffer the window stood at the start: the page's place.
  COORD page_at_{};
  int top_ = 0;  // the screen row on the window's first row
  bool cursor_hidden_ = false;
  bool painted_ = false;

  UndoStack<ConsoleWindowDevice, 8> undo_;
};

ConsoleWindowDevice::ConsoleWindowDevice() {
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    glyphs_[b] = IsControlByte(b) ? L'?' : static_cast<WCHAR>(Cp852ToUnicode(b));
  }
}

bool ConsoleWindowDevice::Start(TerminalError& error) {
  if (device_open) {
    error = {TerminalFailure::kDeviceOpen};
    return false;
  }
  if (IsTerminalPipe(GetStdHandle(STD_INPUT_HANDLE)) ||
      IsTerminalPipe(GetStdHandle(STD_OUTPUT_HANDLE))) {
    error = {TerminalFailure::kMintty};
    return false;
  }
  // The console itself, whatever standard input and output are.
  input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  if (input_ == INVALID_HANDLE_VALUE) {
    error = LastError(TerminalFailure::kNoConsoleInput);
    return false;
  }
  undo_.Push(&ConsoleWindowDevice::CloseInput);
  output_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (output_ == INVALID_HANDLE_VALUE) {
    error = LastError(TerminalFailure::kNoConsoleOutput);
    return false;
  }
  undo_.Push(&ConsoleWindowDevice::CloseOutput);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleMode(input_, &saved_input_mode_) || !GetConsoleScreenBufferInfo(output_, &info) ||
      !GetConsoleCursorInfo(output_, &saved_cursor_)) {
    error = LastError(TerminalFailure::kNotAConsole);
    return false;
  }
  // Foreground and background only: no blinking, no underline, no grid.
  attributes_ = info.wAttributes & 0xFF;
  page_at_ = COORD{info.srWindow.Left, info.srWindow.Top};

  wake_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (wake_event == nullptr) {
    error = LastError(TerminalFailure::kCannotCreateEvent);
    return false;
  }
  undo_.Push(&ConsoleWindowDevice::CloseWakeEvent);
  device_open = true;
  break_noted = 0;
  if (!SetConsoleCtrlHandler(OnControl, TRUE)) {
    error = LastError(TerminalFailure::kCannotHandleBreak);
    return false;
  }
  undo_.Push(&ConsoleWindowDevice::RemoveHandler);

  // Keys one by one with no echo; resizes as input records. Processed input
  // stays on, so Ctrl-C comes as a control event and never as a key; the
  // user's quick edit and insert settings stay as they were.
  DWORD mode =
      saved_input_mode_ & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                              ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  mode |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  if (!SetConsoleMode(input_, mode)) {
    error = LastError(TerminalFailure::kCannotSetConsoleInputMode);
    return false;
  }
  undo_.Push(&ConsoleWindowDevice::RestoreInputMode);
  undo_.Push(&ConsoleWindowDevice::RestoreCursor);
  return true;
}

void ConsoleWindowDevice::CloseWakeEvent() {
  CloseHandle(wake_event);
  wake_event = nullptr;
  device_open = false;
}

void ConsoleWindowDevice::SetCursorVisible(bool visible) {
  CONSOLE_CURSOR_INFO cursor = saved_cursor_;
  cursor.bVisible = visible ? TRUE : FALSE;
  if (!SetConsoleCursorInfo(output_, &cursor)) Lost();
  cursor_hidden_ = !visible;
}

// Blanks the whole window in the run's colours: the screen stands at its top
// left and the rest stays blank.
void ConsoleWindowDevice::Blank(const SMALL_RECT& window) {
  const DWORD width = static_cast<DWORD>(window.Right - window.Left + 1);
  for (SHORT row = window.Top; row <= window.Bottom; ++row) {
    DWORD done = 0;
    const COORD at{window.Left, row};
    if (!FillConsoleOutputCharacterW(output_, L' ', width, at, &done) ||
        !FillConsoleOutputAttribute(output_, attributes_, width, at, &done)) {
      Lost();
    }
  }
  for (auto& row : shown_) row.fill(' ');
}

void ConsoleWindowDevice::WriteRun(const Screen& screen, int screen_row, int row, int from,
                                   int to) {
  std::array<CHAR_INFO, kScreenColumns> cells{};
  const uint8_t* bytes = screen.RowData(screen_row);
  for (int column = from; column < to; ++column) {
    cells[column - from].Char.UnicodeChar = glyphs_[bytes[column]];
    cells[column - from].Attributes = attributes_;
    shown_[row][column] = bytes[column];
  }
  const auto top = static_cast<SHORT>(window_.Top + row);
  SMALL_RECT area{static_cast<SHORT>(window_.Left + from), top,
                  static_cast<SHORT>(window_.Left + to - 1), top};
  if (!WriteConsoleOutputW(output_, cells.data(), COORD{static_cast<SHORT>(to - from), 1},
                           COORD{0, 0}, &area)) {
    Lost();
  }
}

// A console window over a screen buffer taller than itself scrolls back
// with the mouse wheel or the scroll bar, while a key is awaited too: the
// window is moved back over the page before a frame, so that the frame lands
// in the window and not in the scrollback. After a resize the page stays
// where it was, as far as the buffer allows.
SMALL_RECT ConsoleWindowDevice::PageWindow(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  SMALL_RECT window = info.srWindow;
  const SHORT width = window.Right - window.Left;
  const SHORT height = window.Bottom - window.Top;
  const auto left =
      static_cast<SHORT>(std::min(page_at_.X, static_cast<SHORT>(info.dwSize.X - 1 - width)));
  const auto top =
      static_cast<SHORT>(std::min(page_at_.Y, static_cast<SHORT>(info.dwSize.Y - 1 - height)));
  if (window.Left == left && window.Top == top) return window;
  const SMALL_RECT page{left, top, static_cast<SHORT>(left + width),
                        static_cast<SHORT>(top + height)};
  // Where the console cannot move it, the frame goes where the window is.
  if (SetConsoleWindowInfo(output_, TRUE, &page)) window = page;
  return window;
}

void ConsoleWindowDevice::Paint(const Screen& screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) Lost();
  const SMALL_RECT window = PageWindow(info);
  if (std::memcmp(&window, &window_, sizeof window) != 0) valid_ = false;
  window_ = window;
  const int rows = std::min(window.Bottom - window.Top + 1, kScreenRows);
  const int columns = std::min(window.Right - window.Left + 1, kScreenColumns);
  const int top = screen.WindowTop(rows);
  if (top != top_) valid_ = false;
  top_ = top;

  if (!valid_) {
    SetCursorVisible(false);
    Blank(window);
    valid_ = true;
  }
  for (int row = 0; row < rows; ++row) {
    const uint8_t* bytes = screen.RowData(top + row);
    int column = 0;
    while (column < columns) {
      if (bytes[column] == shown_[row][column]) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < columns && bytes[end] != shown_[row][end]) ++end;
      if (!cursor_hidden_) SetCursorVisible(false);
      WriteRun(screen, top + row, row, column, end);
      column = end;
    }
  }
  const COORD cursor{static_cast<SHORT>(window.Left + std::min(screen.Column(), columns - 1)),
                     static_cast<SHORT>(window.Top + std::min(screen.Row() - top, rows - 1))};
  if (!SetConsoleCursorPosition(output_, cursor)) Lost();
  if (cursor_hidden_) SetCursorVisible(true);
  painted_ = true;
}

void ConsoleWindowDevice::Show(const Screen& screen) {
  Paint(screen);
}

void ConsoleWindowDevice::ReadInput(const Screen& screen) {
  std::array<INPUT_RECORD, 64> records{};
  DWORD count = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &count)) Lost();
  if (count == 0) return;
  if (!ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &count)) {
    Lost();
  }
  bool resized = false;
  for (DWORD i = 0; i < count; ++i) {
    // Focus, menu and mouse records are no keys.
    if (records[i].EventType == KEY_EVENT && TakeKeyRecord(records[i].Event.KeyEvent, keys_)) {
      NoteConsoleControl(CTRL_C_EVENT);
    }
    if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
  }
  if (resized) {
    valid_ = false;
    Paint(screen);
  }
}

void ConsoleWindowDevice::Wait(DWORD timeout_ms, const Screen& screen) {
  const HANDLE handles[2] = {wake_event, input_};
  DWORD woken = WaitForMultipleObjects(2, handles, FALSE, timeout_ms);
  if (woken == WAIT_OBJECT_0 + 1) {
    ReadInput(screen);
  } else if (woken == WAIT_FAILED) {
    Lost();
  }
}

int ConsoleWindowDevice::ReadKey(const Screen& screen) {
  Show(screen);
  for (;;) {
    if (break_noted) return -1;
    if (!keys_.empty()) {
      const uint8_t code = keys_.front();
      keys_.pop_front();
      return code;
    }
    Wait(INFINITE, screen);
  }
}

void ConsoleWindowDevice::Sleep(const Screen& screen, unsigned milliseconds) {
  Show(screen);
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    if (break_noted) return;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return;
    Wait(static_cast<DWORD>(deadline - now), screen);
  }
}

void ConsoleWindowDevice::DiscardTypeAhead() {
  FlushConsoleInputBuffer(input_);
  keys_.clear();
}

void ConsoleWindowDevice::Close(const Screen& screen, int /*code*/) {
  Paint(screen);
  undo_.UndoTo(*this, 0);
}

void ConsoleWindowDevice::Lost() {
  undo_.UndoTo(*this, 0);
  ExitProcess(kConsoleClosedExitCode);
}

}  // namespace

bool NoteConsoleControl(unsigned long event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      InterlockedExchange(&break_noted, 1);
      if (wake_event != nullptr) SetEvent(wake_event);
      return true;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The console goes away with the window: there is nothing left to
      // restore, and every record of the names file is with the system
      // already. Ends at once, whatever the run's thread is doing.
      TerminateProcess(GetCurrentProcess(), kConsoleClosedExitCode);
      return true;
    default:
      return false;
  }
}

std::unique_ptr<ConsoleDevice> OpenTerminal(TerminalError& error) {
  auto device = std::make_unique<ConsoleWindowDevice>();
  if (!device->Start(error)) return nullptr;
  return device;
}

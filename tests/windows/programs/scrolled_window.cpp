// A console window over a screen buffer taller than itself, scrolled back
// between two frames as the mouse wheel does during a wait: the second frame
// still lands where the window showed the first, and the window is back over
// it. Prints each failed check, then "0 failed"; exit code 0 when all held.

#include <windows.h>

#include <string>

#include "check.h"
#include "console/console.h"
#include "platform/terminal.h"

namespace {

std::wstring BufferRow(HANDLE output, SHORT row, DWORD length) {
  std::wstring text(length, L' ');
  DWORD done = 0;
  ReadConsoleOutputCharacterW(output, text.data(), length, COORD{0, row}, &done);
  return text;
}

}  // namespace

int main() {
  HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO found{};
  GetConsoleScreenBufferInfo(output, &found);
  const SHORT height = found.srWindow.Bottom - found.srWindow.Top + 1;
  // Scrollback below and above the window, as a classic console window has.
  Check(SetConsoleScreenBufferSize(output, COORD{found.dwSize.X, 200}) != 0,
        "the buffer grows to 200 rows");
  SMALL_RECT window{0, 50, static_cast<SHORT>(found.dwSize.X - 1),
                    static_cast<SHORT>(50 + height - 1)};
  Check(SetConsoleWindowInfo(output, TRUE, &window) != 0, "the window stands at row 50");

  TerminalError error;
  auto terminal = OpenTerminal(error);
  Check(terminal != nullptr, "the device opens");
  if (!terminal) return ReportChecks();
  AttachConsole(*terminal);
  WriteText("first frame");
  Pause(0);
  SMALL_RECT scrolled{0, 10, window.Right, static_cast<SHORT>(10 + height - 1)};
  Check(SetConsoleWindowInfo(output, TRUE, &scrolled) != 0, "the wheel scrolls the window back");
  WriteText(", second frame");
  Pause(0);
  CONSOLE_SCREEN_BUFFER_INFO shown{};
  GetConsoleScreenBufferInfo(output, &shown);
  terminal.reset();

  Check(shown.srWindow.Top == 50, "the window is back over the page");
  Check(BufferRow(output, 50, 25) == L"first frame, second frame",
        "the second frame is drawn beside the first");
  Check(BufferRow(output, 10, 25) == std::wstring(25, L' '),
        "nothing is drawn where the window was scrolled to");
  return ReportChecks();
}

// Opens the console device, draws a frame and closes the device again:
// prints each console setting that is not as the device should leave it,
// then "0 failed"; exit code 0 when all held.

#include <windows.h>

#include <string>

#include "check.h"
#include "console/console.h"
#include "platform/terminal.h"

int main() {
  HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  // Settings of the user's own, for the device to keep.
  const CONSOLE_CURSOR_INFO found_cursor{57, TRUE};
  SetConsoleCursorInfo(output, &found_cursor);
  const DWORD found_mode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                           ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE;
  SetConsoleMode(input, found_mode);
  DWORD before = 0;
  GetConsoleMode(input, &before);

  TerminalError error;
  auto terminal = OpenTerminal(error);
  Check(terminal != nullptr, "the device opens");
  if (!terminal) return 1;
  DWORD running = 0;
  GetConsoleMode(input, &running);
  Check((running & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT)) == 0,
        "keys come one by one, unechoed, with no mouse records, while it runs");
  Check((running & ENABLE_WINDOW_INPUT) != 0, "resizes come as records while it runs");
  Check((running & ENABLE_PROCESSED_INPUT) != 0, "Ctrl-C is a control event while it runs");
  AttachConsole(*terminal);
  WriteText("a frame");
  Pause(0);
  terminal.reset();

  DWORD after = 0;
  GetConsoleMode(input, &after);
  Check(after == before, "the input mode is as found");
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(output, &cursor);
  Check(cursor.dwSize == found_cursor.dwSize, "the cursor's size is as found");
  Check(cursor.bVisible == TRUE, "the cursor is visible");
  return ReportChecks();
}

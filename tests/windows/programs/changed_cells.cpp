// Shows that a frame writes only the cells that changed: a mark put into the
// console's buffer behind the device's back, on a cell the screen leaves
// blank, outlives the next frame, and the new text still comes.

#include <windows.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/terminal.h"

int main() {
  TerminalError error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "changed_cells: failure %d %s (code %lu)\n", static_cast<int>(error.Kind),
                 error.Detail.c_str(), error.Code);
    return 1;
  }
  AttachConsole(*terminal);
  WriteText("first frame");
  Pause(0);
  HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  DWORD done = 0;
  WriteConsoleOutputCharacterW(output, L"mark", 4, COORD{10, 5}, &done);
  CloseHandle(output);
  WriteText(", second frame");
  NewLine();
  EndRun(0);
}

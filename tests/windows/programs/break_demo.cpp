// Writes a line, then waits for a key while another thread delivers a
// Ctrl-Break to the console device's control handler, as the system would.
// The run then ends as a break does: "^C" at the cursor, exit code 255.

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "console/console.h"
#include "platform/terminal.h"
#include "platform/windows/console_control.h"

int main() {
  TerminalError error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "break_demo: failure %d %s (code %lu)\n", static_cast<int>(error.Kind),
                 error.Detail.c_str(), error.Code);
    return 1;
  }
  AttachConsole(*terminal);
  WriteText("waiting for a key");
  NewLine();
  std::thread([] {
    Sleep(300);
    NoteConsoleControl(CTRL_BREAK_EVENT);
  }).detach();
  GetKey();
  WriteText("the key came before the break");
  EndRun(0);
}

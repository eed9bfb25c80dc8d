// hashdemo: a hash table with separate chaining, narrated on an 80x25 screen.
// Arguments and environment are ignored, but for the locale's charset.

#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/terminal.h"
#include "run/run.h"

int main() {
  std::string error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "hashdemo: needs a terminal: %s\n", error.c_str());
    return 1;
  }
  AttachConsole(*terminal);
  ResetRunState();
  RunDemo();
  EndRun(0);
}

// Prints the screen record of the standard run (without the header of the
// checked-in file): how tests/data/standard_run.screens is made.

#include <cstdio>

#include "standard_run.h"

int main() {
  std::fputs(ScreenRecord(StandardRun::Get()).c_str(), stdout);
  return 0;
}

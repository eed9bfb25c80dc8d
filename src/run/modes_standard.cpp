// The edition of the standard run alone: the browser loads it for the run,
// and the whole program when a learner opens the lab, the quiz, finding the
// fault or predict mode. Its command line knows none of their options.

#include "run/modes.h"

#include "console/console.h"
#include "run/run.h"

namespace {

[[noreturn]] void RunTheRun() {
  ResetRunState();
  RunDemo();
  EndRun(0);
}

}  // namespace

bool HasModesBesideTheRun() {
  return false;
}

void RunAtTerminal(const ModeChoice& /*choice*/) {
  RunTheRun();
}

void RunFromScript(const ModeChoice& /*choice*/, std::FILE* /*in*/, const TerminalCharset& /*charset*/,
                   ScriptWait /*wait*/) {
  RunTheRun();
}

#include "run/modes.h"

#include "console/console.h"
#include "lab/lab.h"
#include "lines/line_editor.h"
#include "quiz/fault_exercise.h"
#include "quiz/quiz.h"
#include "run/run.h"
#include "texts/fault_texts.h"
#include "texts/texts.h"

namespace {

// Lines for a run that reads none: there are none.
bool NoLines(std::string_view /*prompt*/, std::string& /*line*/) {
  return false;
}

// The run, or the lab or the quiz on `lines`; in predict mode the answers
// come from `lines` too.
[[noreturn]] void RunOn(const ModeChoice& choice, const CommandLines& lines) {
  Predictor predictor(lines);
  predictor.SetPlan(choice.Predict);
  switch (choice.Chosen) {
    case Mode::kLab:
      RunLab(lines, choice.Predict);
      break;
    case Mode::kQuiz:
      RunQuiz(lines, choice.QuizSeed, Text().QuizSeedAgain);
      break;
    case Mode::kFault:
      RunFaultExercise(lines, choice.FaultExercise, FaultText().Again);
      break;
    case Mode::kRun:
      ResetRunState();
      RunDemo(choice.Predict.On ? &predictor : nullptr);
      break;
  }
  EndRun(0);
}

}  // namespace

bool HasModesBesideTheRun() {
  return true;
}

void RunAtTerminal(const ModeChoice& choice) {
  const bool reads_lines = choice.Chosen != Mode::kRun || choice.Predict.On;
  RunOn(choice, reads_lines ? TypedLines() : CommandLines(NoLines));
}

void RunFromScript(const ModeChoice& choice, std::FILE* in, const TerminalCharset& charset, ScriptWait wait) {
  RunOn(choice, ScriptLines(in, charset, wait));
}

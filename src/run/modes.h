#pragma once

// What a run of the program is: the standard run, or one of the modes beside
// it (the lab, the quiz, finding the fault), the standard run in predict mode
// included. The whole program has them all (modes.cpp); the browser's edition
// of the standard run alone has the run and no more (modes_standard.cpp), so
// that a learner who opens the page for the run downloads the run's code only.

#include <cstdint>
#include <cstdio>

#include "console/charset.h"
#include "lines/script.h"
#include "predict/predict.h"

enum class Mode { kRun, kLab, kQuiz, kFault };

struct ModeChoice {
  Mode Chosen = Mode::kRun;
  PredictPlan Predict;
  uint32_t QuizSeed = 0;
  int FaultExercise = 1;
};

// False in the edition of the standard run alone: the options of the modes
// are then unknown arguments.
bool HasModesBesideTheRun();

// The choice run on the attached console, its lines typed at the terminal;
// ends the process. The standard run reads no line: the line editor's code is
// not even touched then, so the pages the run keeps in memory hold none of it.
[[noreturn]] void RunAtTerminal(const ModeChoice& choice);

// The choice run on the attached console, its lines read from `in` in
// `charset`; `wait` is told when a line is waited for. Ends the process.
[[noreturn]] void RunFromScript(const ModeChoice& choice, std::FILE* in, const TerminalCharset& charset,
                                ScriptWait wait);

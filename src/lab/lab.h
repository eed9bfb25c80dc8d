#pragma once
// The lab: a session on the program's own table (16 buckets, the XOR hash,
// chains in insertion order) with the program's own traced operations, driven
// by command lines. It starts with an empty table and the random source at
// its fixed start, so a session is as reproducible as the run; it uses no
// names file. Its commands, one letter or the word spelled out in the
// language of the texts, are the table in lab.cpp; their help page is
// LabHelpPage of texts/texts.h.
// The quiz (quiz/quiz.h) takes its answers from the same lines.

#include <vector>

#include "lines/lines.h"
#include "texts/texts.h"
#include "predict/predict.h"

// A name longer than the table's 40 characters is refused, not cut. The
// table holds at most kLabCapacity names, so that every count the listing
// writes stays in range; `g` makes 1 to kMostGenerated at a time.
constexpr int kLabCapacity = 1000;
constexpr int kMostGenerated = 100;

// The whole session on an attached console, until `v` (`q`) or the end of the
// lines; the last screen stays. Ctrl-C ends it as it ends the run. The lab
// keeps its own pages: at a page wait the bottom row says that a key is
// awaited, and no text scrolls away that was not on the screen at a wait.
// The lab's commands, in the order of its table: each one's words in the
// texts (what the help pages, --help and the man pages are held to).
std::vector<CommandWord TextTable::*> LabCommandWords();

// In predict mode (`predict`, or the command j (a) at the prompt) each
// operation asks first.
void RunLab(const CommandLines& next_line, PredictPlan predict = {});

#pragma once
// Find the fault: a short session (insertions, searches and deletions,
// numbered steps) replayed on a table with one fault (design/faults.h), each
// step narrated as that faulty table tells it. The learner names the first
// step that goes wrong and then what it should have given: the slot it
// should have placed, found or deleted the name in, or none. Both answers are
// graded by replaying the same session on the sound design; the feedback
// says what the fault is and why it is one, and shows the sound table's step.
//
// Exercise N (1 to kFaultExercises) is the session of the N-th fault of
// design::kFaultTable, the same in every language and edition: it is a
// fixed session, not drawn, so a number handed out gives the exercise again.
// It is no part of the quiz's rounds, which keep their seeds' questions.

#include <cstddef>
#include <string_view>
#include <vector>

#include "design/faults.h"
#include "lines/lines.h"
#include "names/name_string.h"
#include "quiz/quiz.h"

constexpr int kFaultExercises = static_cast<int>(design::kFaultCount);

enum class FaultOperation { kInsert, kSearch, kDelete };

struct FaultStep {
  FaultOperation Operation;
  NameString Name;
};

design::Fault FaultOf(int exercise);
std::vector<FaultStep> SessionOf(design::Fault fault);

// The session on the faulty table and on the sound design, a trace a step;
// FirstWrong is the number (from 1) of the first step the two tell apart.
struct FaultReplay {
  design::Design Sound;
  std::vector<FaultStep> Steps;
  std::vector<design::FaultyTrace> Faulty;
  std::vector<design::Trace> Right;
  int FirstWrong = 0;
};
FaultReplay Replay(design::Fault fault);

// What a sound step gave: the slot it placed, found or deleted the name in,
// or -1 for none (a name not found, no slot it could take).
int OutcomeSlot(const design::Trace& sound);

// The two questions' grading: a step's number (1 to the session's steps); a
// slot (0 to m - 1) or the word for none (FaultTexts::None, its letter or
// word). Blanks and case do not count.
Grade GradeStep(const FaultReplay& replay, std::string_view answer);
Grade GradeOutcome(const FaultReplay& replay, std::string_view answer);

// An exercise's number as typed: 1 to kFaultExercises in decimal digits.
bool ParseExercise(std::string_view text, int& exercise);

// Exercises on an attached console, the first `exercise`, each further one
// the next (after the last, the first), while the learner asks for another.
// The answers come from `answers`; once they run out, the questions are
// shown with their answers, unanswered, and no further exercise follows.
// Each exercise's first line says how to have it again: `again`, the number
// and FaultTexts::AgainEnd.
void RunFaultExercise(const CommandLines& answers, int exercise, std::string_view again);

#pragma once
// The texts of the exercise that asks where a faulty table goes wrong
// (quiz/fault_exercise.h), by one name each; each language's in a file of
// its own (fault_texts_hu.cpp, fault_texts_en.cpp). CP852 bytes, written in
// UTF-8 in the source.

#include <string_view>

#include "design/faults.h"
#include "texts/design_texts.h"
#include "texts/texts.h"

struct FaultTexts {
  std::string_view Title;  // the page title, ending in CR LF
  // The exercise's first line: Exercise n "/" count, then Again (LabAgain in
  // the lab) n AgainEnd.
  std::string_view Exercise;
  std::string_view Again;
  std::string_view LabAgain;
  std::string_view AgainEnd;
  // After the design's row: what is asked.
  std::string_view HowTo;
  // A faulty table's narration where the sound one has none: a deletion that
  // emptied its slot (Emptied slot EmptiedEnd), a probe that went round.
  std::string_view Emptied;
  std::string_view EmptiedEnd;
  std::string_view Endless;
  // Question 1: WhichStep count WhichStepEnd; after no answer of its kind,
  // StepHint count StepHintEnd.
  std::string_view WhichStep;
  std::string_view WhichStepEnd;
  std::string_view StepHint;
  std::string_view StepHintEnd;
  // Question 2: OutcomeAsk step OutcomeAskEnd, then OutcomeHow; after no
  // answer of its kind, OutcomeHint m-1 OutcomeHintEnd.
  std::string_view OutcomeAsk;
  std::string_view OutcomeAskEnd;
  std::string_view OutcomeHow;
  std::string_view OutcomeHint;
  std::string_view OutcomeHintEnd;
  CommandWord None;  // the answer that no slot is the right one
  // Before the sound table's narration of the step: SoundStep step SoundStepEnd.
  std::string_view SoundStep;
  std::string_view SoundStepEnd;
  // What each fault is and why it is one, a row each, in the order of
  // design::kFaultTable.
  ChoiceNames<design::kFaultCount> What;
  ChoiceNames<design::kFaultCount> Why;
  std::string_view Another;  // answered with the quiz's yes or no
  // The lab's z takes this word for the exercise; LabRange when what
  // follows is no exercise.
  std::string_view LabWord;
  std::string_view LabRange;
  // The command line: the value as given stands before BadFault.
  std::string_view BadFault;
  std::string_view FaultAlone;
};

extern const FaultTexts kHungarianFaultTexts;
extern const FaultTexts kEnglishFaultTexts;

// The texts of the language the program writes in; Hungarian until
// SelectLanguage (texts/languages.h) says otherwise.
inline const FaultTexts* CurrentFaultTexts = &kHungarianFaultTexts;
inline const FaultTexts& FaultText() {
  return *CurrentFaultTexts;
}

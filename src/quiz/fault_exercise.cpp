#include "quiz/fault_exercise.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "lines/command_words.h"
#include "narrator/narrator.h"
#include "texts/design_texts.h"
#include "texts/fault_texts.h"
#include "texts/texts.h"

namespace {

using design::Fault;
using design::FaultyTrace;
using design::Outcome;
using design::Trace;

static_assert(kFaultExercises == 6, "the texts say an exercise is 1 to 6");

struct SessionStep {
  FaultOperation Operation;
  std::string_view Name;
};

constexpr FaultOperation kI = FaultOperation::kInsert;
constexpr FaultOperation kF = FaultOperation::kSearch;
constexpr FaultOperation kD = FaultOperation::kDelete;

// Each session in the design of its fault (design::kFaultTable), with the
// names' home slots under the XOR hash beside them; the step the fault
// first shows in is marked. Every step before it is told alike by the
// faulty table and the sound one, and the test of the sessions holds that.
//
// Linear probing, 8 slots: a search passes the tombstone of a deleted name.
constexpr SessionStep kTombstoneStop[] = {
    {kI, Cp852Text<"Majda Ferenc">},    // 2
    {kI, Cp852Text<"Avar Antal">},      // 2, into 3
    {kI, Cp852Text<"Fekete Elemér">},   // 5
    {kI, Cp852Text<"Kövi Gabriella">},  // 3, into 4
    {kD, Cp852Text<"Avar Antal">},      // a tombstone in 3
    {kF, Cp852Text<"Kövi Gabriella">},  // the fault: stops at 3; found in 4
    {kF, Cp852Text<"Fekete Elemér">},
};
// Linear probing, 8 slots, a name held looked for first.
constexpr SessionStep kFirstTombstone[] = {
    {kI, Cp852Text<"Nyoszoli Aladár">},  // 1
    {kI, Cp852Text<"Altai Ágota">},      // 1, into 2
    {kI, Cp852Text<"Kárpáti Endre">},    // 4
    {kD, Cp852Text<"Nyoszoli Aladár">},  // a tombstone in 1
    {kI, Cp852Text<"Altai Ágota">},      // the fault: into 1; held already in 2
    {kD, Cp852Text<"Altai Ágota">},
    {kF, Cp852Text<"Altai Ágota">},
};
// Linear probing, 8 slots.
constexpr SessionStep kEmptyingDelete[] = {
    {kI, Cp852Text<"Timkó Irma">},      // 6
    {kI, Cp852Text<"Szatmári Erika">},  // 6, into 7
    {kI, Cp852Text<"Czipot Margit">},   // 7, into 0
    {kF, Cp852Text<"Czipot Margit">},
    {kD, Cp852Text<"Timkó Irma">},  // the fault: 6 emptied; a tombstone
    {kF, Cp852Text<"Szatmári Erika">},
    {kF, Cp852Text<"Czipot Margit">},
};
// Double hashing, 8 slots: step 1 + H mod 7.
constexpr SessionStep kSharedFactor[] = {
    {kI, Cp852Text<"Élô Áron">},    // 1, step 5
    {kI, Cp852Text<"Micu Nóra">},   // 5, step 7
    {kI, Cp852Text<"Barna Ödön">},  // 1, step 3, into 4
    {kF, Cp852Text<"Barna Ödön">},
    {kI, Cp852Text<"Egri Gábor">},  // the fault: 1, step 4: 1, 5, 1, 5, ...
    {kF, Cp852Text<"Micu Nóra">},
};
// Linear probing, 4 slots, filled.
constexpr SessionStep kEndlessFull[] = {
    {kI, Cp852Text<"Tök Ernô">},        // 1
    {kI, Cp852Text<"Áron Gabriella">},  // 1, into 2
    {kI, Cp852Text<"Méhi Béla">},       // 3
    {kI, Cp852Text<"Major Margit">},    // 3, into 0
    {kF, Cp852Text<"Áron Gabriella">},
    {kF, Cp852Text<"Kulik Tünde">},  // the fault: 2, round and round; missing
    {kD, Cp852Text<"Tök Ernô">},
};
// Linear probing, 8 slots.
constexpr SessionStep kSlotZero[] = {
    {kI, Cp852Text<"Lázár Károly">},   // 7
    {kI, Cp852Text<"Chák Dezsô">},     // 3
    {kI, Cp852Text<"Balázs Elemér">},  // 7, into 0
    {kF, Cp852Text<"Chák Dezsô">},
    {kF, Cp852Text<"Balázs Elemér">},  // the fault: missing; found in 0
    {kD, Cp852Text<"Balázs Elemér">},
};
constexpr auto kSessions = design::OnePer<design::kFaultCount, std::span<const SessionStep>>({
    kTombstoneStop,
    kFirstTombstone,
    kEmptyingDelete,
    kSharedFactor,
    kEndlessFull,
    kSlotZero,
});

// A step starts a new page where its rows would reach the bottom row, kept
// for the sign of a wait: a step takes four rows at most, an endless probe
// up to seven (its two rounds of names wrap).
constexpr int kStepRows = 4;
constexpr int kEndlessStepRows = 7;
// The first question, its answer, a second try and the feedback's three rows.
constexpr int kLastStepQuestionRow = 17;
// The second question's two rows, the answer, a second try, the feedback and
// the sound table's step.
constexpr int kLastOutcomeQuestionRow = 12;
// The score, the question of another exercise and its answer.
constexpr int kRowsForTheEnd = 3;
constexpr int kQuestions = 2;

bool ParseNumber(std::string_view text, int& value) {
  uint64_t digits = 0;
  if (!ParseDigits(TrimBlanks(text), 5, digits)) return false;
  value = static_cast<int>(digits);
  return true;
}

bool IsWord(std::string_view typed, const CommandWord& word) {
  const std::string_view trimmed = TrimBlanks(typed);
  return SameCommandWord(trimmed, std::string_view(&word.Letter, 1)) ||
         SameCommandWord(trimmed, word.Word);
}

// Waits, with the sign of a wait on the bottom row (a transcript, which
// waits for nothing, has neither), and starts a new page when the cursor
// stands below `last_row`.
void MakeRoom(int last_row) {
  if (CursorRow() <= last_row) return;
  if (WaitsAreSeen()) {
    while (CursorRow() < kScreenRows) NewLine();
    WriteText(Text().LabPageWaitSign);
  }
  ShowPage(FaultText().Title, -1);
}

// The outcome's row of a search or a deletion, as the lab writes it.
void WriteProbeOutcome(const Trace& trace, bool deletion) {
  const TextTable& text = Text();
  const bool found = trace.Result == Outcome::kFound || trace.Result == Outcome::kDeleted;
  WriteText(!found       ? text.LabNotFound
            : deletion ? text.LabDeleted.Found
                       : text.LabSearched.Found);
  WriteInt(trace.Comparisons);
  NewLine();
}

const ProbeTexts& ProbeTextsOf(FaultOperation operation) {
  return operation == FaultOperation::kDelete ? Text().Delete : Text().Search;
}

void WriteStepNumber(int number) {
  WriteInt(number);
  WriteText(") ");
}

// A step as the faulty table tells it.
void NarrateFaultyStep(const FaultReplay& replay, std::size_t i) {
  const FaultStep& step = replay.Steps[i];
  const FaultyTrace& faulty = replay.Faulty[i];
  WriteStepNumber(static_cast<int>(i) + 1);
  if (step.Operation == FaultOperation::kInsert) {
    NarrateFaultyInsertion(replay.Sound, step.Name, faulty);
    return;
  }
  NarrateFaultyProbe(replay.Sound, ProbeTextsOf(step.Operation), step.Name, faulty);
  if (!faulty.Endless) WriteProbeOutcome(faulty.Told, step.Operation == FaultOperation::kDelete);
}

// The same step as the sound table tells it.
void NarrateSoundStep(const FaultReplay& replay, std::size_t i) {
  const FaultStep& step = replay.Steps[i];
  const Trace& trace = replay.Right[i];
  WriteStepNumber(static_cast<int>(i) + 1);
  if (step.Operation == FaultOperation::kInsert) {
    NarrateInsertion(replay.Sound, step.Name, trace);
    return;
  }
  NarrateProbe(replay.Sound, ProbeTextsOf(step.Operation), step.Name, trace, 0);
  WriteProbeOutcome(trace, step.Operation == FaultOperation::kDelete);
}

// The design's two rows, as the workbench shows a design (without its names,
// which the steps put in).
void WriteDesignRows(const design::Design& d) {
  const DesignTexts& t = DesignText();
  WriteText(t.DesignHeading);
  WriteInt(d.Size);
  WriteText(t.SlotsUnit.For(d.Size));
  WriteText(t.HashLabel);
  WriteText(t.HashNames[static_cast<std::size_t>(d.Hash)]);
  WriteText(t.StrategyLabel);
  WriteText(t.StrategyNames[static_cast<std::size_t>(d.Collision)]);
  NewLine();
  WriteText(t.GrowthLabel);
  WriteText(t.GrowthNames[static_cast<std::size_t>(d.Growth)]);
  if (d.LooksFirst) WriteText(t.LooksFirstLabel);
  WriteLine(".");
}

std::string OutcomeText(int slot) {
  if (slot >= 0) return std::to_string(slot);
  const CommandWord& none = FaultText().None;
  return std::string(1, none.Letter) + " (" + std::string(none.Word) + ")";
}

// Asks until an answer of the question's kind, twice at most; the hint after
// the first that is none. Malformed once the answers run out.
Grade AskAnswer(const CommandLines& answers, bool& more,
                Grade (*grade)(const FaultReplay&, std::string_view), const FaultReplay& replay,
                void (*hint)(const FaultReplay&)) {
  Grade graded{Verdict::kMalformed, Why::kNone};
  for (int attempt = 0; attempt < 2 && graded.Outcome == Verdict::kMalformed; ++attempt) {
    std::string line;
    if (!more || !answers(kLabPrompt, line)) {
      more = false;
      break;
    }
    NewLine();
    graded = grade(replay, line);
    if (graded.Outcome == Verdict::kMalformed && attempt == 0) {
      MarkLines(LineKind::kFeedback);
      hint(replay);
      MarkLines(LineKind::kUnsaid);
    }
  }
  return graded;
}

void StepHint(const FaultReplay& replay) {
  WriteText(FaultText().StepHint);
  WriteInt(static_cast<int>(replay.Steps.size()));
  WriteLine(FaultText().StepHintEnd);
}

void OutcomeHint(const FaultReplay& replay) {
  WriteText(FaultText().OutcomeHint);
  WriteInt(replay.Sound.Size - 1);
  WriteLine(FaultText().OutcomeHintEnd);
}

// The first question: which step; the feedback says what the fault is.
bool AskStep(const FaultReplay& replay, Fault fault, const CommandLines& answers, bool& more) {
  const FaultTexts& t = FaultText();
  MakeRoom(kLastStepQuestionRow);
  MarkLines(LineKind::kPrompt);
  WriteText(t.WhichStep);
  WriteInt(static_cast<int>(replay.Steps.size()));
  WriteLine(t.WhichStepEnd);
  MarkLines(LineKind::kUnsaid);
  const Grade graded = AskAnswer(answers, more, GradeStep, replay, StepHint);
  MarkLines(LineKind::kFeedback);
  WriteText(VerdictText(graded.Outcome));
  WriteInt(replay.FirstWrong);
  WriteLine(".");
  WriteLine(t.What[static_cast<std::size_t>(fault)]);
  WriteLine(t.Why[static_cast<std::size_t>(fault)]);
  MarkLines(LineKind::kUnsaid);
  return graded.Outcome == Verdict::kRight;
}

// The second question: what the first wrong step should have given; the
// feedback shows that step on the sound table.
bool AskOutcome(const FaultReplay& replay, const CommandLines& answers, bool& more) {
  const FaultTexts& t = FaultText();
  const std::size_t wrong = static_cast<std::size_t>(replay.FirstWrong - 1);
  MakeRoom(kLastOutcomeQuestionRow);
  MarkLines(LineKind::kPrompt);
  WriteText(t.OutcomeAsk);
  WriteInt(replay.FirstWrong);
  WriteLine(t.OutcomeAskEnd);
  WriteLine(t.OutcomeHow);
  MarkLines(LineKind::kUnsaid);
  const Grade graded = AskAnswer(answers, more, GradeOutcome, replay, OutcomeHint);
  MarkLines(LineKind::kFeedback);
  WriteText(VerdictText(graded.Outcome));
  WriteText(OutcomeText(OutcomeSlot(replay.Right[wrong])));
  WriteLine(".");
  WriteText(t.SoundStep);
  WriteInt(replay.FirstWrong);
  WriteLine(t.SoundStepEnd);
  MarkLines(LineKind::kUnsaid);
  NarrateSoundStep(replay, wrong);
  NewLine();
  return graded.Outcome == Verdict::kRight;
}

// One exercise, on a page of its own; returns its score.
int PlayExercise(int exercise, std::string_view again, const CommandLines& answers, bool& more) {
  const FaultTexts& t = FaultText();
  const Fault fault = FaultOf(exercise);
  const FaultReplay replay = Replay(fault);
  ShowPage(t.Title, 0);
  MarkLines(LineKind::kPrompt);
  WriteText(t.Exercise);
  WriteInt(exercise);
  WriteChar('/');
  WriteInt(kFaultExercises);
  WriteText(again);
  WriteInt(exercise);
  WriteLine(t.AgainEnd);
  WriteDesignRows(replay.Sound);
  WriteLine(t.HowTo);
  NewLine();
  for (std::size_t i = 0; i < replay.Steps.size(); ++i) {
    MakeRoom(kScreenRows - 1 - (replay.Faulty[i].Endless ? kEndlessStepRows : kStepRows));
    NarrateFaultyStep(replay, i);
  }
  MarkLines(LineKind::kUnsaid);
  NewLine();
  int score = AskStep(replay, fault, answers, more) ? 1 : 0;
  score += AskOutcome(replay, answers, more) ? 1 : 0;
  MakeRoom(kScreenRows - kRowsForTheEnd);
  MarkLines(LineKind::kPrompt);
  const TextTable& text = Text();
  WriteText(text.QuizScore);
  WriteInt(score);
  WriteText(text.QuizOf);
  WriteInt(kQuestions);
  WriteLine(text.QuizScoreEnd);
  MarkLines(LineKind::kUnsaid);
  return score;
}


}  // namespace

Fault FaultOf(int exercise) {
  return design::kFaults[static_cast<std::size_t>(exercise - 1)];
}

std::vector<FaultStep> SessionOf(Fault fault) {
  std::vector<FaultStep> steps;
  for (const SessionStep& step : kSessions[static_cast<std::size_t>(fault)]) {
    steps.push_back({step.Operation, MakeName(step.Name)});
  }
  return steps;
}

FaultReplay Replay(Fault fault) {
  FaultReplay replay;
  replay.Sound = design::DesignOf(fault);
  replay.Steps = SessionOf(fault);
  design::FaultyTable faulty(fault);
  design::Workbench sound(replay.Sound);
  for (const FaultStep& step : replay.Steps) {
    switch (step.Operation) {
      case FaultOperation::kInsert:
        replay.Faulty.push_back(faulty.Insert(step.Name));
        replay.Right.push_back(sound.Insert(step.Name));
        break;
      case FaultOperation::kSearch:
        replay.Faulty.push_back(faulty.Search(step.Name));
        replay.Right.push_back(sound.Search(step.Name));
        break;
      case FaultOperation::kDelete:
        replay.Faulty.push_back(faulty.Delete(step.Name));
        replay.Right.push_back(sound.Delete(step.Name));
        break;
    }
    if (replay.FirstWrong == 0 && !design::SameStep(replay.Faulty.back(), replay.Right.back())) {
      replay.FirstWrong = static_cast<int>(replay.Faulty.size());
    }
  }
  return replay;
}

int OutcomeSlot(const Trace& sound) {
  switch (sound.Result) {
    case Outcome::kInserted:
    case Outcome::kFound:
    case Outcome::kDeleted:
      return sound.Slot;
    case Outcome::kMissed:
    case Outcome::kNoReachableSlot:
    case Outcome::kFull:
      return -1;
  }
  std::abort();
}

Grade GradeStep(const FaultReplay& replay, std::string_view answer) {
  int given = 0;
  if (!ParseNumber(answer, given) || given < 1 || given > static_cast<int>(replay.Steps.size())) {
    return {Verdict::kMalformed, Why::kNone};
  }
  return {given == replay.FirstWrong ? Verdict::kRight : Verdict::kWrong, Why::kNone};
}

Grade GradeOutcome(const FaultReplay& replay, std::string_view answer) {
  const int right = OutcomeSlot(replay.Right[static_cast<std::size_t>(replay.FirstWrong - 1)]);
  int given = 0;
  if (IsWord(answer, FaultText().None)) {
    given = -1;
  } else if (!ParseNumber(answer, given) || given >= replay.Sound.Size) {
    return {Verdict::kMalformed, Why::kNone};
  }
  return {given == right ? Verdict::kRight : Verdict::kWrong, Why::kNone};
}

bool ParseExercise(std::string_view text, int& exercise) {
  return ParseNumber(text, exercise) && exercise >= 1 && exercise <= kFaultExercises &&
         TrimBlanks(text) == text;
}

void RunFaultExercise(const CommandLines& answers, int exercise, std::string_view again) {
  bool more = true;
  for (;;) {
    PlayExercise(exercise, again, answers, more);
    if (!more || !AskAnother(answers, FaultText().Another)) return;
    exercise = exercise % kFaultExercises + 1;
  }
}

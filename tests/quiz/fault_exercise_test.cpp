// Finding the fault: each faulty table against the sound design it is
// graded by, differentially, and each exercise's session, answers and texts.

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "cp852_text.h"
#include "design/faults.h"
#include "quiz/fault_exercise.h"
#include "texts/fault_texts.h"
#include "texts/languages.h"

namespace {

using design::Fault;
using design::FaultyTrace;
using design::SlotState;
using design::Trace;

// Each exercise: its fault, the step it first shows in, and what the sound
// table gives there (-1: none).
struct ExerciseCase {
  const char* Name;
  Fault Shown;
  int FirstWrong;
  int RightSlot;
};

class Exercises : public testing::TestWithParam<ExerciseCase> {};

TEST_P(Exercises, TheSessionShowsItsFaultAtItsStepAndTheSoundTableGradesIt) {
  const ExerciseCase& c = GetParam();
  const FaultReplay replay = Replay(c.Shown);
  ASSERT_EQ(replay.FirstWrong, c.FirstWrong);
  EXPECT_EQ(OutcomeSlot(replay.Right[c.FirstWrong - 1]), c.RightSlot);
  // A step after it still to come: the wrong one is not given away as the last.
  EXPECT_LT(c.FirstWrong, static_cast<int>(replay.Steps.size()));
  EXPECT_EQ(GradeStep(replay, std::to_string(c.FirstWrong)).Outcome, Verdict::kRight);
  EXPECT_EQ(GradeStep(replay, std::to_string(c.FirstWrong - 1)).Outcome, Verdict::kWrong);
  SelectLanguage(Language::kEnglish);
  const std::string right = c.RightSlot < 0 ? "none" : std::to_string(c.RightSlot);
  EXPECT_EQ(GradeOutcome(replay, right).Outcome, Verdict::kRight);
  SelectLanguage(Language::kHungarian);
  EXPECT_EQ(GradeOutcome(replay, c.RightSlot < 0 ? "NINCS" : right).Outcome, Verdict::kRight);
  // What the faulty table told at that step is wrong.
  const int told = OutcomeSlot(replay.Faulty[c.FirstWrong - 1].Told);
  const bool kept = told == c.RightSlot && !replay.Faulty[c.FirstWrong - 1].Endless;
  if (c.Shown != Fault::kDeleteEmptiesSlot) {
    EXPECT_FALSE(kept) << "the fault's step gives what the sound table gives";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachFault, Exercises,
    testing::Values(ExerciseCase{"SearchStopsAtTombstone", Fault::kSearchStopsAtTombstone, 6, 4},
                    ExerciseCase{"InsertTakesFirstTombstone", Fault::kInsertTakesFirstTombstone,
                                 5, 2},
                    ExerciseCase{"DeleteEmptiesSlot", Fault::kDeleteEmptiesSlot, 5, 6},
                    ExerciseCase{"StepSharesFactor", Fault::kStepSharesFactor, 5, -1},
                    ExerciseCase{"FullTableNeverEnds", Fault::kFullTableNeverEnds, 6, -1},
                    ExerciseCase{"SlotZeroMissing", Fault::kSlotZeroMissing, 5, 0}),
    CaseName());

TEST(Exercises, ExerciseNIsTheNthFault) {
  for (int n = 1; n <= kFaultExercises; ++n) {
    EXPECT_EQ(FaultOf(n), design::kFaults[static_cast<std::size_t>(n - 1)]);
  }
  int exercise = 0;
  EXPECT_TRUE(ParseExercise("6", exercise));
  EXPECT_EQ(exercise, 6);
  for (const char* text : {"0", "7", "", " 3", "3 ", "x", "-1", "03x"}) {
    EXPECT_FALSE(ParseExercise(text, exercise)) << text;
  }
}

// Blanks and case do not count; a number out of range or a word is no
// answer of the question's kind.
TEST(Exercises, AnswersOfEachForm) {
  SelectLanguage(Language::kEnglish);
  const FaultReplay replay = Replay(Fault::kSearchStopsAtTombstone);  // step 6, slot 4
  EXPECT_EQ(GradeStep(replay, " 6 ").Outcome, Verdict::kRight);
  for (const char* answer : {"0", "8", "six", "", "6 7"}) {
    EXPECT_EQ(GradeStep(replay, answer).Outcome, Verdict::kMalformed) << answer;
  }
  EXPECT_EQ(GradeOutcome(replay, " 4").Outcome, Verdict::kRight);
  for (const char* answer : {"3", "n", "None", "0"}) {
    EXPECT_EQ(GradeOutcome(replay, answer).Outcome, Verdict::kWrong) << answer;
  }
  for (const char* answer : {"8", "four", "", "nincs"}) {
    EXPECT_EQ(GradeOutcome(replay, answer).Outcome, Verdict::kMalformed) << answer;
  }
  SelectLanguage(Language::kHungarian);
  EXPECT_EQ(GradeOutcome(replay, "none").Outcome, Verdict::kMalformed);
  EXPECT_EQ(GradeOutcome(replay, "Nincs").Outcome, Verdict::kWrong);
}

// The faulty table is told alike with the sound one until its fault shows,
// and then in its fault's way only: random sessions on a few names (so that
// names come back, are deleted, met again), each until its first difference.
class Differential : public testing::TestWithParam<Fault> {};

// No empty slot: names and tombstones only, where no probe can end.
bool NoEmptySlot(const design::FaultyTable& table) {
  for (int slot = 0; slot < table.Size(); ++slot) {
    if (table.StateAt(slot) == SlotState::kEmpty) return false;
  }
  return true;
}

bool MetNoEmptySlot(const Trace& trace) {
  for (const design::Visit& visit : trace.Visited) {
    if (visit.State == SlotState::kEmpty) return false;
  }
  return true;
}

TEST_P(Differential, TheFaultyTableDiffersFromTheSoundOneOnlyByItsFault) {
  const Fault fault = GetParam();
  std::mt19937 random(static_cast<unsigned>(fault) + 2027);
  const std::vector<std::string> pool = {"Kiss Anna", "Anna Kiss",  "Tóth Gábor", "Varga Péter",
                                         "Nagy Éva",  "Éva Nagy",   "Kovács Pál", "Pál Kovács",
                                         "Szabó Ede", "Ede Szabó", "Fekete Irma", "Lukács Béla"};
  int shown = 0;
  for (int session = 0; session < 3000; ++session) {
    design::FaultyTable faulty(fault);
    design::Workbench sound(design::DesignOf(fault));
    for (int step = 0; step < 40; ++step) {
      const NameString name = MakeName(Cp852(pool[random() % pool.size()]));
      const bool full_before = NoEmptySlot(faulty);
      FaultyTrace told;
      Trace right;
      switch (random() % 3) {
        case 0:
          told = faulty.Insert(name);
          right = sound.Insert(name);
          break;
        case 1:
          told = faulty.Search(name);
          right = sound.Search(name);
          break;
        default:
          told = faulty.Delete(name);
          right = sound.Delete(name);
          break;
      }
      if (design::SameStep(told, right)) continue;
      ++shown;
      const auto& visited = told.Told.Visited;
      ASSERT_FALSE(visited.empty());
      switch (fault) {
        case Fault::kSearchStopsAtTombstone:
          EXPECT_EQ(visited.back().State, SlotState::kTombstone);
          EXPECT_GT(right.Visited.size(), visited.size());
          break;
        case Fault::kInsertTakesFirstTombstone:
          EXPECT_EQ(visited.back().State, SlotState::kTombstone);
          EXPECT_EQ(right.Result, design::Outcome::kFound);
          break;
        case Fault::kDeleteEmptiesSlot:
          EXPECT_TRUE(told.Emptied);
          break;
        case Fault::kStepSharesFactor:
          EXPECT_TRUE(told.Endless);
          // The sound probe went through every slot its step reaches, none empty.
          EXPECT_TRUE(MetNoEmptySlot(right));
          EXPECT_EQ(right.Visited.size(),
                    static_cast<std::size_t>(faulty.Size() / std::gcd(told.Told.Step, faulty.Size())));
          EXPECT_EQ(visited.size(), 2 * right.Visited.size());
          break;
        case Fault::kFullTableNeverEnds:
          EXPECT_TRUE(told.Endless);
          EXPECT_TRUE(full_before);
          EXPECT_EQ(visited.size(), 2u * static_cast<std::size_t>(faulty.Size()));
          break;
        case Fault::kSlotZeroMissing:
          EXPECT_EQ(visited.back().Slot, 0);
          EXPECT_TRUE(visited.back().Name == name);
          EXPECT_EQ(told.Told.Result, design::Outcome::kMissed);
          break;
        case Fault::kCount:
          FAIL();
      }
      break;
    }
  }
  EXPECT_GT(shown, 100) << "the sessions seldom reach the fault";
}

INSTANTIATE_TEST_SUITE_P(EachFault, Differential, testing::ValuesIn(design::kFaults),
                         [](const testing::TestParamInfo<Fault>& fault) {
                           std::string name(design::Entry(fault.param).Name);
                           return name.erase(name.find('-'), 1);
                         });

// A row the exercise writes whole keeps to 79 columns, in every language.
TEST(Exercises, EveryRowFitsTheScreen) {
  for (const LanguageEntry& language : kLanguages) {
    const FaultTexts& t = *language.Faults;
    std::vector<std::string_view> rows = {t.HowTo, t.Endless, t.OutcomeHow, t.Another,
                                          t.LabRange};
    rows.insert(rows.end(), t.What.begin(), t.What.end());
    rows.insert(rows.end(), t.Why.begin(), t.Why.end());
    for (std::string_view row : rows) {
      EXPECT_LE(row.size(), 79u) << language.Name << ": " << Utf8(row);
      EXPECT_FALSE(row.empty()) << language.Name;
    }
  }
}

}  // namespace

#pragma once
// Predict mode: the run's and the lab's operations ask before they tell.
// Before an operation's trace the learner says what it will give: the bucket
// of an insertion (in an open-addressing design, the slot it ends in), the
// key comparisons of a search and whether it finds the name, the chain after
// a deletion. The answer is graded by the program's own operations, on a
// copy where they change the table, and given the quiz's reasons; then the
// narration goes on as it would.
//
// How often: until sure (each kind asked until it was right five times in a
// row, then once in ten of its operations, and asked again from a wrong
// answer on), or every N-th operation. An empty answer skips the question:
// its answer is shown, nothing is marked. A deletion from a chain of fewer
// than two names is not asked: the chain after it could not be written.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "lines/lines.h"
#include "table/hash_table.h"

struct PredictPlan {
  bool On = false;
  int Every = 0;  // every N-th operation; 0: until sure
};
// Most operations between two questions: every 100th.
constexpr int kMostPredictEvery = 100;

class Predictor {
 public:
  // Answers come from `lines`, the same as the session's commands; once they
  // run out the predictor is off.
  explicit Predictor(const CommandLines& lines) : lines_(&lines) {}

  // The plan from here on, told to the console (NotePredicting).
  void SetPlan(PredictPlan plan);
  const PredictPlan& Plan() const { return plan_; }
  bool Asked() const;

  // Before each operation of the program's table, on the page its trace
  // goes on (`title`, as ShowPage takes it). Every operation is counted, so
  // that a slip names the operation where it happened.
  void BeforeInsert(const HashTable& table, NameString name);
  void BeforeSearch(const HashTable& table, NameString key);
  void BeforeDelete(const HashTable& table, NameString key);
  // Before an operation of a design of the workbench.
  void BeforeDesignInsert(const design::Workbench& bench, NameString name);
  void BeforeDesignProbe(const design::Workbench& bench, NameString key, bool deletion);

  // Right out of asked for each kind, then the slips by reason with the
  // operation where each first happened.
  void WriteSummary() const;

 private:
  enum Kind { kPlace, kSearch, kDeletion, kKinds };
  struct Tally {
    int Asked = 0;
    int Right = 0;
    int Streak = 0;
    int SinceCheck = 0;
  };
  struct Slip {
    std::string_view Reason;
    int Operation;
  };
  // What an answer is held to.
  struct Expected;

  bool Due(Kind kind);
  // The plan, and whether the line read next is an answer, told to the
  // console.
  void Tell(bool asking) const;
  void WriteSummaryLines() const;
  void Ask(Kind kind, std::string_view title, const Expected& expected);
  // The answer read, graded and fed back.
  void Answer(Kind kind, const Expected& expected);
  void Note(Kind kind, bool right, std::string_view reason);

  const CommandLines* lines_;
  PredictPlan plan_;
  int operation_ = 0;
  std::array<Tally, kKinds> tallies_{};
  std::vector<Slip> slips_;
};

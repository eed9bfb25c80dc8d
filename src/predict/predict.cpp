/*
 * Asks the user to predict the outcome of an operation just before it runs, grades the answer and
 * keeps score. Each of the Before methods first lets Due count the operation and decide whether to
 * ask, then works out the right answer from the table as it still stands and hands Ask an
 * Expected. Ask lays out the question and Answer reads and grades up to two lines. Note records
 * the result in the tallies, which steer Due's later choices, and in the slips, which the summary
 * lists. The calls must therefore come before the table changes, once per operation.
 */
#include "predict/predict.h"

#include <functional>

#include "console/console.h"
#include "console/pages.h"
#include "lines/command_words.h"
#include "quiz/quiz.h"
#include "texts/texts.h"

namespace {

// Right this many times in a row, a kind is sure; then it is asked once in
// kSpotCheck of its operations.
constexpr int kSureAfter = 5;
constexpr int kSpotCheck = 10;
// A question, its answer and a second try, the feedback and its reason take
// this many rows at most: they start a page of their own below it, so that
// the trace after them starts where a trace would.
constexpr int kLastAskingRow = kTracePageRow - 8;

// A default one is malformed, so a grader that returns {} asks for the second try.
struct Verdicted {
  Verdict Outcome = Verdict::kMalformed;
  std::string_view Reason;  // for a wrong answer
};

bool IsWord(std::string_view typed, const CommandWord& word) {
  return SameCommandWord(typed, std::string_view(&word.Letter, 1)) ||
         SameCommandWord(typed, word.Word);
}

// "3 y": a count, then whether the name is found.
bool ParseSearch(std::string_view answer, int& count, bool& found) {
  // Trimmed first, so that the first blank found is the one after the count: " 3  y " gives 3 and
  // "y", while "3y" has no blank and fails. The count may already be written when false is
  // returned, so callers use neither result then.
  answer = TrimBlanks(answer);
  const std::size_t blank = answer.find(' ');
  if (blank == std::string_view::npos) return false;
  uint64_t digits = 0;
  if (!ParseDigits(answer.substr(0, blank), 5, digits)) return false;
  count = static_cast<int>(digits);
  const std::string_view word = TrimBlanks(answer.substr(blank));
  if (IsWord(word, Text().QuizYes)) {
    found = true;
  } else if (IsWord(word, Text().QuizNo)) {
    found = false;
  } else {
    return false;
  }
  return true;
}

// A search's prediction graded: the count first, then the found.
Verdicted GradeSearch(std::string_view answer, int comparisons, bool found) {
  int count = 0;
  bool said_found = false;
  if (!ParseSearch(answer, count, said_found)) return {};
  // A wrong count hides a wrong found: where 3 comparisons find the name, "2 n" is told about the
  // count and "3 n" about the found.
  if (count != comparisons) return {Verdict::kWrong, ReasonText(CountSlip(count, comparisons, found))};
  if (said_found != found) return {Verdict::kWrong, Text().PredictWhyFound};
  return {Verdict::kRight, {}};
}

// Written in the form ParseSearch accepts, so the feedback also shows how to answer.
std::string SearchAnswer(int comparisons, bool found) {
  return std::to_string(comparisons) + " " + (found ? Text().QuizYes : Text().QuizNo).Letter;
}

bool IsFound(const design::Trace& trace) {
  return trace.Result == design::Outcome::kFound || trace.Result == design::Outcome::kDeleted;
}

// A place answered: the bucket or the slot, a number alone.
bool ParsePlace(std::string_view answer, int& place) {
  // Only the form is checked here; the caller knows the table's size and checks the range.
  uint64_t digits = 0;
  if (!ParseDigits(TrimBlanks(answer), 4, digits)) return false;
  place = static_cast<int>(digits);
  return true;
}

}  // namespace

// The question's own rows, how an answer is graded, the right answer as
// the feedback writes it, and the hint for an answer of no form.
struct Predictor::Expected {
  // The closures may hold references to the asking method's locals: they are called only within
  // Ask, before that method returns.
  std::function<void()> Question;
  std::function<Verdicted(std::string_view)> Grade;
  std::string Right;
  std::string_view Hint;
};

// Tallies, slips and the operation count carry over from one plan to the next.
void Predictor::SetPlan(PredictPlan plan) {
  plan_ = plan;
  Tell(false);
}

// Passes on -1 when predicting is off, a positive number for every so many operations, and 0 when
// the streaks decide.
void Predictor::Tell(bool asking) const {
  NotePredicting(plan_.On ? plan_.Every : -1, asking);
}

// Skipped questions do not count, since only Note raises the tally.
bool Predictor::Asked() const {
  for (const Tally& tally : tallies_) {
    if (tally.Asked > 0) return true;
  }
  return false;
}

// Counts the operation even when predicting is off, so the numbers kept in the slips run over all
// operations. With Every at 3, operations 3, 6 and 9 are asked. With Every at 0, a kind is asked
// until five right in a row; after that SinceCheck passes over nine operations and asks the tenth.
bool Predictor::Due(Kind kind) {
  ++operation_;
  if (!plan_.On) return false;
  if (plan_.Every > 0) return operation_ % plan_.Every == 0;
  Tally& tally = tallies_[kind];
  if (tally.Streak < kSureAfter) return true;
  return ++tally.SinceCheck % kSpotCheck == 0;
}

void Predictor::Note(Kind kind, bool right, std::string_view reason) {
  Tally& tally = tallies_[kind];
  ++tally.Asked;
  if (right) {
    ++tally.Right;
    ++tally.Streak;
    return;
  }
  // One wrong answer makes the kind unsure again: it takes five more right ones in a row before
  // the questions thin out.
  tally.Streak = 0;
  tally.SinceCheck = 0;
  if (reason.empty()) return;
  // A reason is kept once, with the operation where it first came up.
  for (const Slip& slip : slips_) {
    if (slip.Reason == reason) return;
  }
  slips_.push_back({reason, operation_});
}

void Predictor::Ask(Kind kind, std::string_view title, const Expected& expected) {
  // The page is changed before the lines are marked, and the question, answer and feedback then
  // fit below the cursor.
  if (CursorRow() > kLastAskingRow) ShowPage(title, -1);
  const LineKind around = MarkLines(LineKind::kPrompt);
  expected.Question();
  // The answer's echo is not said, within a lab command's answer either;
  // its feedback is.
  MarkLines(LineKind::kUnsaid);
  Answer(kind, expected);
  MarkLines(around);
}

void Predictor::Answer(Kind kind, const Expected& expected) {
  const TextTable& text = Text();
  Verdicted verdict;
  // Only a malformed answer comes round again; a second one leaves the loop and is graded as it
  // is, counting as asked but not right.
  for (int attempt = 0; attempt < 2 && verdict.Outcome == Verdict::kMalformed; ++attempt) {
    std::string line;
    Tell(true);
    const bool given = (*lines_)(kLabPrompt, line);
    // Switched off before Tell, so that Tell already reports predicting as off.
    if (!given) plan_.On = false;
    Tell(false);
    if (!given) {
      // The answers have run out: the rest goes on unasked.
      NewLine();
      return;
    }
    NewLine();
    // An empty line skips the question, on the second try too: the right answer is shown, and
    // neither tally nor streak changes.
    if (TrimBlanks(line).empty()) {
      const LineKind skipped = MarkLines(LineKind::kFeedback);
      WriteText(text.PredictSkipped);
      WriteText(expected.Right);
      WriteLine(".");
      MarkLines(skipped);
      return;
    }
    verdict = expected.Grade(line);
    if (verdict.Outcome == Verdict::kMalformed && attempt == 0) {
      const LineKind hint = MarkLines(LineKind::kFeedback);
      WriteLine(expected.Hint);
      MarkLines(hint);
    }
  }
  const LineKind feedback = MarkLines(LineKind::kFeedback);
  WriteText(VerdictText(verdict.Outcome));
  WriteText(expected.Right);
  WriteLine(".");
  if (verdict.Outcome == Verdict::kWrong) WriteLine(verdict.Reason);
  MarkLines(feedback);
  Note(kind, verdict.Outcome == Verdict::kRight, verdict.Reason);
}

void Predictor::BeforeInsert(const HashTable& table, NameString name) {
  if (!Due(kPlace)) return;
  const TextTable& text = Text();
  const Question question{QuestionKind::kBucket, name};
  Ask(kPlace, text.InsertTitle,
      {[&] {
         WriteText(text.PredictBucketAsk);
         WriteText(NameText(name));
         WriteLine(text.PredictBucketAskEnd);
       },
       [&](std::string_view answer) -> Verdicted {
         const Grade grade = GradeAnswer(table, question, answer);
         return {grade.Outcome, ReasonText(grade.Reason)};
       },
       RightAnswer(table, question), text.QuizBucketHint});
}

void Predictor::BeforeSearch(const HashTable& table, NameString key) {
  if (!Due(kSearch)) return;
  const TextTable& text = Text();
  const design::Trace trace = SearchName(table, key);
  Ask(kSearch, text.Search.Title,
      {[&] {
         WriteText(text.PredictSearchAsk);
         WriteText(NameText(key));
         WriteLine(text.PredictSearchAskEnd);
       },
       [&](std::string_view answer) {
         return GradeSearch(answer, trace.Comparisons, IsFound(trace));
       },
       SearchAnswer(trace.Comparisons, IsFound(trace)), text.PredictSearchHint});
}

void Predictor::BeforeDelete(const HashTable& table, NameString key) {
  const int b = HashName(key);
  // Due comes first, so that a deletion from a chain too short to ask about is still counted.
  if (!Due(kDeletion) || table[b].Count < 2) return;
  const TextTable& text = Text();
  const Question question{QuestionKind::kChainAfterDeletion, key};
  std::string chain;
  for (const NameNode* node = table[b].Head; node != nullptr; node = node->Next) {
    if (!chain.empty()) chain += '/';
    chain += NameText(node->Name);
  }
  Ask(kDeletion, text.Delete.Title,
      {[&] {
         WriteText(text.PredictChainIn);
         WriteInt(b);
         WriteText(text.QuizChainHolds);
         WriteText(chain);
         WriteLine(text.QuizChainEnd);
         WriteText(text.PredictDeleteAsk);
         WriteText(NameText(key));
         WriteLine(text.PredictDeleteAskEnd);
       },
       [&](std::string_view answer) -> Verdicted {
         const Grade grade = GradeAnswer(table, question, answer);
         return {grade.Outcome, ReasonText(grade.Reason)};
       },
       RightAnswer(table, question), text.QuizChainHint});
}

void Predictor::BeforeDesignInsert(const design::Workbench& bench, NameString name) {
  if (!Due(kPlace)) return;
  const TextTable& text = Text();
  // The insertion on a copy of the design as it stands: where the name will
  // go.
  design::Workbench copy = bench.Copy();
  const design::Trace trace = copy.Insert(name);
  // A name that would not go in has no place to predict.
  if (trace.Result != design::Outcome::kInserted) return;
  const bool slots = design::IsOpenAddressing(bench.Current().Collision);
  const int m = bench.Table().Size();
  Ask(kPlace, text.InsertTitle,
      {[&] {
         WriteText(slots ? text.PredictSlotAsk : text.PredictBucketAsk);
         WriteText(NameText(name));
         if (slots) {
           WriteText(text.PredictSlotAskHome);
           WriteInt(trace.Home);
           WriteLine(text.PredictSlotAskEnd);
         } else {
           WriteLine(text.PredictBucketAskEnd);
         }
       },
       [&](std::string_view answer) -> Verdicted {
         int place = 0;
         // A number past the last place is malformed rather than wrong: with 11 places, 10 is
         // graded and 11 gets the hint.
         if (!ParsePlace(answer, place) || place >= m) return {};
         if (place == trace.Slot) return {Verdict::kRight, {}};
         if (!slots) return {Verdict::kWrong, text.PredictWhyBucket};
         // Looks at the design itself, not the copy, so the slot's state is the one before the
         // insertion.
         if (bench.Table().StateAt(place) == design::SlotState::kName) {
           return {Verdict::kWrong, ReasonText(Why::kSlotTaken)};
         }
         return {Verdict::kWrong, text.PredictWhyPlace};
       },
       std::to_string(trace.Slot), slots ? text.QuizSlotHint : text.QuizBucketHint});
}

void Predictor::BeforeDesignProbe(const design::Workbench& bench, NameString key, bool deletion) {
  // Unlike BeforeDelete, a deletion here is asked for its comparisons and whether the name is
  // found; the kind only picks the tally and the title.
  if (!Due(deletion ? kDeletion : kSearch)) return;
  const TextTable& text = Text();
  // A deletion walks as the search does: the same comparisons, the same
  // name found.
  const design::Trace trace = bench.Search(key);
  Ask(deletion ? kDeletion : kSearch, deletion ? text.Delete.Title : text.Search.Title,
      {[&] {
         WriteText(text.PredictSearchAsk);
         WriteText(NameText(key));
         WriteLine(text.PredictSearchAskEnd);
       },
       [&](std::string_view answer) {
         return GradeSearch(answer, trace.Comparisons, IsFound(trace));
       },
       SearchAnswer(trace.Comparisons, IsFound(trace)), text.PredictSearchHint});
}

void Predictor::WriteSummary() const {
  // An answer, said as the lab's are: at the run's end too.
  const LineKind around = MarkLines(LineKind::kAnswer);
  WriteSummaryLines();
  MarkLines(around);
}

void Predictor::WriteSummaryLines() const {
  const TextTable& text = Text();
  WriteLine(text.PredictSummary);
  // One index picks both the name and its tally, so the names must stand in the order of the Kind
  // values.
  const std::string_view names[kKinds] = {text.PredictKindPlaces, text.PredictKindSearches,
                                          text.PredictKindDeletions};
  for (int kind = 0; kind < kKinds; ++kind) {
    WriteText(names[kind]);
    WriteInt(tallies_[kind].Right);
    WriteText(text.PredictRightOf);
    WriteInt(tallies_[kind].Asked);
    NewLine();
  }
  if (slips_.empty()) {
    WriteLine(text.PredictNoSlips);
    return;
  }
  WriteLine(text.PredictSlips);
  // In the order the reasons first came up, as Note appends them.
  for (const Slip& slip : slips_) {
    WriteLine(slip.Reason);
    WriteText(text.PredictFirstAt);
    WriteInt(slip.Operation);
    WriteLine(text.PredictFirstAtEnd);
  }
}

#pragma once
// The quiz: rounds of questions on a table of the program's own (16 buckets,
// the XOR hash, chains in insertion order). Each answer is graded by the
// table's own operations and explained by their traces. A round is made from
// its seed alone, by the run's random source started there and by nothing
// that differs per language or platform, so one seed gives the same questions
// in every language and every edition.
//
// Kinds of question, in turn: the bucket a name goes to (its CP852 bytes
// shown); the key comparisons a search for a name reports (found or not); what
// a chain holds after a deletion (answered with the names separated by '/',
// or with their places from the head, "1 3"); the slot a name goes into in
// an open-addressing design of the workbench (16 slots, the XOR hash, linear
// or quadratic probing), with the slots taken and its home slot shown. A question and its feedback
// take at most two lines each, of at most 79 columns, so that a screen reader
// reads each at once; the trace follows the feedback.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "lines/lines.h"
#include "names/name_string.h"
#include "table/hash_table.h"

constexpr int kQuizQuestions = 10;
// The round's table holds this many generated names: chains short enough to
// read and to type.
constexpr int kQuizTableNames = 24;
// The open-addressing questions' slots, and the names in them.
constexpr int kQuizSlots = 16;
constexpr int kQuizSlotNames = 8;

enum class QuestionKind { kBucket, kComparisons, kChainAfterDeletion, kSlot };

struct Question {
  Question() = default;
  Question(QuestionKind kind, NameString name) : Kind(kind), Name(name) {}

  QuestionKind Kind = QuestionKind::kBucket;
  NameString Name{};
  // A slot question's design and the names already placed, in their order.
  design::Strategy Probing = design::Strategy::kLinear;
  std::vector<NameString> Placed;
};

// A round's table and questions; the table's nodes go with it.
struct QuizRound {
  QuizRound() = default;
  ~QuizRound();
  QuizRound(const QuizRound&) = delete;
  QuizRound& operator=(const QuizRound&) = delete;

  HashTable Table{};
  std::array<Question, kQuizQuestions> Questions{};
};

// The round of `seed`: RandomSeed starts at it, and is left where the
// round's draws left it.
void MakeRound(uint32_t seed, QuizRound& round);

enum class Verdict { kRight, kWrong, kMalformed };

// Why a wrong answer is wrong, as far as the answer shows it.
enum class Why {
  kNone,
  kUtf8Bytes,        // the XOR of the name's UTF-8 bytes
  kSummed,           // the sum of the bytes instead of their XOR
  kFirstDigit,       // the first hex digit of the XOR instead of the last
  kXorRule,          // any other bucket
  kEmptyBucket,      // a search of an empty bucket compares nothing
  kStopCountsTwice,  // one less: the stop node is counted twice
  kMissWalksAll,     // a miss reaches the whole chain
  kCountRule,        // any other count
  kNotInChain,       // a deletion of a name that is not there
  kFirstCopy,        // another copy of a name held twice taken out
  kDeletionRule,     // any other chain
  kSlotTaken,        // a slot that holds a name already
  kLinearSlot,       // linear probing's slot in a quadratic probe
  kLinearRule,       // any other slot, probing linearly
  kQuadraticRule,    // any other slot, probing quadratically
};

struct Grade {
  Verdict Outcome;
  Why Reason;
};

// Grades `answer` (CP852, as typed) to `question` on `table`. Blanks and
// case do not count, nor accents in names.
Grade GradeAnswer(const HashTable& table, const Question& question, std::string_view answer);
// The slip behind a wrong count of key comparisons: an empty bucket's 0, a
// miss's whole chain, the stop counted once, or the rule itself.
Why CountSlip(int given, int comparisons, bool found);
// How the feedback opens for a verdict: " Right: ", " Wrong: the answer is ",
// " No answer; the answer is "; the right answer follows.
std::string_view VerdictText(Verdict verdict);
// The one- or two-row reason the feedback gives for `why`.
std::string_view ReasonText(Why why);
// The right answer as the feedback writes it ("10", "3", "Kiss Anna/Tóth
// Gábor"), from the table's own operations.
std::string RightAnswer(const HashTable& table, const Question& question);

// A seed as typed: 0 to 4294967295 in decimal digits alone.
bool ParseSeed(std::string_view text, uint32_t& seed);
// A seed for a quiz that is given none, from the system's entropy (or the
// clock where there is none): shown at the top of its round.
uint32_t DrawSeed();

// Asks `question` until the answer is yes or no (the quiz's words for them);
// no when the answers run out. Another round, another exercise.
bool AskAnother(const CommandLines& answers, std::string_view question);

// Rounds on an attached console, the first of `seed`, each further one of the
// seed its predecessor's draws left, while the learner asks for another. The
// answers come from `answers`; once they run out, every later question is
// shown with its answer, unanswered, and no further round follows. Each
// round's first line says how to have it again: `again`, the seed and
// QuizSeedAgainEnd (the option on the command line, the command in the lab).
void RunQuiz(const CommandLines& answers, uint32_t seed, std::string_view again);

// The quiz's grading against worked answers on a small table, and its rounds
// as the seed makes them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "narrator/narrator.h"
#include "case_names.h"
#include "names/random.h"
#include "quiz/quiz.h"
#include "round_digest.h"
#include "table_fixture.h"
#include "texts/design_texts.h"
#include "texts/languages.h"
#include "texts/texts.h"

namespace {

// Bucket 2 holds Kiss Anna/Tóth Gábor/Kiss Anna/Varga Péter (the name twice);
// "Anna Kiss" has the bytes of Kiss Anna, so it hashes to bucket 2 too and is
// not there; "Nagy" goes to bucket 1, which is empty. Váradi Béla's bytes XOR
// to 05: bucket 5; its UTF-8 bytes give 15, their sum 7, the first hex digit 0.
// A slot question places Kiss Anna, Tóth Gábor and Varga Péter (home slot 2
// each) first: in slots 2, 3 and 4 probing linearly, 2, 3 and 6
// quadratically; then Anna Kiss goes into slot 5, or 11.
struct GradeCase {
  const char* Name;
  QuestionKind Kind;
  const char* Key;
  const char* Answer;  // UTF-8
  Verdict Outcome;
  Why Reason;
  const char* Right;
  design::Strategy Probing = design::Strategy::kLinear;
};

constexpr auto kBucket = QuestionKind::kBucket;
constexpr auto kCount = QuestionKind::kComparisons;
constexpr auto kChain = QuestionKind::kChainAfterDeletion;
constexpr auto kSlot = QuestionKind::kSlot;
constexpr auto kQuadratic = design::Strategy::kQuadratic;
constexpr auto kRight = Verdict::kRight;
constexpr auto kWrong = Verdict::kWrong;
constexpr auto kMalformed = Verdict::kMalformed;

const char* const kAfter = "Tóth Gábor/Kiss Anna/Varga Péter";

class Grading : public TableTest, public testing::WithParamInterface<GradeCase> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    for (const char* name : {"Kiss Anna", "Tóth Gábor", "Kiss Anna", "Varga Péter"}) {
      TellInsert(table_, MakeName(Cp852(name)));
    }
    ASSERT_EQ(table_[2].Count, 4);
  }
};

TEST_P(Grading, ByTheTablesOwnOperations) {
  const GradeCase& c = GetParam();
  Question question{c.Kind, MakeName(Cp852(c.Key))};
  question.Probing = c.Probing;
  for (const char* name : {"Kiss Anna", "Tóth Gábor", "Varga Péter"}) {
    question.Placed.push_back(MakeName(Cp852(name)));
  }
  const Screen before = ConsoleScreen();
  Grade grade = GradeAnswer(table_, question, Cp852(c.Answer));
  EXPECT_EQ(grade.Outcome, c.Outcome);
  EXPECT_EQ(grade.Reason, c.Reason);
  EXPECT_EQ(Utf8(RightAnswer(table_, question)), c.Right);
  // Graded aside: nothing written, nothing changed.
  EXPECT_TRUE(ConsoleScreen() == before);
  EXPECT_EQ(Chain(2),
            (std::vector<std::string>{"Kiss Anna", "Tóth Gábor", "Kiss Anna", "Varga Péter"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Grading,
    testing::Values(
        GradeCase{"BucketRight", kBucket, "Váradi Béla", " 5 ", kRight, Why::kNone, "5"},
        GradeCase{"BucketOfUtf8", kBucket, "Váradi Béla", "15", kWrong, Why::kUtf8Bytes, "5"},
        GradeCase{"BucketOfTheSum", kBucket, "Váradi Béla", "7", kWrong, Why::kSummed, "5"},
        GradeCase{"BucketFirstDigit", kBucket, "Váradi Béla", "0", kWrong, Why::kFirstDigit, "5"},
        GradeCase{"BucketOther", kBucket, "Váradi Béla", "3", kWrong, Why::kXorRule, "5"},
        GradeCase{"BucketTooHigh", kBucket, "Váradi Béla", "16", kMalformed, Why::kNone, "5"},
        GradeCase{"BucketNegative", kBucket, "Váradi Béla", "-5", kMalformed, Why::kNone, "5"},
        GradeCase{"BucketInWords", kBucket, "Váradi Béla", "five", kMalformed, Why::kNone, "5"},
        GradeCase{"BucketEmpty", kBucket, "Váradi Béla", "", kMalformed, Why::kNone, "5"},
        GradeCase{"BucketTwoNumbers", kBucket, "Váradi Béla", "1 5", kMalformed, Why::kNone, "5"},
        GradeCase{"FoundRight", kCount, "Tóth Gábor", "3", kRight, Why::kNone, "3"},
        GradeCase{"FoundOneShort", kCount, "Tóth Gábor", "2", kWrong, Why::kStopCountsTwice, "3"},
        GradeCase{"FoundOther", kCount, "Tóth Gábor", "4", kWrong, Why::kCountRule, "3"},
        GradeCase{"MissRight", kCount, "Anna Kiss", "5", kRight, Why::kNone, "5"},
        GradeCase{"MissOneShort", kCount, "Anna Kiss", "4", kWrong, Why::kMissWalksAll, "5"},
        GradeCase{"MissOther", kCount, "Anna Kiss", "6", kWrong, Why::kMissWalksAll, "5"},
        GradeCase{"EmptyRight", kCount, "Nagy", "0", kRight, Why::kNone, "0"},
        GradeCase{"EmptyWrong", kCount, "Nagy", "1", kWrong, Why::kEmptyBucket, "0"},
        GradeCase{"CountInWords", kCount, "Nagy", "nulla", kMalformed, Why::kNone, "0"},
        GradeCase{"CountTwoNumbers", kCount, "Tóth Gábor", "1 2", kMalformed, Why::kNone, "3"},
        GradeCase{"ChainByName", kChain, "Kiss Anna", kAfter, kRight, Why::kNone, kAfter},
        GradeCase{"ChainFolded", kChain, "Kiss Anna", " toth gabor / KISS ANNA/VargaPeter", kRight,
                  Why::kNone, kAfter},
        GradeCase{"ChainByPlaces", kChain, "Kiss Anna", "2 3 4", kRight, Why::kNone, kAfter},
        GradeCase{"ChainBySeparatedPlaces", kChain, "Kiss Anna", "2/3, 4", kRight, Why::kNone,
                  kAfter},
        GradeCase{"SecondCopyTakenOut", kChain, "Kiss Anna", "Kiss Anna/Tóth Gábor/Varga Péter",
                  kWrong, Why::kFirstCopy, kAfter},
        GradeCase{"SecondCopyByPlaces", kChain, "Kiss Anna", "1 2 4", kWrong, Why::kFirstCopy,
                  kAfter},
        GradeCase{"BothCopiesTakenOut", kChain, "Kiss Anna", "Tóth Gábor/Varga Péter", kWrong,
                  Why::kDeletionRule, kAfter},
        GradeCase{"OrderChanged", kChain, "Kiss Anna", "4 2 3", kWrong, Why::kDeletionRule, kAfter},
        GradeCase{"AbsentRight", kChain, "Anna Kiss", "1 2 3 4", kRight, Why::kNone,
                  "Kiss Anna/Tóth Gábor/Kiss Anna/Varga Péter"},
        GradeCase{"AbsentTakenOut", kChain, "Anna Kiss", "2 3 4", kWrong, Why::kNotInChain,
                  "Kiss Anna/Tóth Gábor/Kiss Anna/Varga Péter"},
        GradeCase{"ChainEmpty", kChain, "Kiss Anna", " ", kMalformed, Why::kNone, kAfter},
        GradeCase{"PlaceBeyondTheChain", kChain, "Kiss Anna", "2 5", kMalformed, Why::kNone,
                  kAfter},
        GradeCase{"PlaceZero", kChain, "Kiss Anna", "0", kMalformed, Why::kNone, kAfter},
        GradeCase{"SlotLinear", kSlot, "Anna Kiss", "5", kRight, Why::kNone, "5"},
        GradeCase{"SlotHomeTaken", kSlot, "Anna Kiss", "2", kWrong, Why::kSlotTaken, "5"},
        GradeCase{"SlotLinearOther", kSlot, "Anna Kiss", "7", kWrong, Why::kLinearRule, "5"},
        GradeCase{"SlotHomeFree", kSlot, "Váradi Béla", "5", kRight, Why::kNone, "5"},
        GradeCase{"SlotQuadratic", kSlot, "Anna Kiss", "11", kRight, Why::kNone, "11", kQuadratic},
        GradeCase{"SlotOfLinearProbing", kSlot, "Anna Kiss", "4", kWrong, Why::kLinearSlot, "11",
                  kQuadratic},
        GradeCase{"SlotQuadraticTaken", kSlot, "Anna Kiss", "6", kWrong, Why::kSlotTaken, "11",
                  kQuadratic},
        GradeCase{"SlotQuadraticOther", kSlot, "Anna Kiss", "5", kWrong, Why::kQuadraticRule, "11",
                  kQuadratic},
        GradeCase{"SlotTooHigh", kSlot, "Anna Kiss", "16", kMalformed, Why::kNone, "5"},
        GradeCase{"SlotInWords", kSlot, "Anna Kiss", "five", kMalformed, Why::kNone, "5"},
        GradeCase{"SlotTwoNumbers", kSlot, "Anna Kiss", " 1 5 ", kMalformed, Why::kNone, "5"}),
    CaseName());

// Counts what the table's operations report.
class CountingListener final : public TableListener {
 public:
  void Traced(const HashTable&, TableOperation, NameString, const design::Trace&) override {
    ++Events;
  }
  void Cleared(const HashTable&) override { ++Events; }
  int Events = 0;
};

// The quiz's tables and copies are its own: the display beside the console
// hears nothing of them, and is listening still after the quiz.
TEST_F(TableTest, AListenerToTheTableHearsNothingOfTheQuiz) {
  CountingListener listener;
  TableListener* previous = SetTableListener(&listener);
  RunQuiz([](std::string_view, std::string&) { return false; }, 1, Text().QuizSeedAgain);
  EXPECT_EQ(listener.Events, 0);
  EXPECT_EQ(SetTableListener(previous), &listener);
}

std::vector<std::string> QuestionsOf(uint32_t seed) {
  QuizRound round;
  MakeRound(seed, round);
  std::vector<std::string> questions;
  for (const Question& question : round.Questions) {
    questions.push_back(std::to_string(static_cast<int>(question.Kind)) + " " +
                        std::string(NameText(question.Name)) + " " +
                        RightAnswer(round.Table, question));
  }
  return questions;
}

// The round comes from the seed alone, through the run's random source and
// portable code only: the Windows console and the page make the same.
TEST_F(TableTest, TheSameSeedMakesTheSameRound) {
  RandomSeed = 77;
  const auto first = QuestionsOf(12345);
  RandomSeed = 5;
  EXPECT_EQ(QuestionsOf(12345), first);
  EXPECT_NE(QuestionsOf(12346), first);
  SelectLanguage(Language::kEnglish);
  EXPECT_EQ(QuestionsOf(12345), first);
  SelectLanguage(Language::kHungarian);
}

// Rounds with no answers, in both languages, over many seeds: every question
// and its feedback stand on lines of at most 79 columns, each line one screen
// row, and every kind comes up.
TEST_F(TableTest, EveryQuestionAndItsFeedbackFitTheirTwoLines) {
  static std::string written;
  TapConsole([](std::string_view bytes) { written += bytes; });
  for (Language language : {Language::kHungarian, Language::kEnglish}) {
    SelectLanguage(language);
    const std::string feedback(Text().QuizUnanswered);
    int kinds[4] = {};
    for (uint32_t seed = 0; seed < 200; ++seed) {
      written.clear();
      RunQuiz([](std::string_view, std::string&) { return false; }, seed, Text().QuizSeedAgain);
      QuizRound round;
      MakeRound(seed, round);
      for (const Question& question : round.Questions) ++kinds[static_cast<int>(question.Kind)];
      std::vector<std::string> lines;
      std::istringstream in(written);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      int questions = 0;
      for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i + 2].rfind(feedback, 0) != 0) continue;
        ++questions;
        for (std::size_t l = i; l <= i + 2; ++l) {
          EXPECT_LE(lines[l].size(), 80u) << "seed " << seed << ": " << Utf8(lines[l]);
        }
      }
      EXPECT_EQ(questions, kQuizQuestions) << seed;
    }
    for (int kind : kinds) EXPECT_GT(kind, 150) << static_cast<int>(language);
  }
  SelectLanguage(Language::kHungarian);
  TapConsole(nullptr);
}

}  // namespace

namespace {

// Every held seed keeps the round it was handed out with: its kinds, names
// and answers, line for line as tests/data/quiz_rounds.txt has them
// (tests/quiz/round_record_main.cpp writes it again).
TEST_F(TableTest, HandedOutSeedsKeepTheirRounds) {
  std::ifstream file(HASHDEMO_TEST_DATA "/quiz_rounds.txt");
  ASSERT_TRUE(file) << "tests/data/quiz_rounds.txt";
  std::vector<std::string> held;
  for (std::string line; std::getline(file, line);) held.push_back(line);
  const std::vector<uint32_t> seeds = HeldSeeds();
  ASSERT_EQ(held.size(), seeds.size());
  for (std::size_t i = 0; i < seeds.size(); ++i) EXPECT_EQ(RoundDigest(seeds[i]), held[i]);
}

}  // namespace

namespace {

// The kind of each place in a round, as every seed's round is made.
const QuestionKind kRoundOrder[] = {
    QuestionKind::kBucket,     QuestionKind::kComparisons, QuestionKind::kChainAfterDeletion,
    QuestionKind::kSlot,       QuestionKind::kBucket,      QuestionKind::kComparisons,
    QuestionKind::kChainAfterDeletion, QuestionKind::kSlot, QuestionKind::kBucket,
    QuestionKind::kComparisons};

// A question that gives its answer away: a slot question whose home slot is
// free, a search in an empty bucket or for the head of its chain.
bool GivesAway(const QuizRound& round, const Question& question) {
  if (question.Kind == QuestionKind::kSlot) {
    design::Design slots;
    slots.Size = kQuizSlots;
    slots.Collision = question.Probing;
    design::Workbench workbench(slots);
    for (const NameString& name : question.Placed) workbench.Insert(name);
    return workbench.Table().StateAt(HashName(question.Name)) != design::SlotState::kName;
  }
  if (question.Kind != QuestionKind::kComparisons) return false;
  const Bucket& bucket = round.Table[HashName(question.Name)];
  return bucket.Head == nullptr || bucket.Head->Name == question.Name;
}

// Over many seeds, and those that once broke each rule: the kinds come in
// turn, never one in another's place; a slot question's table holds the
// eight names its help promises; at most one question of a round gives its
// answer away.
TEST_F(TableTest, EveryRoundKeepsItsKindsItsEightSlotsAndOneGiveawayAtMost) {
  std::vector<uint32_t> seeds = {4078974581u, 4135129957u, 4294967294u, 2027u};
  for (uint32_t seed = 0; seed < 3000; ++seed) seeds.push_back(seed);
  for (uint32_t seed : seeds) {
    QuizRound round;
    MakeRound(seed, round);
    int giveaways = 0;
    for (int i = 0; i < kQuizQuestions; ++i) {
      const Question& question = round.Questions[i];
      ASSERT_EQ(question.Kind, kRoundOrder[i]) << "seed " << seed << ", question " << i + 1;
      if (question.Kind == QuestionKind::kSlot) {
        design::Design slots;
        slots.Size = kQuizSlots;
        slots.Collision = question.Probing;
        design::Workbench workbench(slots);
        for (const NameString& name : question.Placed) workbench.Insert(name);
        EXPECT_EQ(workbench.Table().Names(), kQuizSlotNames) << "seed " << seed;
      }
      if (GivesAway(round, question)) ++giveaways;
    }
    EXPECT_LE(giveaways, 1) << "seed " << seed;
  }
}

// A slot's trace fits the screen's rows: it goes on to the next row between
// two slots, never inside a name (seed 2027's fourth question once cut one).
TEST_F(TableTest, ASlotsTraceGoesOnBetweenTwoSlots) {
  static std::string written;
  TapConsole([](std::string_view bytes) { written += bytes; });
  for (Language language : {Language::kHungarian, Language::kEnglish}) {
    SelectLanguage(language);
    for (uint32_t seed : {2027u, 0u, 1u, 2u, 3u, 5u, 6u, 36u, 42u, 162u}) {
      written.clear();
      RunQuiz([](std::string_view, std::string&) { return false; }, seed, Text().QuizSeedAgain);
      std::istringstream in(written);
      for (std::string line; std::getline(in, line, '\n');) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t page = line.rfind('\f');
        if (page != std::string::npos) line.erase(0, page + 1);
        // The rows of a slot's trace: "  from home slot ..." and those it
        // goes on in.
        const bool slots = line.rfind("     ", 0) == 0 ||
                           line.rfind(std::string(DesignText().InsertFrom), 0) == 0;
        if (slots) {
          EXPECT_LT(line.size(), 80u) << "seed " << seed << ": " << Utf8(line);
        }
      }
    }
  }
  SelectLanguage(Language::kHungarian);
  TapConsole(nullptr);
}

// A chain answered with places it does not have gets the hint with the
// places it does have and a second try; then, with no answer, the rule.
TEST_F(TableTest, AChainsHintNamesItsPlacesAndNoAnswerGetsTheRule) {
  static std::string written;
  TapConsole([](std::string_view bytes) { written += bytes; });
  SelectLanguage(Language::kEnglish);
  std::vector<std::string> answers = {"6", "3", "9", "7 8"};
  std::size_t next = 0;
  written.clear();
  RunQuiz(
      [&](std::string_view, std::string& line) {
        if (next == answers.size()) return false;
        line = answers[next++];
        return true;
      },
      162, Text().QuizSeedAgain);
  SelectLanguage(Language::kHungarian);
  TapConsole(nullptr);
  // Question 3 of seed 162: bucket 13 holds Timkó Margit/Borsos Béla.
  const std::string hint =
      " The names separated by /, or their places from the head, 1 to 2; try again.\r\n";
  const std::string no_answer =
      Cp852(" No answer; the answer is Borsos Béla.\r\n") + std::string(kEnglishTexts.QuizWhyDeletion);
  EXPECT_NE(written.find(hint), std::string::npos) << Utf8(written);
  EXPECT_NE(written.find(no_answer), std::string::npos) << Utf8(written);
}

// A slot question graded against a plain model of 16 slots: every answer
// 0 to 15 of the slot questions of rounds whose linear walk goes round past
// slot 15.
struct PlainSlots {
  std::array<bool, kQuizSlots> Taken{};

  int Place(NameString name, bool linear) {
    int home = HashName(name);
    for (int i = 0; i < kQuizSlots; ++i) {
      int slot = (home + (linear ? i : i * i)) % kQuizSlots;
      if (!Taken[slot]) return slot;
    }
    return -1;
  }
};

TEST(SlotGrading, AgreesWithAPlainModelOnRoundsThatWrapPastTheLastSlot) {
  int wrapped = 0;
  for (uint32_t seed : {2u, 5u, 6u, 36u, 42u}) {
    QuizRound round;
    MakeRound(seed, round);
    for (const Question& question : round.Questions) {
      if (question.Kind != QuestionKind::kSlot) continue;
      bool linear = question.Probing == design::Strategy::kLinear;
      PlainSlots plain;
      for (const NameString& name : question.Placed) plain.Taken[plain.Place(name, linear)] = true;
      int right = plain.Place(question.Name, linear);
      PlainSlots walk = plain;
      int linear_slot = walk.Place(question.Name, true);
      if (linear_slot < HashName(question.Name)) ++wrapped;
      for (int answer = 0; answer < kQuizSlots; ++answer) {
        Why why = Why::kNone;
        if (answer != right) {
          why = plain.Taken[answer]     ? Why::kSlotTaken
                : linear                ? Why::kLinearRule
                : answer == linear_slot ? Why::kLinearSlot
                                        : Why::kQuadraticRule;
        }
        Grade grade = GradeAnswer(HashTable{}, question, std::to_string(answer));
        EXPECT_EQ(grade.Outcome, answer == right ? Verdict::kRight : Verdict::kWrong)
            << seed << " " << answer;
        EXPECT_EQ(grade.Reason, why) << seed << " " << answer;
      }
    }
  }
  EXPECT_GT(wrapped, 0) << "no round's linear walk went round past slot 15";
}

}  // namespace

namespace {

// The slot of linear probing given to a quadratic question, in English: its
// reason as the feedback writes it (no checked-in round has that slip).
TEST_F(TableTest, LinearSlotInEnglish) {
  Question question{QuestionKind::kSlot, MakeName(Cp852("Anna Kiss"))};
  question.Probing = design::Strategy::kQuadratic;
  for (const char* name : {"Kiss Anna", "Tóth Gábor", "Varga Péter"}) {
    question.Placed.push_back(MakeName(Cp852(name)));
  }
  SelectLanguage(Language::kEnglish);
  const Grade grade = GradeAnswer(table_, question, "4");
  const std::string reason(ReasonText(grade.Reason));
  SelectLanguage(Language::kHungarian);
  EXPECT_EQ(grade.Reason, Why::kLinearSlot);
  EXPECT_EQ(reason,
            " That is linear probing's slot: quadratic probing tries home + 1, 4, 9, ...");
}

}  // namespace

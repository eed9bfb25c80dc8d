// Predict mode held to a plain model: which operations it asks before, and
// how it grades, with answers worked out here from the names alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "names/name_generator.h"
#include "names/random.h"
#include "predict/predict.h"
#include "table_fixture.h"

namespace {

// The bucket as a learner works it out: the XOR of the bytes, its last hex
// digit.
int PlainBucket(NameString name) {
  unsigned x = 0;
  for (char c : NameText(name)) x ^= static_cast<unsigned char>(c);
  return static_cast<int>(x & 0x0F);
}

class PredictTest : public TableTest {
 protected:
  // Inserts `count` generated names, each asked before as the plan says;
  // `answer` gives the answer to the n-th question (from 0) for a name.
  // Returns the operations (from 1) that were asked.
  template <typename Answer>
  std::vector<int> InsertAsked(PredictPlan plan, int count, Answer answer) {
    std::vector<int> asked;
    NameString pending{};
    int operation = 0;
    CommandLines lines = [&](std::string_view, std::string& line) {
      line = answer(static_cast<int>(asked.size()), pending);
      asked.push_back(operation);
      return true;
    };
    Predictor predictor(lines);
    predictor.SetPlan(plan);
    RandomSeed = 0;
    for (operation = 1; operation <= count; ++operation) {
      pending = MakeRandomName();
      predictor.BeforeInsert(table_, pending);
      InsertName(table_, pending);
    }
    return asked;
  }
};

std::vector<int> Range(int from, int to, int step = 1) {
  std::vector<int> operations;
  for (int i = from; i <= to; i += step) operations.push_back(i);
  return operations;
}

// Until sure: five right in a row, then once in ten of its operations.
TEST_F(PredictTest, AKindRightFiveTimesInARowIsAskedOnceInTen) {
  auto right = [](int, NameString name) { return std::to_string(PlainBucket(name)); };
  std::vector<int> expected = Range(1, 5);
  for (int operation : Range(15, 100, 10)) expected.push_back(operation);
  EXPECT_EQ(InsertAsked({true, 0}, 100, right), expected);
}

// A wrong answer at a spot check: asked at every operation again, until five
// more are right.
TEST_F(PredictTest, AWrongAnswerMakesItAskAgainAtEveryOperation) {
  auto answer = [](int question, NameString name) {
    const int bucket = PlainBucket(name);
    return std::to_string(question == 6 ? (bucket + 1) % 16 : bucket);
  };
  std::vector<int> expected = Range(1, 5);
  expected.insert(expected.end(), {15, 25});  // the second check is wrong
  for (int operation : Range(26, 30)) expected.push_back(operation);
  for (int operation : Range(40, 60, 10)) expected.push_back(operation);
  EXPECT_EQ(InsertAsked({true, 0}, 60, answer), expected);
}

// An empty answer skips: it neither counts as right nor breaks the streak.
TEST_F(PredictTest, ASkippedQuestionIsNotMarked) {
  auto answer = [](int question, NameString name) {
    return question == 2 ? std::string() : std::to_string(PlainBucket(name));
  };
  std::vector<int> expected = Range(1, 6);
  for (int operation : Range(16, 40, 10)) expected.push_back(operation);
  EXPECT_EQ(InsertAsked({true, 0}, 40, answer), expected);
}

TEST_F(PredictTest, EveryNthOperationWhenAsked) {
  auto right = [](int, NameString name) { return std::to_string(PlainBucket(name)); };
  EXPECT_EQ(InsertAsked({true, 7}, 50, right), Range(7, 50, 7));
  EXPECT_EQ(InsertAsked({false, 0}, 20, right), std::vector<int>{});
}

}  // namespace

#pragma once
// A round in one line: the seed, then each question's kind, name (UTF-8) and
// right answer, with a slot question's probing. What a #quiz= link a teacher
// handed out stands for.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/charset.h"
#include "console/cp852.h"
#include "quiz/quiz.h"

inline std::string Utf8Of(std::string_view cp852) {
  std::string utf8;
  for (char c : cp852) utf8 += EncodeUtf8(Cp852ToUnicode(static_cast<uint8_t>(c)));
  return utf8;
}

inline std::string RoundDigest(uint32_t seed) {
  QuizRound round;
  MakeRound(seed, round);
  std::string line = std::to_string(seed) + ":";
  for (const Question& question : round.Questions) {
    constexpr const char* kKinds[] = {"bucket", "comparisons", "deletion", "slot"};
    line += std::string(" ") + kKinds[static_cast<int>(question.Kind)];
    if (question.Kind == QuestionKind::kSlot) {
      line += question.Probing == design::Strategy::kLinear ? "/linear" : "/quadratic";
    }
    line += " [" + Utf8Of(NameText(question.Name)) + "] " +
            Utf8Of(RightAnswer(round.Table, question)) + ";";
  }
  return line;
}

// The seeds whose rounds are held: the first hundred, and those of the
// checked-in sessions and the edges.
inline std::vector<uint32_t> HeldSeeds() {
  std::vector<uint32_t> seeds;
  for (uint32_t seed = 0; seed < 100; ++seed) seeds.push_back(seed);
  for (uint32_t seed : {162u, 2027u, 4078974581u, 4135129957u, 4294967294u, 4294967295u}) {
    seeds.push_back(seed);
  }
  return seeds;
}

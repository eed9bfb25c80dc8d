// How typed words are matched: every accented letter of the names and the
// texts, in both cases, folds to its plain letter.

#include "lines/command_words.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp852.h"

namespace {

TEST(FoldLetter, EveryAccentedLetterInBothCasesFoldsToItsPlainLetter) {
  const struct {
    std::string_view Letters;
    char Plain;
  } kCases[] = {{Cp852Text<"áÁ">, 'a'},       {Cp852Text<"éÉ">, 'e'},     {Cp852Text<"íÍ">, 'i'},
                {Cp852Text<"óÓöÖôÔőŐ">, 'o'}, {Cp852Text<"úÚüÜűŰ">, 'u'}, {"AZaz", 0}};
  for (const auto& c : kCases) {
    for (char letter : c.Letters) {
      char plain = c.Plain ? c.Plain : static_cast<char>(letter | 0x20);
      EXPECT_EQ(FoldLetter(letter), plain) << static_cast<int>(static_cast<unsigned char>(letter));
    }
  }
  EXPECT_EQ(FoldLetter('7'), '7');
  EXPECT_TRUE(SameCommandWord(Cp852Text<"TŐRÖL">, Cp852Text<"töröl">));
}

}  // namespace

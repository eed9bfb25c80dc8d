#pragma once
// How the lab matches a typed command word: CP852 letters lower case,
// accents off, so "FÖLVESZ", "folvesz" and "f" all name fölvesz (and
// "INSERT" insert).

#include <string_view>

#include "console/cp852.h"

inline char FoldLetter(char c) {
  constexpr struct {
    std::string_view Accented;
    char Plain;
  } kFolds[] = {{Cp852Text<"áÁ">, 'a'},
                {Cp852Text<"éÉ">, 'e'},
                {Cp852Text<"íÍ">, 'i'},
                {Cp852Text<"óÓöÖôÔőŐ">, 'o'},
                {Cp852Text<"úÚüÜűŰ">, 'u'}};
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  for (const auto& fold : kFolds) {
    if (fold.Accented.find(c) != std::string_view::npos) return fold.Plain;
  }
  return c;
}

inline bool SameCommandWord(std::string_view typed, std::string_view word) {
  if (typed.size() != word.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (FoldLetter(typed[i]) != FoldLetter(word[i])) return false;
  }
  return true;
}

// `typed` is the beginning of `word`, as matched.
inline bool BeginsCommandWord(std::string_view typed, std::string_view word) {
  return !typed.empty() && typed.size() <= word.size() &&
         SameCommandWord(typed, word.substr(0, typed.size()));
}

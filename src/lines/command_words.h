#pragma once
// How the lab reads what is typed: a command word matched with CP852 letters
// lower case and accents off, so "FÖLVESZ", "folvesz" and "f" all name
// fölvesz (and "INSERT" insert); a number as plain decimal digits.

#include <cstddef>
#include <cstdint>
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

// The text without the blanks around it.
inline std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number typed as 1 to `most_digits` decimal digits and nothing else.
inline bool ParseDigits(std::string_view text, std::size_t most_digits, uint64_t& value) {
  if (text.empty() || text.size() > most_digits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

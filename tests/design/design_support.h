#pragma once
// Names for the workbench's tests: the run's own 100, and names that all
// hash alike.

#include <string>
#include <vector>

#include "design/design.h"
#include "names/name_generator.h"
#include "names/random.h"

// The names the standard run generates, in its order.
inline std::vector<NameString> StandardNames(int count = 100) {
  RandomSeed = 0;
  std::vector<NameString> names;
  for (int i = 0; i < count; ++i) names.push_back(MakeRandomName());
  return names;
}

// `count` different names of three letters whose bytes add up to the same
// sum (so the sum hash gives them one home in any table), up to 2000.
inline std::vector<NameString> SameSumNames(int count) {
  std::vector<NameString> names;
  for (int a = 'A'; a <= 'z' && static_cast<int>(names.size()) < count; ++a) {
    for (int b = 'A'; b <= 'z' && static_cast<int>(names.size()) < count; ++b) {
      int c = 3 * 'a' - a - b;
      if (c < 'A' || c > 'z') continue;
      std::string text = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
      names.push_back(MakeName(text));
    }
  }
  return names;
}

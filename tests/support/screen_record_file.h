#pragma once
// Reads the checked-in screen record of the standard run
// (tests/data/standard_run.screens): the screen at every key wait and at the end.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct RecordedScreen {
  std::string Title;  // "wait 12" or "end"
  int CursorRow = 1;  // 1-based
  int CursorColumn = 1;
  std::vector<std::string> Rows;  // 25 UTF-8 rows, trailing blanks trimmed
};

inline std::vector<RecordedScreen> ReadScreenRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<RecordedScreen> screens;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      RecordedScreen screen;
      std::size_t cursor = line.find(" cursor ");
      screen.Title = line.substr(4, cursor - 4);
      std::istringstream position(line.substr(cursor + 8));
      char comma = 0;
      position >> screen.CursorRow >> comma >> screen.CursorColumn;
      screens.push_back(screen);
    } else if (!screens.empty()) {
      screens.back().Rows.push_back(line);
    }
  }
  return screens;
}

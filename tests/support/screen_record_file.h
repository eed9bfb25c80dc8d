#pragma once
// Reads the checked-in screen record of the standard run
// (tests/data/standard_run.screens): the screen at every key wait and at the end.

#include <cstddef>
#include <fstream>
#include <iterator>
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

// The first `columns` characters of a UTF-8 row, trailing blanks trimmed.
inline std::string Clip(const std::string& row, int columns) {
  std::size_t at = 0;
  for (int kept = 0; at < row.size() && kept < columns; ++kept) {
    do ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80);
  }
  std::string clipped = row.substr(0, at);
  clipped.erase(clipped.find_last_not_of(' ') + 1);
  return clipped;
}

// Wait k of the fill phase comes inside the insertion that starts the next
// page, after that name's record was appended; from the 18th wait on all 100
// records are written.
inline std::size_t RecordsAtWait(int wait) {
  constexpr int kFillPageStarts[] = {1,  7,  13, 19, 25, 31, 37, 43, 49,
                                     55, 61, 67, 73, 79, 84, 89, 94, 99};
  return wait + 1 < static_cast<int>(std::size(kFillPageStarts)) ? kFillPageStarts[wait + 1] : 100;
}

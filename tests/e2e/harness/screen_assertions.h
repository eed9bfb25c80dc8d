#pragma once
// GoogleTest assertions on a PtyTerminal's screen that show every differing
// row and the whole screen when they fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/pty_terminal.h"

namespace e2e {

// The terminal shows `rows` from the top, and every row below them is blank.
inline ::testing::AssertionResult ScreenIs(const PtyTerminal& terminal,
                                           const std::vector<std::string>& rows) {
  std::string differences;
  int height = terminal.ScreenRows();
  if (static_cast<int>(rows.size()) > height) {
    differences += "  more rows expected than the terminal has\n";
  }
  for (int row = 1; row <= height; ++row) {
    std::string expected = row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
    std::string actual = terminal.Row(row);
    if (actual != expected) {
      differences += "  row " + std::to_string(row) + ": \"" + actual + "\"\n    expected \"" +
                     expected + "\"\n";
    }
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen differs:\n"
                                       << differences << terminal.ScreenText();
}

// The same, with the cursor at `cursor`.
inline ::testing::AssertionResult ScreenIs(const PtyTerminal& terminal,
                                           const std::vector<std::string>& rows, CursorPos cursor) {
  ::testing::AssertionResult rows_match = ScreenIs(terminal, rows);
  if (!rows_match) return rows_match;
  if (terminal.Cursor() == cursor) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "cursor at " << terminal.Cursor() << ", expected at " << cursor << "\n"
         << terminal.ScreenText();
}

}  // namespace e2e

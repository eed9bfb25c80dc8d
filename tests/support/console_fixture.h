#pragma once
// A console on a scripted device, with the screen read back as UTF-8 rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "cp852_text.h"
#include "scripted_device.h"

inline std::vector<std::string> ScreenRows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int r = 0; r < kScreenRows; ++r) rows.push_back(Utf8(screen.RowText(r)));
  return rows;
}

// Rows first..last (1-based) of a screen as UTF-8 text.
inline std::vector<std::string> ScreenRows(const Screen& screen, int first, int last) {
  auto rows = ScreenRows(screen);
  return std::vector<std::string>(rows.begin() + first - 1, rows.begin() + last);
}

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { AttachConsole(device_); }
  std::vector<std::string> Shown(int first, int last) const {
    return ScreenRows(ConsoleScreen(), first, last);
  }
  ScriptedDevice device_;
};

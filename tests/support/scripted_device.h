#pragma once
// A console device for tests: keys come from a script, every key wait keeps a
// copy of the screen, and the end of the run throws instead of exiting.

#include <deque>
#include <vector>

#include "console/device.h"

struct RunEnded {
  int Code;
};

class ScriptedDevice : public ConsoleDevice {
 public:
  // Keys returned in order; once they run out every wait gets a blank.
  std::deque<int> Keys;
  // The screen at each key wait, in order.
  std::vector<Screen> Waits;
  std::vector<unsigned> Sleeps;
  // For each key wait: whether it read a line typed at a prompt.
  std::vector<bool> LineWaits;
  bool Break = false;
  Screen Last;

  void Show(const Screen& screen) override { Last = screen; }
  int ReadKey(const Screen& screen) override {
    Show(screen);
    Waits.push_back(screen);
    LineWaits.push_back(reading_line_);
    if (Break) return -1;
    if (Keys.empty()) return ' ';
    int key = Keys.front();
    Keys.pop_front();
    return key;
  }
  void Sleep(const Screen& screen, unsigned milliseconds) override {
    Show(screen);
    Sleeps.push_back(milliseconds);
  }
  bool BreakNoted() override { return Break; }
  void ReadingLine(bool reading) override { reading_line_ = reading; }
  void DiscardTypeAhead() override { Keys.clear(); }
  void Close(const Screen& screen, int code) override {
    Show(screen);
    throw RunEnded{code};
  }

 private:
  bool reading_line_ = false;
};

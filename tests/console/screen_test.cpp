#include "console/screen.h"
#include "console/cp852.h"

#include <gtest/gtest.h>

#include <string>

TEST(Screen, StartsBlankWithTheCursorTopLeft) {
  Screen screen;
  EXPECT_EQ(screen.Row(), 0);
  EXPECT_EQ(screen.Column(), 0);
  EXPECT_EQ(screen.RowBytes(24), std::string(80, ' '));
}

TEST(Screen, CharacterInColumn80WrapsAtOnce) {
  Screen screen;
  screen.Write(std::string(79, 'a'));
  EXPECT_EQ(screen.Row(), 0);
  EXPECT_EQ(screen.Column(), 79);
  screen.Write("b");
  EXPECT_EQ(screen.Row(), 1);
  EXPECT_EQ(screen.Column(), 0);
  // 80 characters and CR LF leave an empty row.
  screen.Write("\r\nc");
  EXPECT_EQ(screen.RowText(1), "");
  EXPECT_EQ(screen.RowText(2), "c");
}

TEST(Screen, CrReturnsToColumnOneAndLfKeepsTheColumn) {
  Screen screen;
  screen.Write("abc\rX\nY");
  EXPECT_EQ(screen.RowText(0), "Xbc");
  EXPECT_EQ(screen.RowText(1), " Y");
}

// Write copies eight bytes at a time while none of them is CR or below (the
// instruction goal of scripts/bench.sh needs it); a line end in the first or a
// later word, at a word's first or last byte, or just past the row's end must
// act as if the bytes went one by one.
TEST(Screen, ALineEndAnywhereStopsTheEightByteCopy) {
  struct Case {
    std::string before;
    std::string text;
    std::string row0;
    std::string row1;
    int row;
    int column;
  };
  const Case cases[] = {
      {"", "abcdefghij\rXY", "XYcdefghij", "", 0, 2},
      {"", "abcdefg\rXY", "XYcdefg", "", 0, 2},
      {"", "\rabcdefgh", "abcdefgh", "", 0, 8},
      {"", "abcdefghijk\nXY", "abcdefghijk", "           XY", 1, 13},
      {"", "abcdefghijklmnop\r\nXY", "abcdefghijklmnop", "XY", 1, 2},
      {std::string(75, 'a'), "bcdef\rXY", std::string(75, 'a') + "bcdef", "XY", 1, 2},
      // Other bytes below CR are characters like any other.
      {"", "abcdefgh\x0bij", "abcdefgh\x0bij", "", 0, 11},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.Write(c.before);
    screen.Write(c.text);
    EXPECT_EQ(screen.RowText(0), c.row0) << c.text;
    EXPECT_EQ(screen.RowText(1), c.row1) << c.text;
    EXPECT_EQ(screen.Row(), c.row) << c.text;
    EXPECT_EQ(screen.Column(), c.column) << c.text;
  }
}

TEST(Screen, LineFeedOnTheBottomRowScrollsEverythingUp) {
  Screen screen;
  for (int row = 1; row <= 25; ++row) screen.Write("row" + std::to_string(row) + "\r\n");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.RowText(0), "row2");
  EXPECT_EQ(screen.RowText(23), "row25");
  EXPECT_EQ(screen.RowText(24), "");
  EXPECT_EQ(screen.Scrolls(), 1u);
}

TEST(Screen, WrapOnTheBottomRowScrollsToo) {
  Screen screen;
  screen.Write(std::string(24, '\n'));
  screen.Write(std::string(80, 'z') + "!");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.RowText(23), std::string(80, 'z'));
  EXPECT_EQ(screen.RowText(24), "!");
}

TEST(Screen, ClearBlanksAndHomes) {
  Screen screen;
  screen.Write("text\r\nmore");
  screen.Clear();
  EXPECT_EQ(screen.RowText(0), "");
  EXPECT_EQ(screen.Row(), 0);
  EXPECT_EQ(screen.Column(), 0);
  EXPECT_EQ(screen.Clears(), 1u);
}

TEST(Screen, HighBytesAreStoredAsThey) {
  Screen screen;
  screen.Write(Cp852Text<"László">);
  EXPECT_EQ(screen.RowText(0), "L\xA0szl\xA2");
}

#include "console/renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/charset.h"
#include "console/cp852.h"
#include "console/screen.h"

namespace {

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A real terminal emulator reading the frames, with autowrap off as the device
// sets it.
class Emulator {
 public:
  Emulator(int rows, int columns)
      : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_reset(screen_, 1);
    Feed("\x1b[?7l");
  }
  ~Emulator() { vterm_free(vterm_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

  // Columns [from, to) of row `row` (0-based) as UTF-8, trailing blanks removed.
  std::string Text(int row, int from = 0, int to = -1) const {
    std::string text;
    for (int column = from; column < (to < 0 ? columns_ : to); ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      text += cell.chars[0] == 0 ? std::string(" ") : EncodeUtf8(cell.chars[0]);
    }
    return TrimRight(text);
  }

  VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position;
  }

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  VTerm* vterm_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
};

// What a terminal of rows x columns must show of `screen`, row by row: the
// window that holds the cursor.
struct Expected {
  std::vector<std::string> rows;
  int cursor_row;
  int cursor_column;
};

Expected ExpectedView(const Screen& screen, const TerminalCharset& charset, int rows, int columns) {
  const int top = screen.Row() < rows ? 0 : screen.Row() - rows + 1;
  Expected expected{{}, screen.Row() - top, std::min(screen.Column(), columns - 1)};
  for (int row = 0; row < rows; ++row) {
    std::string text;
    if (top + row < kScreenRows) {
      for (int column = 0; column < std::min(columns, kScreenColumns); ++column) {
        text += charset.Output[screen.Cell(top + row, column)];
      }
    }
    expected.rows.push_back(TrimRight(text));
  }
  return expected;
}

std::string Dump(const Emulator& emulator) {
  std::string dump;
  for (int row = 0; row < emulator.Rows(); ++row) dump += "|" + emulator.Text(row) + "\n";
  return dump;
}

void ExpectShows(const Emulator& emulator, const Screen& screen, const TerminalCharset& charset) {
  Expected expected = ExpectedView(screen, charset, emulator.Rows(), emulator.Columns());
  for (int row = 0; row < emulator.Rows(); ++row) {
    ASSERT_EQ(emulator.Text(row), expected.rows[row]) << "terminal row " << row + 1 << "\n"
                                                      << Dump(emulator);
  }
  EXPECT_EQ(emulator.Cursor().row, expected.cursor_row);
  EXPECT_EQ(emulator.Cursor().col, expected.cursor_column);
}

void ExpectCursorVisibleAtEnd(const std::string& frame) {
  const auto hidden = frame.rfind("\x1b[?25l");
  if (hidden == std::string::npos) return;
  EXPECT_NE(frame.find("\x1b[?25h", hidden), std::string::npos) << "cursor left hidden";
}

// Row 0 of a screen that has seen neither a clear nor a scroll.
Screen Line(std::string_view text) {
  Screen screen;
  screen.Write(text);
  return screen;
}

std::string Frame(Renderer& renderer, const Screen& screen, int rows = 25, int columns = 80) {
  std::string frame;
  renderer.Render(screen, rows, columns, frame);
  return frame;
}

class RendererTest : public ::testing::Test {
 protected:
  TerminalCharset charset_ = Utf8Charset();
  Renderer renderer_{charset_};
};

TEST_F(RendererTest, FirstFrameClearsAndPaints) {
  Screen screen = Line("Hello");
  EXPECT_EQ(Frame(renderer_, screen), "\x1b[H\x1b[2JHello");
}

TEST(Renderer, ACharacterLongerThanAGlyphGoesOutAsAQuestionMark) {
  TerminalCharset charset = Utf8Charset();
  charset.Output[0xA0] = "\x1b$B\x24\x22\x1b(B";  // a stateful charset's shifts around it
  Renderer renderer(charset);
  EXPECT_EQ(Frame(renderer, Line(Cp852Text<"László">)), "\x1b[H\x1b[2JL?szl\u00F3");
}

TEST_F(RendererTest, UnchangedScreenSendsNothing) {
  Screen screen = Line("Hello");
  Frame(renderer_, screen);
  EXPECT_EQ(Frame(renderer_, screen), "");
}

TEST_F(RendererTest, TextWrittenAtTheCursorIsSentAfterOneMove) {
  Screen screen = Line("Hello");
  Frame(renderer_, screen);
  screen.Write(Cp852Text<" wárld\r\n">);
  // The blank was blank already: CSI C steps over it.
  EXPECT_EQ(Frame(renderer_, screen), "\x1b[Cw\u00E1rld\r\n");
}

TEST_F(RendererTest, OnlyChangedCellsAreSentWithTheShortestMoves) {
  struct Case {
    std::string_view before;
    std::string_view after;
    std::string_view frame;
  };
  const Case cases[] = {
      // Back along the row: an absolute move; forward past five letters, CSI 5 C.
      {"abcdefgh", "aXcdefgY", "\x1b[1;2HX\x1b[5CY"},
      // One unchanged letter between two changed ones goes out again.
      {"abcd", "aXcY", "\x1b[1;2HXcY"},
      // Another row: an absolute move there, CR LF back to the cursor.
      {"line1\r\nline2\r\n", "line1\r\nlineX\r\n", "\x1b[2;5HX\r\n"},
      // The cursor goes back to the screen's cursor along the row.
      {"abcdefghij", "abcdefgXij", "\x1b[1;8HX\x1b[2C"},
      // The next row: CR LF, then the unchanged blank before the change.
      {"abc", "abc\r\n X", "\r\n X"},
      // Three columns forward: CSI 3 C is four bytes, CSI 1;4H six.
      {"abc\r", "abc", "\x1b[3C"},
      {"abc\r", "abc\r", ""},
      {"abc", "abc\r", "\x1b[H"},
  };
  for (const Case& c : cases) {
    Renderer renderer(charset_);
    Frame(renderer, Line(c.before));
    EXPECT_EQ(Frame(renderer, Line(c.after)), c.frame) << c.before << " -> " << c.after;
  }
}

TEST_F(RendererTest, ClearIsSentAsATerminalClear) {
  Screen screen = Line("Hello\r\nworld");
  Frame(renderer_, screen);
  screen.Clear();
  screen.Write("Hi");
  EXPECT_EQ(Frame(renderer_, screen), "\x1b[H\x1b[2JHi");
}

TEST_F(RendererTest, InvalidateRepaintsAfterTheTerminalWasDisturbed) {
  Emulator emulator(25, 80);
  Screen screen;
  for (int line = 1; line <= 12; ++line) screen.Write("line " + std::to_string(line) + "\r\n");
  emulator.Feed(Frame(renderer_, screen));
  emulator.Feed("\x1b[3;1Hshell output\r\n$ fg\r\n");
  renderer_.Invalidate();
  std::string frame = Frame(renderer_, screen);
  EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u);
  emulator.Feed(frame);
  ExpectShows(emulator, screen, charset_);
  ExpectCursorVisibleAtEnd(frame);
}

TEST_F(RendererTest, ScrollIsSentAsLineFeedsOnTheBottomRow) {
  struct Case {
    int rows;
    std::string_view frame;
  };
  // Below the screen the terminal is blank, so its whole height may scroll.
  const Case cases[] = {{25, "\x1b[25H\nnew"}, {30, "\x1b[30H\n\x1b[25Hnew"}};
  for (const Case& c : cases) {
    Renderer renderer(charset_);
    Screen screen;
    for (int line = 1; line <= 24; ++line) screen.Write("line " + std::to_string(line) + "\r\n");
    screen.Write("last");
    Frame(renderer, screen, c.rows);
    screen.Write("\r\nnew");
    EXPECT_EQ(Frame(renderer, screen, c.rows), c.frame) << c.rows << " rows";
  }
}

TEST_F(RendererTest, SmallTerminalShowsTheWindowHoldingTheCursor) {
  struct Case {
    int lines;  // "line 1" to "line N", CR LF between them
    std::string_view end;
    std::string_view first_row;
    std::string_view last_row;
  };
  // A terminal of ten rows.
  const Case cases[] = {
      {10, "", "line 1", "line 10"},   // the cursor on row 10: rows 1 to 10
      {10, "\r\n", "line 2", ""},      // on row 11: rows 2 to 11
      {16, "", "line 7", "line 16"},   // on row 16: rows 7 to 16
      {31, "", "line 22", "line 31"},  // scrolled, on row 25: rows 16 to 25
  };
  for (const Case& c : cases) {
    Renderer renderer(charset_);
    Emulator emulator(10, 80);
    Screen screen;
    for (int line = 1; line <= c.lines; ++line) {
      screen.Write((line > 1 ? "\r\nline " : "line ") + std::to_string(line));
      emulator.Feed(Frame(renderer, screen, 10, 80));
    }
    screen.Write(c.end);
    emulator.Feed(Frame(renderer, screen, 10, 80));
    EXPECT_EQ(emulator.Text(0), c.first_row) << c.lines << " lines\n" << Dump(emulator);
    EXPECT_EQ(emulator.Text(9), c.last_row) << c.lines << " lines\n" << Dump(emulator);
    ExpectShows(emulator, screen, charset_);
  }
}

// Every frame of a run, fed to an emulator of the terminal's size, leaves it
// showing the screen; one wider than the renderer was told stays blank to the
// right of column C, so nothing was written past it.
struct Size {
  int rows;
  int columns;
};

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.rows << "x" << size.columns;
}

class RendererSizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(RendererSizeTest, EmulatorShowsTheScreenAfterEveryFrame) {
  const Size size = GetParam();
  const TerminalCharset charset = Utf8Charset();
  Renderer renderer(charset);
  Emulator emulator(size.rows, size.columns);
  Emulator wider(size.rows, size.columns + 9);
  Screen screen;

  std::string text;
  for (int column = 0; column < kScreenColumns; ++column) {
    text += Cp852Text<"áé─ô abc">[column % 8];
  }
  const std::vector<std::function<void()>> steps = {
      [&] { screen.Write(Cp852Text<"Elsó sor: Árvíztűrő tükörfúrógép">); },
      [&] { screen.Write("\r\n\r\n   centred title\r\n"); },
      [&] { screen.Write(text); },  // exactly 80: the cursor goes to the next row
      [&] { screen.Write(text.substr(0, 50)); },
      [&] { screen.Write("\rover"); },
      [&] {
        for (int line = 0; line < 30; ++line) screen.Write("row " + std::to_string(line) + "\r\n");
      },
      [&] { screen.Write(text + text.substr(10, 40) + "\r\n"); },
      [&] { screen.Write("\r\n\r\n\r\nthree blank rows"); },
      [&] {
        for (int line = 0; line < 40; ++line) screen.Write(text.substr(static_cast<size_t>(line)));
      },
      [&] { renderer.Invalidate(); },
      [&] {
        screen.Clear();
        screen.Write("after a clear");
      },
      [&] {
        for (int line = 0; line < 3; ++line) screen.Write(text.substr(0, 79) + "\r\n");
      },
  };
  for (std::size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    steps[step]();
    std::string frame = Frame(renderer, screen, size.rows, size.columns);
    emulator.Feed(frame);
    wider.Feed(frame);
    ExpectShows(emulator, screen, charset);
    ExpectCursorVisibleAtEnd(frame);
    for (int row = 0; row < size.rows; ++row) {
      ASSERT_EQ(wider.Text(row, size.columns), "") << "past column C on row " << row + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RendererSizeTest,
                         ::testing::Values(Size{25, 80}, Size{30, 100}, Size{10, 80}, Size{25, 40},
                                           Size{7, 30}, Size{1, 1}),
                         [](const ::testing::TestParamInfo<Size>& param_info) {
                           return std::to_string(param_info.param.rows) + "x" +
                                  std::to_string(param_info.param.columns);
                         });

TEST_F(RendererTest, ResizeRepaintsForTheNewSize) {
  Emulator emulator(25, 80);
  Screen screen;
  for (int line = 1; line <= 20; ++line) screen.Write("line " + std::to_string(line) + "\r\n");
  emulator.Feed(Frame(renderer_, screen));
  Emulator smaller(12, 50);
  renderer_.Invalidate();
  smaller.Feed(Frame(renderer_, screen, 12, 50));
  ExpectShows(smaller, screen, charset_);
  EXPECT_EQ(smaller.Text(0), "line 10");
}

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int time = 0; time < times; ++time) repeated += text;
  return repeated;
}

// Rows of a frame: the first row's cells, then CR LF and the next row's.
std::string Rows(const std::string& row, int rows, const std::string& last_row) {
  return Repeat(row + "\r\n", rows - 1) + last_row;
}

TEST_F(RendererTest, FramesFitTheReservedBufferWithoutAllocating) {
  std::string frame;
  frame.reserve(renderer_.MaxFrameBytes());
  const std::size_t capacity = frame.capacity();
  // Three-byte characters in every cell but the last, then every other cell
  // changed: the unchanged character between two changed ones goes out again.
  const std::string line = "\u2500";   // CP852 0xC4
  const std::string shade = "\u2591";  // CP852 0xB0
  Screen full;
  for (int cell = 0; cell < kScreenRows * kScreenColumns - 1; ++cell) full.Put(0xC4);
  Screen alternate;
  for (int cell = 0; cell < kScreenRows * kScreenColumns - 1; ++cell) {
    alternate.Put(cell % 2 ? 0xC4 : 0xB0);
  }
  const std::string shaded_row = Repeat(shade + line, 39) + shade;
  const std::pair<const Screen*, std::string> frames[] = {
      {&full, "\x1b[H\x1b[2J" + Rows(Repeat(line, 80), 25, Repeat(line, 79))},
      {&alternate, "\x1b[H" + Rows(shaded_row, 25, shaded_row)},
      {&full, "\x1b[H" + Rows(Repeat(line, 79), 25, Repeat(line, 79))},
  };
  for (const auto& [screen, rows] : frames) {
    frame.clear();
    renderer_.Render(*screen, 25, 80, frame);
    EXPECT_EQ(frame, "\x1b[?25l" + rows + "\x1b[?25h");
  }
  EXPECT_EQ(frame.capacity(), capacity);
}

TEST_F(RendererTest, AChangeIsFoundInEveryColumn) {
  for (int column = 0; column < kScreenColumns; ++column) {
    SCOPED_TRACE("column " + std::to_string(column + 1));
    // A character in the last column sends the cursor to the next row.
    const std::string wrap = column == kScreenColumns - 1 ? "\r\n" : "";
    // One changed cell, reached along the row.
    Renderer one(charset_);
    Frame(one, Line(""));
    const std::string move = column == 0   ? ""
                             : column == 1 ? "\x1b[C"
                                           : "\x1b[" + std::to_string(column) + "C";
    EXPECT_EQ(Frame(one, Line(std::string(column, ' ') + "X")), move + "X" + wrap);
    // Changed cells from the first column up to this one.
    Renderer run(charset_);
    Frame(run, Line(""));
    const std::string cells(column + 1, 'X');
    EXPECT_EQ(Frame(run, Line(cells)), cells + wrap);
  }
}

TEST_F(RendererTest, CursorIsHiddenOnlyInFramesThatJumpAbout) {
  Screen screen;
  for (int line = 1; line <= 10; ++line) screen.Write("line " + std::to_string(line) + "\r\n");
  std::string repaint = Frame(renderer_, screen);
  EXPECT_EQ(repaint.rfind("\x1b[?25l", 0), 0u);
  EXPECT_EQ(repaint.substr(repaint.size() - 6), "\x1b[?25h");
  screen.Write("more");
  EXPECT_EQ(Frame(renderer_, screen).find("\x1b[?25"), std::string::npos);
}

}  // namespace

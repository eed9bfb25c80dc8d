#pragma once
// Knows what the terminal shows and produces the bytes that bring it to a new
// Screen. It does no input or output: it only appends to a caller's buffer.
//
// The 80x25 screen stands at the top left of the terminal and the rest of the
// terminal stays blank. A terminal of fewer rows or columns shows the window of
// the screen that holds the cursor: rows 1 to R while the cursor is on row R or
// above, else the R rows ending on the cursor's row; columns 1 to C. Nothing is
// ever written past row R or column C.
//
// The bytes expect autowrap off (so the last column can be written), the scroll
// region and attributes as a reset leaves them, and work with or without the
// tty's output processing. Each frame leaves the cursor visible at the screen's
// cursor, clamped into the window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/screen.h"

// Every frame ends with the cursor visible; so does the terminal's restore.
constexpr std::string_view kShowCursor = "\x1b[?25h";

class Renderer {
 public:
  explicit Renderer(const TerminalCharset& charset);

  // No frame is longer: a buffer reserved this large once lets Render run
  // without allocating.
  std::size_t MaxFrameBytes() const;

  // The next frame clears the terminal and paints everything: for a resize, a
  // resume, or whenever what the terminal shows is unknown.
  void Invalidate() { valid_ = false; }

  // Appends the bytes that make a terminal of `rows` x `columns` show `screen`.
  // Only cells that changed are sent; a Clear since the last frame is sent as
  // a terminal clear, and rows moved up by scrolling as terminal line feeds.
  void Render(const Screen& screen, int rows, int columns, std::string& out);

  // Where the last frame left the terminal cursor (1-based terminal row and
  // column).
  int CursorRow() const { return cursor_row_ + 1; }
  int CursorColumn() const { return cursor_column_ + 1; }

 private:
  static constexpr int kUnknown = -1;

  void ScrollUp(int lines, int rows, std::string& out);
  void DiffRow(const Screen& screen, int screen_row, int terminal_row, int window_columns,
               int columns, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  // What re-sending the shown cells from..to costs, counted up to `limit`.
  int GapCost(int row, int from_column, int to_column, int limit) const;
  void AppendGap(int row, int from_column, int to_column, std::string& out) const;
  // Just past the run of cells to send that starts at the changed cell
  // `column`: its last changed cell.
  int RunEnd(const uint8_t* wanted, const uint8_t* shown, int column, int window_columns) const;

  // The bytes sent for each CP852 byte, held flat for copying eight bytes at
  // a time.
  struct Glyph {
    char Bytes[7] = {};
    uint8_t Length = 0;
  };
  std::array<Glyph, 256> glyphs_;
  std::size_t widest_output_ = 1;

  // What the terminal shows in the window, by terminal row.
  std::array<std::array<uint8_t, kScreenColumns>, kScreenRows> shown_{};
  bool valid_ = false;
  int rows_ = 0;
  int columns_ = 0;
  uint32_t clears_ = 0;
  uint32_t scrolls_ = 0;
  // The screen row shown on the terminal's first row.
  int top_ = 0;
  // 0-based terminal position; the column is unknown after a write in the
  // last column, where terminals differ.
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  int jumps_ = 0;
};

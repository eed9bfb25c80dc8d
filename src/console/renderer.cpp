#include "console/renderer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// CSI H first: some terminals clear only from the cursor down on CSI 2J.
constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
// A frame that jumps the cursor about this often hides it meanwhile; a frame
// that only appends text near the cursor would pay 12 bytes for nothing.
constexpr int kHideFromJumps = 4;
// Re-sending this many bytes of unchanged cells is cheaper than any move
// along the row (CSI C is three bytes, CSI n C four).
constexpr int kCheapGap = 3;
// CSI 25;80H inside the screen, CSI 65535H to a terminal's bottom row: the
// longest cursor moves sent.
constexpr std::size_t kLongestMove = 8;

void AppendNumber(std::string& out, int value) {
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

int NumberLength(int value) {
  int length = 1;
  for (; value >= 10; value /= 10) ++length;
  return length;
}

// CSI n C; n = 1 is the default and left out.
int ForwardMoveLength(int distance) {
  return distance == 1 ? 3 : 3 + NumberLength(distance);
}

void AppendForwardMove(std::string& out, int distance) {
  out += "\x1b[";
  if (distance != 1) AppendNumber(out, distance);
  out += 'C';
}

// CSI row;column H with 1 as the default of each part left out.
int AbsoluteMoveLength(int row, int column) {
  if (column == 0) return row == 0 ? 3 : 3 + NumberLength(row + 1);
  return 4 + NumberLength(row + 1) + NumberLength(column + 1);
}

void AppendAbsoluteMove(std::string& out, int row, int column) {
  out += "\x1b[";
  if (row > 0 || column > 0) AppendNumber(out, row + 1);
  if (column > 0) {
    out += ';';
    AppendNumber(out, column + 1);
  }
  out += 'H';
}

}  // namespace

Renderer::Renderer(const TerminalCharset& charset) {
  for (int byte = 0; byte < 256; ++byte) {
    // A character that needs more than a glyph holds (a stateful charset's
    // shifts around it) is sent as '?' rather than cut.
    std::string_view bytes = charset.Output[byte];
    if (bytes.size() > sizeof(Glyph::Bytes)) bytes = "?";
    Glyph& glyph = glyphs_[byte];
    glyph.Length = static_cast<uint8_t>(bytes.size());
    std::memcpy(glyph.Bytes, bytes.data(), glyph.Length);
    widest_output_ = std::max<std::size_t>(widest_output_, glyph.Length);
  }
}

std::size_t Renderer::MaxFrameBytes() const {
  // At worst every cell is reached by a move of its own.
  constexpr std::size_t kCells = std::size_t{kScreenRows} * kScreenColumns;
  return kHideCursor.size() + kClear.size() + kLongestMove + kScreenRows +
         kCells * (kLongestMove + widest_output_) + kLongestMove + kShowCursor.size();
}

void Renderer::Render(const Screen& screen, int rows, int columns, std::string& out) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  const int window_rows = std::min(rows, kScreenRows);
  const int window_columns = std::min(columns, kScreenColumns);
  const int top = screen.WindowTop(window_rows);
  const std::size_t start = out.size();
  jumps_ = 0;

  bool repaint = !valid_ || rows != rows_ || columns != columns_ || screen.Clears() != clears_;
  if (!repaint) {
    // Rows the window's content moved up: the screen's scrolls plus the
    // window following the cursor down a small terminal.
    const int64_t shift = int64_t{static_cast<uint32_t>(screen.Scrolls() - scrolls_)} + top - top_;
    if (shift < 0 || shift >= window_rows) {
      repaint = true;
    } else if (shift > 0) {
      ScrollUp(static_cast<int>(shift), rows, out);
    }
  }
  if (repaint) {
    out += kClear;
    for (auto& row : shown_) row.fill(' ');
    cursor_row_ = 0;
    cursor_column_ = 0;
  }
  valid_ = true;
  rows_ = rows;
  columns_ = columns;
  clears_ = screen.Clears();
  scrolls_ = screen.Scrolls();
  top_ = top;

  for (int row = 0; row < window_rows; ++row) {
    DiffRow(screen, top + row, row, window_columns, columns, out);
  }
  MoveTo(screen.Row() - top, std::min(screen.Column(), window_columns - 1), out);

  if (jumps_ >= kHideFromJumps) {
    out.insert(start, kHideCursor);
    out += kShowCursor;
  }
}

// Line feeds on the terminal's bottom row move everything up; the rows below
// the window are blank, so the terminal's whole height may scroll.
void Renderer::ScrollUp(int lines, int rows, std::string& out) {
  MoveTo(rows - 1, 0, out);
  out.append(static_cast<std::size_t>(lines), '\n');
  const int window_rows = std::min(rows, kScreenRows);
  for (int row = 0; row < window_rows; ++row) {
    if (row + lines < window_rows) {
      shown_[row] = shown_[row + lines];
    } else {
      shown_[row].fill(' ');
    }
  }
}

// Changed cells go out in runs: one move to the start of each, then its
// characters in one append. Unchanged cells that cost at most three bytes to
// send again join a run when a changed cell follows them: no cursor move is
// that cheap.
void Renderer::DiffRow(const Screen& screen, int screen_row, int terminal_row, int window_columns,
                       int columns, std::string& out) {
  uint8_t* shown = shown_[terminal_row].data();
  const uint8_t* wanted = screen.RowData(screen_row);
  if (std::memcmp(wanted, shown, static_cast<std::size_t>(window_columns)) == 0) return;
  char run[kScreenColumns * sizeof(Glyph) + sizeof(Glyph)];
  int column = 0;
  for (;;) {
    while (column + 8 <= window_columns && std::memcmp(wanted + column, shown + column, 8) == 0) {
      column += 8;
    }
    while (column < window_columns && wanted[column] == shown[column]) ++column;
    if (column == window_columns) return;

    MoveTo(terminal_row, column, out);
    const int start = column;
    char* end = run;
    int run_end = column;  // just past the last changed cell taken
    char* bytes_end = end;
    int unchanged_cost = 0;
    for (; column < window_columns; ++column) {
      const Glyph& glyph = glyphs_[wanted[column]];
      if (wanted[column] == shown[column]) {
        unchanged_cost += glyph.Length;
        if (unchanged_cost > kCheapGap) break;
      } else {
        unchanged_cost = 0;
      }
      std::memcpy(end, &glyph, sizeof glyph);
      end += glyph.Length;
      if (unchanged_cost == 0) {
        run_end = column + 1;
        bytes_end = end;
      }
    }
    out.append(run, static_cast<std::size_t>(bytes_end - run));
    std::memcpy(shown + start, wanted + start, static_cast<std::size_t>(run_end - start));
    column = run_end;
    cursor_column_ = column < columns ? column : kUnknown;
  }
}

int Renderer::GapCost(int row, int from_column, int to_column, int limit) const {
  if (from_column >= to_column) return 0;
  // Below the window nothing is shown to re-send.
  if (row >= kScreenRows) return 1000;
  int cost = 0;
  for (int column = from_column; column < to_column && cost < limit; ++column) {
    cost += glyphs_[shown_[row][column]].Length;
  }
  return cost;
}

void Renderer::AppendGap(int row, int from_column, int to_column, std::string& out) const {
  for (int column = from_column; column < to_column; ++column) {
    const Glyph& glyph = glyphs_[shown_[row][column]];
    out.append(glyph.Bytes, glyph.Length);
  }
}

// The cheaper of an absolute move and, where it applies, one of the two moves
// the bytes-sent goal needs (scripts/bench.sh; each was measured on the
// standard run): CR LF to the start of the next row, then the unchanged
// characters up to the column, which ends most trace lines' output (without
// it the run sends about 2,900 bytes more), and CSI n C along the row past
// unchanged cells (about 300 bytes). A move back, CR alone, LF alone or
// re-sending cells along the row never paid in the run, so none is made.
void Renderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  const int absolute = AbsoluteMoveLength(row, column);
  if (row == cursor_row_ && cursor_column_ != kUnknown && cursor_column_ < column &&
      ForwardMoveLength(column - cursor_column_) < absolute) {
    AppendForwardMove(out, column - cursor_column_);
  } else if (row == cursor_row_ + 1 && 2 + GapCost(row, 0, column, absolute - 2) < absolute) {
    out += "\r\n";
    AppendGap(row, 0, column, out);
  } else {
    AppendAbsoluteMove(out, row, column);
  }
  ++jumps_;
  cursor_row_ = row;
  cursor_column_ = column;
}

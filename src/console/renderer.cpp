#include "console/renderer.h"

#include <algorithm>
#include <bit>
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

// Cells are compared eight at a time, as words: `Differences` has a zero byte
// for each cell that is the same in both.
uint64_t Differences(const uint8_t* wanted, const uint8_t* shown) {
  uint64_t wanted_word;
  uint64_t shown_word;
  std::memcpy(&wanted_word, wanted, sizeof wanted_word);
  std::memcpy(&shown_word, shown, sizeof shown_word);
  return wanted_word ^ shown_word;
}

// The top bit of each zero byte of `word`, and no other bit.
uint64_t ZeroBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// How many bytes of a word, in memory order, come before its first byte
// with a bit set: 8 for none.
int BytesBefore(uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(word) / 8;
  } else {
    return std::countl_zero(word) / 8;
  }
}

constexpr bool kChanged = true;
constexpr bool kUnchanged = false;

// The first column from `column` on whose cell is changed (or unchanged, as
// `wanted_kind` says), or `to` if there is none before it.
int FirstCell(const uint8_t* wanted, const uint8_t* shown, int column, int to, bool wanted_kind) {
  for (; column + 8 <= to; column += 8) {
    const uint64_t differences = Differences(wanted + column, shown + column);
    const uint64_t found = wanted_kind == kChanged ? differences : ZeroBytes(differences);
    if (found != 0) return column + BytesBefore(found);
  }
  while (column < to && (wanted[column] != shown[column]) != wanted_kind) ++column;
  return column;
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
// that cheap. The run's end is found first, comparing eight cells at a time,
// and then its cells are sent: fewer instructions than one loop doing both.
void Renderer::DiffRow(const Screen& screen, int screen_row, int terminal_row, int window_columns,
                       int columns, std::string& out) {
  uint8_t* shown = shown_[terminal_row].data();
  const uint8_t* wanted = screen.RowData(screen_row);
  if (std::memcmp(wanted, shown, static_cast<std::size_t>(window_columns)) == 0) return;
  char run[kScreenColumns * sizeof(Glyph) + sizeof(Glyph)];
  int column = 0;
  for (;;) {
    column = FirstCell(wanted, shown, column, window_columns, kChanged);
    if (column == window_columns) return;

    const int start = column;
    column = RunEnd(wanted, shown, start, window_columns);
    MoveTo(terminal_row, start, out);
    char* end = run;
    for (int cell = start; cell < column; ++cell) {
      const Glyph& glyph = glyphs_[wanted[cell]];
      std::memcpy(end, &glyph, sizeof glyph);
      end += glyph.Length;
    }
    out.append(run, static_cast<std::size_t>(end - run));
    std::memcpy(shown + start, wanted + start, static_cast<std::size_t>(column - start));
    cursor_column_ = column < columns ? column : kUnknown;
  }
}

int Renderer::RunEnd(const uint8_t* wanted, const uint8_t* shown, int column,
                     int window_columns) const {
  for (;;) {
    column = FirstCell(wanted, shown, column, window_columns, kUnchanged);
    // The unchanged cells that follow join the run if they are cheap and a
    // changed cell comes after them.
    int next = column;
    int unchanged_cost = 0;
    while (next < window_columns && wanted[next] == shown[next]) {
      unchanged_cost += glyphs_[wanted[next]].Length;
      if (unchanged_cost > kCheapGap) return column;
      ++next;
    }
    if (next == window_columns) return column;
    column = next;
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
// the bytes-sent goal needs (each was measured on the standard run with
// scripts/bench.sh): CR LF to the start of the next row, then the unchanged
// characters up to the column, which ends most trace lines' output, and
// CSI n C along the row past unchanged cells. A move back, CR alone, LF alone
// or re-sending cells along the row never paid in the run, so none is made.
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

#pragma once
// The 80x25 text screen as a plain value: CP852 bytes, a cursor and the write
// rules of the console. It knows nothing of terminals.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

class Screen {
 public:
  Screen();

  // Blanks every cell and puts the cursor at the top left.
  void Clear();
  // Writes bytes by the console rules: CR goes to column 1, LF moves down one
  // row (scrolling on the bottom row), any other byte is a CP852 character
  // that moves the cursor right, and a character in column 80 sends the
  // cursor at once to column 1 of the next row.
  void Write(std::string_view bytes);
  void Put(uint8_t byte);

  // 0-based cursor position; the row the next character goes to.
  int Row() const { return row_; }
  int Column() const { return column_; }
  // The first row a display of `rows` rows (at most 25) shows: the screen's
  // top while the cursor is among its first `rows` rows, else the window of
  // `rows` rows ending on the cursor's row.
  int WindowTop(int rows) const { return row_ < rows ? 0 : row_ - rows + 1; }
  uint8_t Cell(int row, int column) const { return cells_[row][column]; }
  const uint8_t* RowData(int row) const { return cells_[row].data(); }
  // Row r (0-based) as its 80 CP852 bytes.
  std::string RowBytes(int row) const;
  // The same with trailing blanks removed.
  std::string RowText(int row) const;

  // Bumped by every Clear and every scroll, so a renderer can tell that the
  // whole screen moved rather than diffing it cell by cell.
  uint32_t Clears() const { return clears_; }
  uint32_t Scrolls() const { return scrolls_; }

  bool operator==(const Screen&) const = default;

 private:
  void LineFeed();

  std::array<std::array<uint8_t, kScreenColumns>, kScreenRows> cells_;
  int row_ = 0;
  int column_ = 0;
  uint32_t clears_ = 0;
  uint32_t scrolls_ = 0;
};

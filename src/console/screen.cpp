#include "console/screen.h"

#include <algorithm>

Screen::Screen() {
  for (auto& row : cells_) row.fill(' ');
}

void Screen::Clear() {
  for (auto& row : cells_) row.fill(' ');
  row_ = 0;
  column_ = 0;
  ++clears_;
}

void Screen::LineFeed() {
  if (row_ + 1 < kScreenRows) {
    ++row_;
    return;
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
  ++scrolls_;
}

void Screen::Put(uint8_t byte) {
  switch (byte) {
    case '\r':
      column_ = 0;
      return;
    case '\n':
      LineFeed();
      return;
    default:
      cells_[row_][column_] = byte;
      if (++column_ == kScreenColumns) {
        column_ = 0;
        LineFeed();
      }
  }
}

void Screen::Write(std::string_view bytes) {
  for (char c : bytes) Put(static_cast<uint8_t>(c));
}

std::string Screen::RowBytes(int row) const {
  return std::string(cells_[row].begin(), cells_[row].end());
}

std::string Screen::RowText(int row) const {
  std::string text = RowBytes(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

#include "console/screen.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether any of the eight bytes at `bytes` is 0x0D (CR) or below: the
// classic test for a byte less than n in a word, with n = 0x0E.
bool HasByteUpToCr(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  constexpr uint64_t kOnes = 0x0101010101010101u;
  return ((word - kOnes * 0x0E) & ~word & (kOnes * 0x80)) != 0;
}

}  // namespace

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
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next < end) {
    // Characters go straight into the row, eight at a time, up to the end of
    // the row or a byte up to CR (LF and CR among them), which Put takes. The
    // instruction goal needs this: byte by byte through Put the standard run
    // goes over it (scripts/bench.sh shows the figures).
    uint8_t* row = cells_[row_].data();
    int column = column_;
    const char* row_end = next + std::min<std::ptrdiff_t>(end - next, kScreenColumns - column);
    while (row_end - next >= 8 && !HasByteUpToCr(next)) {
      std::memcpy(row + column, next, 8);
      column += 8;
      next += 8;
    }
    while (next<row_end&& static_cast<uint8_t>(*next)> '\r') {
      row[column++] = static_cast<uint8_t>(*next++);
    }
    column_ = column;
    if (column_ == kScreenColumns) {
      column_ = 0;
      LineFeed();
    } else if (next < end) {
      Put(static_cast<uint8_t>(*next++));
    }
  }
}

std::string Screen::RowBytes(int row) const {
  return std::string(cells_[row].begin(), cells_[row].end());
}

std::string Screen::RowText(int row) const {
  std::string text = RowBytes(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Writes, puts and clears on the screen, compared after every operation with
// a small model of the console's write rules kept here, apart from the
// screen's own code.
//
// Input: a stream of operations, each one byte whose low two bits pick it:
//   0  Write the next n input bytes, n = next byte + 256 * ((byte >> 2) & 3)
//   1  Put the next input byte
//   2  Clear
//   3  Write the next input byte repeated 41 * (byte >> 2) + 1 times

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "fuzz_input.h"

namespace {

struct ModelScreen {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  ModelScreen() {
    for (auto& cells_row : cells) cells_row.fill(' ');
  }

  void Clear() {
    for (auto& cells_row : cells) cells_row.fill(' ');
    row = 0;
    column = 0;
    ++clears;
  }

  void Put(uint8_t byte) {
    if (byte == '\r') {
      column = 0;
    } else if (byte == '\n') {
      LineFeed();
    } else {
      cells[row][column] = byte;
      if (++column == kColumns) {
        column = 0;
        LineFeed();
      }
    }
  }

  void LineFeed() {
    if (row < kRows - 1) {
      ++row;
      return;
    }
    for (int r = 0; r + 1 < kRows; ++r) cells[r] = cells[r + 1];
    cells[kRows - 1].fill(' ');
    ++scrolls;
  }

  std::array<std::array<uint8_t, kColumns>, kRows> cells;
  int row = 0;
  int column = 0;
  uint32_t clears = 0;
  uint32_t scrolls = 0;
};

// After every operation: the cursor, the counters and every cell.
void CheckSame(const Screen& screen, const ModelScreen& model) {
  FUZZ_CHECK(screen.Row() >= 0 && screen.Row() < kScreenRows);
  FUZZ_CHECK(screen.Column() >= 0 && screen.Column() < kScreenColumns);
  FUZZ_CHECK(screen.Row() == model.row);
  FUZZ_CHECK(screen.Column() == model.column);
  FUZZ_CHECK(screen.Clears() == model.clears);
  FUZZ_CHECK(screen.Scrolls() == model.scrolls);
  bool same = true;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      same &= screen.Cell(row, column) == model.cells[row][column];
    }
  }
  FUZZ_CHECK(same);
}

bool AllBlank(const Screen& screen) {
  bool blank = true;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column)
      blank &= screen.Cell(row, column) == ' ';
  }
  return blank;
}

// At the end: each row's bytes and text.
void CheckRows(const Screen& screen, const ModelScreen& model) {
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string bytes = screen.RowBytes(row);
    FUZZ_CHECK(bytes.size() == kScreenColumns);
    FUZZ_CHECK(std::memcmp(bytes.data(), model.cells[row].data(), kScreenColumns) == 0);
    const std::string text = screen.RowText(row);
    FUZZ_CHECK(bytes.compare(0, text.size(), text) == 0);
    FUZZ_CHECK(text.empty() || text.back() != ' ');
    FUZZ_CHECK(bytes.find_first_not_of(' ', text.size()) == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static_assert(ModelScreen::kRows == kScreenRows && ModelScreen::kColumns == kScreenColumns);
  FuzzInput input(data, size);
  Screen screen;
  ModelScreen model;
  CheckSame(screen, model);
  while (!input.Done()) {
    const uint8_t op = input.Byte();
    switch (op & 3) {
      case 0: {
        const std::size_t length = input.Byte() + 256u * ((op >> 2) & 3u);
        const std::string_view bytes = input.Bytes(length);
        screen.Write(bytes);
        for (char c : bytes) model.Put(static_cast<uint8_t>(c));
        break;
      }
      case 1: {
        const uint8_t byte = input.Byte();
        screen.Put(byte);
        model.Put(byte);
        break;
      }
      case 2:
        screen.Clear();
        model.Clear();
        FUZZ_CHECK(AllBlank(screen));
        FUZZ_CHECK(screen.Row() == 0 && screen.Column() == 0);
        break;
      case 3: {
        const std::string run(41u * (op >> 2) + 1u, static_cast<char>(input.Byte()));
        screen.Write(run);
        for (char c : run) model.Put(static_cast<uint8_t>(c));
        break;
      }
    }
    CheckSame(screen, model);
  }
  CheckRows(screen, model);
  return 0;
}

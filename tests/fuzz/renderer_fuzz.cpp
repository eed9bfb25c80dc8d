// Renders changing screens on terminals of changing sizes and plays every
// frame into two emulated terminals, one taking the bytes as sent and one
// behind a tty that turns LF into CR LF. After each frame both must show the
// window of the screen the renderer promises, blank elsewhere, with the cursor
// visible at the screen's cursor clamped into the window.
//
// Input: a stream of operations, each one byte whose low three bits pick it:
//   0, 1  Write the next n input bytes, n = next byte + 256 * ((byte >> 3) & 1)
//   2     Clear the screen
//   3     resize the terminal to 1 + (next byte % 40) rows and
//         1 + (next byte % 100) columns, and Invalidate
//   4     scribble (byte >> 3) + 1 letters on the terminal, each at a place
//         given by two input bytes and taken from a third, and Invalidate
//   5     Write the next input byte repeated 41 * (byte >> 3) + 1 times
//   6, 7  Render a frame and check it

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/renderer.h"
#include "console/screen.h"
#include "fuzz_input.h"

namespace {

constexpr int kMaxRows = 40;
constexpr int kMaxColumns = 100;

const TerminalCharset& Utf8() {
  static const TerminalCharset charset = Utf8Charset();
  return charset;
}

// The one character the terminal shows for each CP852 byte, or 0 when what is
// sent is not one UTF-8 character.
char32_t DecodeOne(const std::string& bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  int length = 1;
  char32_t code_point = lead;
  if (lead >= 0xF0) {
    length = 4;
    code_point = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    code_point = lead & 0x1F;
  }
  if (static_cast<int>(bytes.size()) != length) return 0;
  for (int i = 1; i < length; ++i) code_point = (code_point << 6) | (bytes[i] & 0x3F);
  return code_point;
}

std::array<char32_t, 256> MakeShown() {
  std::array<char32_t, 256> shown{};
  for (int byte = 0; byte < 256; ++byte) shown[byte] = DecodeOne(Utf8().Output[byte]);
  return shown;
}

const std::array<char32_t, 256>& Shown() {
  static const std::array<char32_t, 256> shown = MakeShown();
  return shown;
}

class Terminal {
 public:
  Terminal(int rows, int columns, bool line_feed_is_newline)
      : vterm_(vterm_new(rows, columns)), line_feed_is_newline_(line_feed_is_newline) {
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
    // The renderer's bytes expect autowrap off.
    Send("\x1b[?7l");
  }
  ~Terminal() { vterm_free(vterm_); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Resize(int rows, int columns) { vterm_set_size(vterm_, rows, columns); }

  // Sends what the program writes, through the tty's output processing.
  void Write(std::string_view bytes) {
    if (!line_feed_is_newline_) {
      Send(bytes);
      return;
    }
    std::string cooked;
    for (char c : bytes) {
      if (c == '\n') cooked += '\r';
      cooked += c;
    }
    Send(cooked);
  }

  // Writes to the terminal behind the renderer's back.
  void Send(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

  char32_t At(int row, int column) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    FUZZ_CHECK(cell.width == 1);
    FUZZ_CHECK(cell.chars[0] == 0 || cell.chars[1] == 0);
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
  }

  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
    return pos;
  }
  bool CursorVisible() const { return cursor_visible_; }

 private:
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<Terminal*>(user)->cursor_visible_ = value->boolean;
    return 1;
  }
  static constexpr VTermScreenCallbacks kCallbacks = {
      nullptr, nullptr, nullptr, &Terminal::SetTermProp, nullptr, nullptr, nullptr, nullptr};

  VTerm* vterm_;
  VTermScreen* screen_;
  bool line_feed_is_newline_;
  bool cursor_visible_ = true;
};

class RenderRun {
 public:
  void Play(FuzzInput input) {
    while (!input.Done()) {
      const uint8_t op = input.Byte();
      const int argument = op >> 3;
      switch (op & 7) {
        case 0:
        case 1:
          screen_.Write(input.Bytes(input.Byte() + 256u * (argument & 1u)));
          break;
        case 2:
          screen_.Clear();
          break;
        case 3:
          rows_ = 1 + input.Byte() % kMaxRows;
          columns_ = 1 + input.Byte() % kMaxColumns;
          raw_.Resize(rows_, columns_);
          cooked_.Resize(rows_, columns_);
          renderer_.Invalidate();
          break;
        case 4:
          Scribble(input, argument + 1);
          renderer_.Invalidate();
          break;
        case 5:
          screen_.Write(std::string(41u * argument + 1u, static_cast<char>(input.Byte())));
          break;
        default:
          RenderAndCheck();
          break;
      }
    }
    RenderAndCheck();
  }

 private:
  void Scribble(FuzzInput& input, int letters) {
    for (int i = 0; i < letters; ++i) {
      const int row = 1 + input.Byte() % rows_;
      const int column = 1 + input.Byte() % columns_;
      const char letter = static_cast<char>('!' + input.Byte() % 94);
      const std::string bytes =
          "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H' + letter;
      raw_.Send(bytes);
      cooked_.Send(bytes);
    }
  }

  void RenderAndCheck() {
    frame_.clear();
    renderer_.Render(screen_, rows_, columns_, frame_);
    FUZZ_CHECK(frame_.size() <= renderer_.MaxFrameBytes());
    raw_.Write(frame_);
    cooked_.Write(frame_);

    const int window_rows = std::min(rows_, kScreenRows);
    const int window_columns = std::min(columns_, kScreenColumns);
    const int top = screen_.Row() < window_rows ? 0 : screen_.Row() - window_rows + 1;
    const int cursor_row = screen_.Row() - top;
    const int cursor_column = std::min(screen_.Column(), window_columns - 1);
    FUZZ_CHECK(renderer_.CursorRow() == cursor_row + 1);
    FUZZ_CHECK(renderer_.CursorColumn() == cursor_column + 1);
    for (const Terminal* terminal : {&raw_, &cooked_}) {
      for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
          const bool in_window = row < window_rows && column < window_columns;
          const char32_t wanted = in_window ? Shown()[screen_.Cell(top + row, column)] : U' ';
          FUZZ_CHECK(terminal->At(row, column) == wanted);
        }
      }
      const VTermPos cursor = terminal->Cursor();
      FUZZ_CHECK(cursor.row == cursor_row && cursor.col == cursor_column);
      FUZZ_CHECK(terminal->CursorVisible());
    }
  }

  Screen screen_;
  Renderer renderer_{Utf8()};
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  Terminal raw_{kScreenRows, kScreenColumns, false};
  Terminal cooked_{kScreenRows, kScreenColumns, true};
  std::string frame_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t shown = Shown()[byte];
    if (shown < 0x20 || (shown >= 0x7F && shown < 0xA0)) {
      std::fprintf(stderr, "CP852 byte 0x%02X is not sent as one visible character\n", byte);
      std::abort();
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  RenderRun().Play(FuzzInput(data, size));
  return 0;
}

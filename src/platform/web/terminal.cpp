// The console device of the browser edition: the screen goes to the page as
// its 25 rows of text (UTF-8) and the cursor, which the page shows as text of
// its own, and the bytes the page sends for key presses come back through the
// same key decoder a terminal's bytes go through. The run blocks at a key wait through Asyncify:
// the wait is a promise of the page's, and the run's stack is put aside until it resolves.
//
// The page's side is `Module.hashdemoPage` (its members declared once, in
// web/page/protocol.js): it queues the
// typed bytes, notes Ctrl-C as a break (there is no signal to raise), and can hand the run the keys
// of an earlier run, wait by wait, so that a run is replayed to any of its waits at once.

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/key_decoder.h"
#include "platform/terminal.h"

namespace {

// clang-format off
// The screen: its rows as UTF-8 text, each ended by a line feed; the 0-based
// cursor; how many times it was cleared, which tells the page a new page from
// a line added to the one shown.
EM_JS(void, SendScreenToPage, (const char* text, int size, int row, int column, int clears), {
  Module.hashdemoPage.show(new TextDecoder().decode(HEAPU8.subarray(text, text + size)),
                           row, column, clears);
});

// Resolves when bytes are typed, a break is noted or `timeout_ms` pass
// (-1: no limit).
EM_ASYNC_JS(void, WaitForPage, (int timeout_ms), {
  await Module.hashdemoPage.waitForInput(timeout_ms);
});

// Moves up to `size` typed bytes into `buffer`; the number moved.
EM_JS(int, TakeTypedBytes, (char* buffer, int size), {
  const bytes = Module.hashdemoPage.take(size);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});

EM_JS(int, PageBreakNoted, (), {
  return Module.hashdemoPage.breakNoted ? 1 : 0;
});

EM_JS(void, DiscardPageInput, (), {
  Module.hashdemoPage.discard();
});

// The key of wait `wait` (from 1) when the page replays an earlier run to a
// later wait, else -1: the run then waits for a real key.
EM_JS(int, ReplayedKey, (int wait), {
  return Module.hashdemoPage.replayedKey(wait);
});

// What stands beside the screen at a wait (the picture of the table, JSON,
// UTF-8): the page draws it.
EM_JS(void, SendBesideToPage, (const char* json, int size), {
  Module.hashdemoPage.beside(new TextDecoder().decode(HEAPU8.subarray(json, json + size)));
});

// A stretch of lines the run wrote, of `kind` (a LineKind), as UTF-8 text:
// the page says them at the next wait.
EM_JS(void, SendSaidToPage, (int kind, const char* text, int size), {
  Module.hashdemoPage.said(["unsaid", "title", "answer", "feedback", "prompt"][kind],
                           new TextDecoder().decode(HEAPU8.subarray(text, text + size)));
});

// The quiz's round on the screen is that of `seed`.
EM_JS(void, SendRoundSeedToPage, (unsigned seed), {
  Module.hashdemoPage.roundSeed(seed >>> 0);
});

// Predict mode from here on: its plan (-1: off, 0: until sure, N: every N-th
// operation), and whether the line read next answers its question.
EM_JS(void, SendPredictingToPage, (int every, int asking), {
  Module.hashdemoPage.predicting(every, asking !== 0);
});

// The run waits for key `wait` (`at_prompt`: a key of a line typed at the
// lab's prompt, not one that turns a page), or has taken `key` at it.
EM_JS(void, NoteWait, (int wait, int at_prompt), {
  Module.hashdemoPage.waiting(wait, at_prompt !== 0);
});
EM_JS(void, NoteKey, (int wait, int key), {
  Module.hashdemoPage.keyTaken(wait, key);
});

// The run is over. Said here, because an exit does not reach the page's
// handlers while Asyncify is in use (it throws out of the resumed wait).
EM_JS(void, NoteEnd, (int code), {
  Module.hashdemoPage.ended(code);
});

// Never resolves: the run's instance stays put with its last screen until
// the page drops it.
EM_ASYNC_JS(void, Halt, (), {
  await new Promise(() => {});
});
// clang-format on

class BrowserDevice final : public ConsoleDevice {
 public:
  BrowserDevice() : charset_(Utf8Charset()), decoder_(charset_), replaying_(ReplayedKey(1) >= 0) {
    std::size_t widest = 1;
    for (const std::string& glyph : charset_.Output) widest = std::max(widest, glyph.size());
    text_.reserve(kScreenRows * (kScreenColumns * widest + 1));
  }
  BrowserDevice(const BrowserDevice&) = delete;
  BrowserDevice& operator=(const BrowserDevice&) = delete;

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override { return PageBreakNoted() != 0; }
  void DiscardTypeAhead() override;
  void ReadingLine(bool reading) override { reading_line_ = reading; }
  bool ShowsBeside() const override { return true; }
  void SetBeside(BesideScreen* beside) override { beside_ = beside; }
  bool WantsLines() const override { return true; }
  void Said(LineKind kind, std::string_view text) override;
  void RoundSeed(uint32_t seed) override { SendRoundSeedToPage(seed); }
  void Predicting(int every, bool asking) override { SendPredictingToPage(every, asking ? 1 : 0); }
  void Close(const Screen& screen, int code) override;

 private:
  void TakeInput();
  void ShowBeside();
  void KeyTaken();

  TerminalCharset charset_;
  KeyDecoder decoder_;
  std::string text_;
  BesideScreen* beside_ = nullptr;
  std::string beside_json_;
  int waits_ = 0;
  bool reading_line_ = false;
  // While the page replays an earlier run nothing is shown, until the wait
  // it replays to.
  bool replaying_;
};

void BrowserDevice::Show(const Screen& screen) {
  if (replaying_) return;
  text_.clear();
  for (int row = 0; row < kScreenRows; ++row) {
    const uint8_t* cells = screen.RowData(row);
    for (int column = 0; column < kScreenColumns; ++column) text_ += charset_.Output[cells[column]];
    text_ += '\n';
  }
  SendScreenToPage(text_.data(), static_cast<int>(text_.size()), screen.Row(), screen.Column(),
                   static_cast<int>(screen.Clears()));
}

void BrowserDevice::TakeInput() {
  char bytes[256];
  int count = TakeTypedBytes(bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)),
                  static_cast<int64_t>(emscripten_get_now()));
  }
}

void BrowserDevice::ShowBeside() {
  if (!beside_) return;
  beside_json_.clear();
  beside_->Write(beside_json_);
  SendBesideToPage(beside_json_.data(), static_cast<int>(beside_json_.size()));
}

void BrowserDevice::KeyTaken() {
  if (beside_) beside_->KeyTaken();
}

void BrowserDevice::Said(LineKind kind, std::string_view text) {
  std::string utf8;
  for (char c : text) utf8 += c == '\n' ? std::string(1, c) : charset_.Output[static_cast<uint8_t>(c)];
  SendSaidToPage(static_cast<int>(kind), utf8.data(), static_cast<int>(utf8.size()));
}

int BrowserDevice::ReadKey(const Screen& screen) {
  const int wait = ++waits_;
  if (replaying_) {
    int key = ReplayedKey(wait);
    if (key >= 0) {
      KeyTaken();
      return key;
    }
    replaying_ = false;
  }
  Show(screen);
  ShowBeside();
  NoteWait(wait, reading_line_ ? 1 : 0);
  for (;;) {
    if (BreakNoted()) return -1;
    TakeInput();
    const auto now = static_cast<int64_t>(emscripten_get_now());
    decoder_.Tick(now);
    uint8_t code = 0;
    if (decoder_.Next(code)) {
      NoteKey(wait, code);
      KeyTaken();
      return code;
    }
    WaitForPage(static_cast<int>(decoder_.TimeoutMs(now)));
  }
}

void BrowserDevice::Sleep(const Screen& screen, unsigned milliseconds) {
  Show(screen);
  if (replaying_) return;
  const double deadline = emscripten_get_now() + milliseconds;
  for (;;) {
    if (BreakNoted()) return;
    const double left = deadline - emscripten_get_now();
    if (left <= 0) return;
    WaitForPage(static_cast<int>(left) + 1);
  }
}

void BrowserDevice::DiscardTypeAhead() {
  DiscardPageInput();
  decoder_.Clear();
}

// Does not return: an exit would throw out of the resumed wait, and the page
// keeps the last screen anyway.
void BrowserDevice::Close(const Screen& screen, int code) {
  replaying_ = false;
  Show(screen);
  ShowBeside();
  NoteEnd(code);
  for (;;) Halt();
}

}  // namespace

// The page is the terminal: there is always one.
std::unique_ptr<ConsoleDevice> OpenTerminal(TerminalError&) {
  return std::make_unique<BrowserDevice>();
}

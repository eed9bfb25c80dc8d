#include "lines/line_editor.h"

#include <cstdint>

#include "console/console.h"
#include "console/keys.h"

namespace {

constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kDelete = 0x7F;  // what most terminals send for Backspace
constexpr uint8_t kEnter = '\r';
constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kEscape = 0x1B;

constexpr std::size_t kMostRemembered = 100;

// The console moves the cursor only by writing, so the line is drawn again
// from column 1: the prompt and the text, blanks over what a longer text
// left, then again up to the cursor. The renderer sends only what changed.
struct LineView {
  std::string_view Prompt;
  std::size_t Drawn = 0;  // characters of text on the screen

  void Draw(const std::string& text, std::size_t cursor) {
    WriteText("\r");
    WriteText(Prompt);
    WriteText(text);
    if (Drawn > text.size()) WriteText(std::string(Drawn - text.size(), ' '));
    Drawn = text.size();
    WriteText("\r");
    WriteText(Prompt);
    WriteText(std::string_view(text).substr(0, cursor));
  }
};

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::string EditLine(std::string_view prompt, int capacity, LineHistory& history,
                     std::string_view typed) {
  WriteText(prompt);
  LineView view{prompt};
  std::string text(typed.substr(0, static_cast<std::size_t>(capacity)));
  std::string draft;  // the line being typed while an older one is shown
  std::size_t cursor = text.size();
  std::size_t shown = history.Lines.size();  // == size: the draft
  if (!text.empty()) view.Draw(text, cursor);
  auto recall = [&](std::size_t entry) {
    if (shown == history.Lines.size()) draft = text;
    shown = entry;
    text = shown == history.Lines.size() ? draft : history.Lines[shown];
    cursor = text.size();
  };
  ReadingLine(true);
  for (;;) {
    uint8_t key = GetKey();
    if (key == kEnter || key == kLineFeed) break;
    if (key == kExtendedKey) {
      switch (GetKey()) {
        case kScanLeft:
          if (cursor > 0) --cursor;
          break;
        case kScanRight:
          if (cursor < text.size()) ++cursor;
          break;
        case kScanHome:
          cursor = 0;
          break;
        case kScanEnd:
          cursor = text.size();
          break;
        case kScanDel:
          if (cursor < text.size()) text.erase(cursor, 1);
          break;
        case kScanUp:
          if (shown > 0) recall(shown - 1);
          break;
        case kScanDown:
          if (shown < history.Lines.size()) recall(shown + 1);
          break;
        default:
          break;
      }
    } else if (key == kBackspace || key == kDelete) {
      if (cursor > 0) text.erase(--cursor, 1);
    } else if (key == kEscape) {
      // A fresh line: Up starts again from the newest line.
      text.clear();
      draft.clear();
      cursor = 0;
      shown = history.Lines.size();
    } else if (key >= 0x20 && text.size() < static_cast<std::size_t>(capacity)) {
      text.insert(cursor++, 1, static_cast<char>(key));
    }
    view.Draw(text, cursor);
  }
  ReadingLine(false);
  view.Draw(text, text.size());
  if (!IsBlank(text) && (history.Lines.empty() || history.Lines.back() != text)) {
    if (history.Lines.size() == kMostRemembered) history.Lines.erase(history.Lines.begin());
    history.Lines.push_back(text);
  }
  return text;
}

CommandLines TypedLines() {
  return [history = LineHistory()](std::string_view prompt, std::string& line) mutable {
    line = EditLine(prompt, kLabLineLength, history, line);
    return true;
  };
}

/*
 * Starts each new page by waiting for a key or a set time, then clearing the screen and writing
 * the title.
 */
#include "console/pages.h"

#include <algorithm>

#include "console/console.h"

namespace {

// wait x 100 must fit the 16-bit signed product.
constexpr int16_t kLongestWait = 327;

}  // namespace

void WaitKey() {
  GetKey();
}

void ShowPage(std::string_view title, int16_t wait) {
  if (wait < 0) {
    if (PageKeeper* keeper = CurrentPageKeeper()) {
      keeper->WaitForPage();
    } else {
      WaitKey();
    }
  } else {
    Pause(static_cast<uint16_t>(std::min(wait, kLongestWait) * 100));
  }
  ClearScreen();
  const LineKind around = MarkLines(LineKind::kTitle);
  // A 22-byte title gets width 51: 29 blanks, then its 20 visible characters in columns 30 to 49.
  WriteText(title, static_cast<int>(title.size() / 2 + 40));
  MarkLines(around);
  NewLine();
}

#include "console/pages.h"

#include <algorithm>

#include "console/console.h"

namespace {

// wait x 100 must fit the 16-bit signed product.
constexpr int16_t kLongestWait = 327;

PageWait page_wait = nullptr;

}  // namespace

void WaitKey() {
  GetKey();
}

void SetPageWait(PageWait wait) {
  page_wait = wait;
}

void ShowPage(std::string_view title, int16_t wait) {
  if (wait < 0) {
    if (page_wait) {
      page_wait();
    } else {
      WaitKey();
    }
  } else {
    Pause(static_cast<uint16_t>(std::min(wait, kLongestWait) * 100));
  }
  ClearScreen();
  const LineKind around = MarkLines(LineKind::kTitle);
  WriteText(title, static_cast<int>(title.size() / 2 + 40));
  MarkLines(around);
  NewLine();
}

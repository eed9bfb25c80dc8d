// Console key records as GetKey results, case by case: the records a real
// keyboard gives that no terminal can send to Wine's console. Prints each
// failed case; exit code 0 when all held.

#include <windows.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "platform/windows/key_record.h"

namespace {

struct Case {
  const char* What;
  BOOL Down;
  WORD Repeat;
  WORD VirtualKey;
  WORD ScanCode;
  WCHAR Character;
  DWORD State;
  std::vector<uint8_t> Codes;
  bool Break = false;
};

const Case kCases[] = {
    {"a letter", TRUE, 1, 'A', 30, L'a', 0, {'a'}},
    {"its release", FALSE, 1, 'A', 30, L'a', 0, {}},
    {"a Hungarian letter", TRUE, 1, 0xDE, 40, L'\u00E1', 0, {0xA0}},
    {"a double-acute letter", TRUE, 1, 0xDB, 26, L'\u0151', 0, {0x8B}},
    {"a letter CP852 lacks", TRUE, 1, 'E', 18, L'\u20AC', 0, {'?'}},
    {"Enter", TRUE, 1, VK_RETURN, 28, L'\r', 0, {13}},
    {"Esc with no character", TRUE, 1, VK_ESCAPE, 1, 0, 0, {27}},
    {"Esc with its character", TRUE, 1, VK_ESCAPE, 1, 27, 0, {27}},
    {"Up", TRUE, 1, VK_UP, 72, 0, ENHANCED_KEY, {0, 72}},
    {"F1", TRUE, 1, VK_F1, 59, 0, 0, {0, 59}},
    {"PgDn", TRUE, 1, VK_NEXT, 81, 0, ENHANCED_KEY, {0, 81}},
    {"Del", TRUE, 1, VK_DELETE, 83, 0, ENHANCED_KEY, {0, 83}},
    {"Shift alone", TRUE, 1, VK_SHIFT, 42, 0, SHIFT_PRESSED, {}},
    {"Ctrl alone", TRUE, 1, VK_CONTROL, 29, 0, LEFT_CTRL_PRESSED, {}},
    {"Alt alone", TRUE, 1, VK_MENU, 56, 0, LEFT_ALT_PRESSED, {}},
    {"Caps Lock", TRUE, 1, VK_CAPITAL, 58, 0, CAPSLOCK_ON, {}},
    {"Alt+x", TRUE, 1, 'X', 45, L'x', LEFT_ALT_PRESSED, {0, 45}},
    {"AltGr+q", TRUE, 1, 'Q', 16, L'\\', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, {'\\'}},
    {"Ctrl+a", TRUE, 1, 'A', 30, 1, LEFT_CTRL_PRESSED, {1}},
    {"a key held for three", TRUE, 3, 'B', 48, L'b', 0, {'b', 'b', 'b'}},
    {"Right held for two", TRUE, 2, VK_RIGHT, 77, 0, ENHANCED_KEY, {0, 77, 0, 77}},
    {"Ctrl-C as a key", TRUE, 1, 'C', 46, 3, LEFT_CTRL_PRESSED, {}, true},
};

}  // namespace

int main() {
  int failures = 0;
  for (const Case& c : kCases) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = c.Down;
    key.wRepeatCount = c.Repeat;
    key.wVirtualKeyCode = c.VirtualKey;
    key.wVirtualScanCode = c.ScanCode;
    key.uChar.UnicodeChar = c.Character;
    key.dwControlKeyState = c.State;
    std::deque<uint8_t> codes;
    const bool is_break = TakeKeyRecord(key, codes);
    if (is_break != c.Break || std::vector<uint8_t>(codes.begin(), codes.end()) != c.Codes) {
      std::printf("FAILED: %s:", c.What);
      for (uint8_t code : codes) std::printf(" %u", code);
      std::printf("%s\n", is_break ? " (break)" : "");
      ++failures;
    }
  }
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}

// Console key records as GetKey results, case by case: the records a real
// keyboard gives that no terminal can send to Wine's console. Prints each
// failed case; exit code 0 when all held.

#include <windows.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "platform/windows/key_record.h"

namespace {

// One row of the table: the fields from Down to State are copied into a KEY_EVENT_RECORD, and
// Codes and Break are what TakeKeyRecord must give back for it. What only labels the row in a
// failure message.
struct Case {
  const char* What;
  BOOL Down;
  // Copies of the key held in this one record. The rows expect 3 to give the codes three times
  // over, and 0 to count as a single press.
  WORD Repeat;
  WORD VirtualKey;
  WORD ScanCode;
  // The UTF-16 unit the layout produced, or 0 for none. Expected codes are CP852 bytes, so U+0151
  // must come out as 0x8B, and U+20AC, which that code page lacks, as '?'.
  WCHAR Character;
  DWORD State;
  // Expected bytes in reading order; empty means the record yields no key. A key without a
  // character is a 0 and then a second byte, which is often the scan code but not always: F11 has
  // scan code 87 and expects 0, 133.
  std::vector<uint8_t> Codes;
  // Defaults to false so that a row can leave it off; a row that sets it also has to spell out
  // Codes, even when empty.
  bool Break = false;
};

// Values are matched to fields by position, and several neighbours are plain integers, so two
// swapped numbers can still compile. Some rows differ in one flag alone: VK_END with Alt held
// expects no codes, as a keypad digit being composed, but with ENHANCED_KEY added it expects 0,
// 79.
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
    {"a record of repeat count 0", TRUE, 0, 'A', 30, L'a', 0, {'a'}},
    // The codes a Unix terminal's key of the same name gives.
    {"F11", TRUE, 1, VK_F11, 87, 0, 0, {0, 133}},
    {"F12", TRUE, 1, VK_F12, 88, 0, 0, {0, 134}},
    {"F10", TRUE, 1, VK_F10, 68, 0, 0, {0, 68}},
    {"Shift+F1", TRUE, 1, VK_F1, 59, 0, SHIFT_PRESSED, {0, 59}},
    {"Alt+F4", TRUE, 1, VK_F4, 62, 0, LEFT_ALT_PRESSED, {0, 62}},
    {"Ctrl+Up", TRUE, 1, VK_UP, 72, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY, {0, 72}},
    {"Ctrl+Left", TRUE, 1, VK_LEFT, 75, 0, RIGHT_CTRL_PRESSED | ENHANCED_KEY, {0, 75}},
    {"Ctrl+PgUp", TRUE, 1, VK_PRIOR, 73, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY, {0, 73}},
    {"keypad Home, Num Lock off", TRUE, 1, VK_HOME, 71, 0, 0, {0, 71}},
    {"keypad 5, Num Lock off", TRUE, 1, VK_CLEAR, 76, 0, 0, {0, 0}},
    {"Pause", TRUE, 1, VK_PAUSE, 69, 0, 0, {0, 0}},
    {"Tab", TRUE, 1, VK_TAB, 15, L'\t', 0, {9}},
    {"Shift+Tab", TRUE, 1, VK_TAB, 15, L'\t', SHIFT_PRESSED, {0, 15}},
    {"Ctrl+Shift+Tab", TRUE, 1, VK_TAB, 15, 0, LEFT_CTRL_PRESSED | SHIFT_PRESSED, {0, 15}},
    {"Ctrl+Shift+Tab with its character",
     TRUE,
     1,
     VK_TAB,
     15,
     L'\t',
     RIGHT_CTRL_PRESSED | SHIFT_PRESSED,
     {0, 15}},
    {"Alt+1", TRUE, 1, '1', 2, L'1', LEFT_ALT_PRESSED, {0, 120}},
    {"Alt+9", TRUE, 1, '9', 10, L'9', LEFT_ALT_PRESSED, {0, 128}},
    {"Alt+0", TRUE, 1, '0', 11, L'0', LEFT_ALT_PRESSED, {0, 129}},
    {"Alt+Z, by its letter on a QWERTZ keyboard",
     TRUE,
     1,
     'Z',
     21,
     L'z',
     LEFT_ALT_PRESSED,
     {0, 44}},
    {"Alt+Shift+q", TRUE, 1, 'Q', 16, L'Q', LEFT_ALT_PRESSED | SHIFT_PRESSED, {0, 16}},
    {"Alt+minus", TRUE, 1, VK_OEM_MINUS, 12, L'-', LEFT_ALT_PRESSED, {0, 0}},
    {"Alt+a Hungarian letter", TRUE, 1, 0xDE, 40, L'\u00E1', LEFT_ALT_PRESSED, {0, 0}},
    {"Ctrl+@", TRUE, 1, '2', 3, 0, LEFT_CTRL_PRESSED | SHIFT_PRESSED, {0, 3}},
    // AltGr, as Ctrl and Alt together, gives the letter of the layout.
    {"AltGr+v", TRUE, 1, 'V', 47, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, {'@'}},
    {"Ctrl+Alt+f as AltGr", TRUE, 1, 'F', 33, L'[', LEFT_ALT_PRESSED | LEFT_CTRL_PRESSED, {'['}},
    {"AltGr+a Hungarian letter",
     TRUE,
     1,
     0xBA,
     39,
     L'\u0142',
     RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
     {0x88}},
    {"AltGr held for two",
     TRUE,
     2,
     'Q',
     16,
     L'\\',
     RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
     {'\\', '\\'}},
    // Alt and keypad digits compose a letter, given with Alt's release.
    {"a keypad digit with Alt held", TRUE, 1, VK_NUMPAD1, 79, 0, LEFT_ALT_PRESSED | NUMLOCK_ON, {}},
    {"a keypad digit with Alt held, Num Lock off", TRUE, 1, VK_END, 79, 0, LEFT_ALT_PRESSED, {}},
    {"keypad 5 with Alt held, Num Lock off", TRUE, 1, VK_CLEAR, 76, 0, LEFT_ALT_PRESSED, {}},
    {"End with Alt held", TRUE, 1, VK_END, 79, 0, LEFT_ALT_PRESSED | ENHANCED_KEY, {0, 79}},
    {"Alt released with the letter composed", FALSE, 1, VK_MENU, 56, L'\u0151', 0, {0x8B}},
    {"Alt released with nothing composed", FALSE, 1, VK_MENU, 56, 0, 0, {}},
};

}  // namespace

// Runs every row even after a failure, so one run reports all the mismatches.
int main() {
  int failures = 0;
  for (const Case& c : kCases) {
    // Built anew for each row, as is the queue below, so no flag or leftover code from one case
    // can reach the next.
    KEY_EVENT_RECORD key{};
    key.bKeyDown = c.Down;
    key.wRepeatCount = c.Repeat;
    key.wVirtualKeyCode = c.VirtualKey;
    key.wVirtualScanCode = c.ScanCode;
    key.uChar.UnicodeChar = c.Character;
    key.dwControlKeyState = c.State;
    std::deque<uint8_t> codes;
    const bool is_break = TakeKeyRecord(key, codes);
    // Both results must match. The deque is copied into a vector because the two container types
    // cannot be compared directly; the comparison covers length and order as well as values.
    if (is_break != c.Break || std::vector<uint8_t>(codes.begin(), codes.end()) != c.Codes) {
      std::printf("FAILED: %s:", c.What);
      // Shows the codes received, in decimal, not those expected; a record that gave none leaves
      // only the name and the colon.
      for (uint8_t code : codes) std::printf(" %u", code);
      std::printf("%s\n", is_break ? " (break)" : "");
      ++failures;
    }
  }
  // The Wine test wants its output to begin with "0 failed", so nothing may be printed ahead of
  // this line when all cases hold.
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}

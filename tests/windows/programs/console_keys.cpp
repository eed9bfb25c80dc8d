// Key records put into the console's input, as a keyboard gives them, read
// back through the console device: AltGr with its modifier records, a letter
// composed with Alt and keypad digits, a record of repeat count 0, then '#'.
// Writes the GetKey results up to the '#' on one row; exit code 0, or 1 when
// the records could not be put in.

#include <windows.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal.h"

namespace {

INPUT_RECORD Key(BOOL down, WORD virtual_key, WCHAR character, DWORD state, WORD repeat = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = repeat;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtual_key, 0));
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// Both ways of a key.
void Press(std::vector<INPUT_RECORD>& records, WORD virtual_key, WCHAR character, DWORD state) {
  records.push_back(Key(TRUE, virtual_key, character, state));
  records.push_back(Key(FALSE, virtual_key, character, state));
}

}  // namespace

int main() {
  constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
  std::vector<INPUT_RECORD> records;
  // AltGr+q on a Hungarian keyboard: the system's Ctrl first, then Alt.
  records.push_back(Key(TRUE, VK_CONTROL, 0, LEFT_CTRL_PRESSED));
  records.push_back(Key(TRUE, VK_MENU, 0, kAltGr | ENHANCED_KEY));
  Press(records, 'Q', L'\\', kAltGr);
  records.push_back(Key(FALSE, VK_MENU, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY));
  records.push_back(Key(FALSE, VK_CONTROL, 0, 0));
  // Alt+0245 on the keypad: o with a double acute, given with Alt's release.
  records.push_back(Key(TRUE, VK_MENU, 0, LEFT_ALT_PRESSED | NUMLOCK_ON));
  for (WORD digit : {VK_NUMPAD0, VK_NUMPAD2, VK_NUMPAD4, VK_NUMPAD5}) {
    Press(records, digit, 0, LEFT_ALT_PRESSED | NUMLOCK_ON);
  }
  records.push_back(Key(FALSE, VK_MENU, L'\u0151', NUMLOCK_ON));
  // A record that says no repeat at all is still one press.
  records.push_back(Key(TRUE, 'B', L'b', 0, 0));
  Press(records, 'X', L'#', 0);

  TerminalError error;
  auto terminal = OpenTerminal(error);
  if (!terminal) return 1;
  AttachConsole(*terminal);
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD written = 0;
  if (!WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written) ||
      written != records.size()) {
    EndRun(1);
  }
  for (int code = 0, count = 0; code != '#' && count < 10; ++count) {
    code = GetKey();
    WriteInt(code);
    WriteChar(' ');
  }
  NewLine();
  EndRun(0);
}

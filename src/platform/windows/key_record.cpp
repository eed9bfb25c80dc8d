#include "platform/windows/key_record.h"

#include <algorithm>

#include "console/charset.h"

namespace {

// Modifier and lock keys pressed alone are no key of the run.
bool IsModifierKey(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TakeKeyRecord(const KEY_EVENT_RECORD& key, std::deque<uint8_t>& codes) {
  if (!key.bKeyDown) return false;
  const WCHAR character = key.uChar.UnicodeChar;
  const DWORD state = key.dwControlKeyState;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  if (key.wVirtualKeyCode != VK_ESCAPE && character == 0 && IsModifierKey(key.wVirtualKeyCode)) {
    return false;
  }
  // Ctrl-C as a key, where the console passes it on as one.
  if (character == 3 && ctrl && !alt) return true;
  for (WORD press = 0; press < std::max<WORD>(key.wRepeatCount, 1); ++press) {
    if (key.wVirtualKeyCode == VK_ESCAPE) {
      codes.push_back(27);
    } else if (character != 0 && (!alt || ctrl)) {
      // AltGr (Ctrl+Alt) gives letters; Alt alone makes a key of its own.
      codes.push_back(UnicodeToCp852(character));
    } else {
      codes.push_back(0);
      codes.push_back(static_cast<uint8_t>(key.wVirtualScanCode));
    }
  }
  return false;
}

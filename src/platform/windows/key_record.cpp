#include "platform/windows/key_record.h"

#include <algorithm>

#include "console/charset.h"
#include "console/key_decoder.h"
#include "console/keys.h"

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

bool IsAltKey(WORD virtual_key) {
  return virtual_key == VK_MENU || virtual_key == VK_LMENU || virtual_key == VK_RMENU;
}

// A digit of the keypad, as Num Lock on or off gives it: the keys that Alt
// and keypad digits compose a letter with. The cursor keys of their own
// block are the enhanced ones.
bool IsKeypadDigit(const KEY_EVENT_RECORD& key) {
  const WORD virtual_key = key.wVirtualKeyCode;
  if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) return true;
  if ((key.dwControlKeyState & ENHANCED_KEY) != 0) return false;
  switch (virtual_key) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
      return true;
    default:
      return false;
  }
}

// The scan code a Unix terminal's key of the same name gives (console/keys.h),
// whatever the keyboard's own scan code: kUnknownKey for a key it has not.
uint8_t ScanCode(WORD virtual_key) {
  switch (virtual_key) {
    case VK_UP:
      return kScanUp;
    case VK_DOWN:
      return kScanDown;
    case VK_LEFT:
      return kScanLeft;
    case VK_RIGHT:
      return kScanRight;
    case VK_HOME:
      return kScanHome;
    case VK_END:
      return kScanEnd;
    case VK_PRIOR:
      return kScanPgUp;
    case VK_NEXT:
      return kScanPgDn;
    case VK_INSERT:
      return kScanIns;
    case VK_DELETE:
      return kScanDel;
    case VK_F11:
      return kScanF11;
    case VK_F12:
      return kScanF12;
    default:
      break;
  }
  if (virtual_key >= VK_F1 && virtual_key <= VK_F10) {
    return static_cast<uint8_t>(kScanF1 + (virtual_key - VK_F1));
  }
  return kUnknownKey;
}

void PushScan(uint8_t scan_code, std::deque<uint8_t>& codes) {
  codes.push_back(kExtendedKey);
  codes.push_back(scan_code);
}

// One press of the key.
void TakePress(const KEY_EVENT_RECORD& key, std::deque<uint8_t>& codes) {
  const WCHAR character = key.uChar.UnicodeChar;
  const DWORD state = key.dwControlKeyState;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool shift = (state & SHIFT_PRESSED) != 0;
  if (key.wVirtualKeyCode == VK_ESCAPE) {
    codes.push_back(27);
  } else if (key.wVirtualKeyCode == VK_TAB && shift && !alt) {
    // Ctrl+Shift+Tab too: a Unix terminal sends its back-tab for both.
    PushScan(kScanShiftTab, codes);
  } else if (character != 0 && (!alt || ctrl)) {
    // AltGr (Ctrl+Alt) gives letters; Alt alone makes a key of its own.
    codes.push_back(UnicodeToCp852(character));
  } else if (character != 0) {
    PushScan(AltScanCode(character < 0x80 ? static_cast<uint8_t>(character) : 0), codes);
  } else if (ctrl && key.wVirtualKeyCode == '2') {
    PushScan(kScanCtrlAt, codes);  // Ctrl-@: the NUL a terminal sends
  } else {
    PushScan(ScanCode(key.wVirtualKeyCode), codes);
  }
}

}  // namespace

bool TakeKeyRecord(const KEY_EVENT_RECORD& key, std::deque<uint8_t>& codes) {
  const WCHAR character = key.uChar.UnicodeChar;
  const DWORD state = key.dwControlKeyState;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  if (!key.bKeyDown) {
    // The letter that Alt and keypad digits composed comes with Alt's release.
    if (IsAltKey(key.wVirtualKeyCode) && character != 0) {
      codes.push_back(UnicodeToCp852(character));
    }
    return false;
  }
  if (key.wVirtualKeyCode != VK_ESCAPE && character == 0 && IsModifierKey(key.wVirtualKeyCode)) {
    return false;
  }
  // Ctrl-C as a key, where the console passes it on as one.
  if (character == 3 && ctrl && !alt) return true;
  // A keypad digit with Alt alone held is part of a letter being composed.
  if (alt && !ctrl && IsKeypadDigit(key)) return false;
  // The system counts a record of a repeat count of 0 as one press.
  for (WORD press = 0; press < std::max<WORD>(key.wRepeatCount, 1); ++press) TakePress(key, codes);
  return false;
}

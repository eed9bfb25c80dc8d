#pragma once
// The Windows console's key records as GetKey results: every key gives the
// codes the same key gives on a Unix terminal (console/key_decoder.h).

#include <windows.h>

#include <cstdint>
#include <deque>

// Appends the GetKey results of one key record to `codes`, once per repeat
// (a repeat count of 0 counts as one): a character key gives its CP852 code
// ('?' when CP852 lacks it), AltGr's letters too; Esc gives 27 (it may come
// without a character); a cursor or function key gives 0 and its scan code as
// a Unix terminal's does, whatever modifier is held; Shift-Tab and
// Ctrl+Shift-Tab give 0 and 15 (the back-tab a Unix terminal sends for both); Alt with a letter or digit gives 0 and its scan code (AltScanCode); any
// other key gives 0 and 0. Keypad digits typed with Alt held give nothing:
// the letter they compose comes with Alt's release, as one key. Any other
// release, or a modifier or lock key alone, gives nothing. Returns true,
// giving nothing, for Ctrl-C typed as a key: the break.
bool TakeKeyRecord(const KEY_EVENT_RECORD& key, std::deque<uint8_t>& codes);

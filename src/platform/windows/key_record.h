#pragma once
// The Windows console's key records as GetKey results.

#include <windows.h>

#include <cstdint>
#include <deque>

// Appends the GetKey results of one key record to `codes`: a character key
// gives its CP852 code ('?' when CP852 lacks it), once per repeat; Esc gives
// 27 (it may come without a character); a key without a character, or with
// Alt alone held, gives 0 and then the record's scan code. A release, or a
// modifier or lock key alone, gives nothing. Returns true, giving nothing,
// for Ctrl-C typed as a key: the break.
bool TakeKeyRecord(const KEY_EVENT_RECORD& key, std::deque<uint8_t>& codes);

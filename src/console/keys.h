#pragma once
// The codes GetKey gives for a key without a character code: 0, then the
// key's PC scan code.

#include <cstdint>

constexpr uint8_t kExtendedKey = 0;

// PC scan codes; 0 for a key the decoder does not know.
constexpr uint8_t kUnknownKey = 0;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;
constexpr uint8_t kScanF1 = 59;  // F1-F10 run on from here
constexpr uint8_t kScanF6 = 64;
constexpr uint8_t kScanF11 = 133;
constexpr uint8_t kScanF12 = 134;
constexpr uint8_t kScanShiftTab = 15;
constexpr uint8_t kScanAlt0 = 129;
constexpr uint8_t kScanAlt1 = 120;  // Alt-1..Alt-9 run on from here
// A NUL byte (Ctrl-@, Ctrl-Space) reads as 0 and the scan code of the 2 key,
// so every 0 result is followed by a scan code.
constexpr uint8_t kScanCtrlAt = 3;

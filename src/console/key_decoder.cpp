#include "console/key_decoder.h"

#include <algorithm>

#include "console/keys.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
// Longer ESC sequences are no key any terminal sends: they are dropped as one
// unknown key, so a flood of parameter bytes holds no memory.
constexpr int kMaxSequenceBytes = 32;
// A parameter stops growing here: every key's parameters are smaller, and a
// flood of digits can neither overflow the number nor reach another key.
constexpr int kMaxParam = 9999;

}  // namespace

// The keyboard rows of the PC scan codes: Q=16.., A=30.., Z=44..
uint8_t AltScanCode(uint8_t byte) {
  constexpr struct {
    const char* letters;
    uint8_t first;
  } kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  if (byte >= 'A' && byte <= 'Z') byte = static_cast<uint8_t>(byte - 'A' + 'a');
  for (const auto& row : kRows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      if (row.letters[i] == byte) return static_cast<uint8_t>(row.first + i);
    }
  }
  if (byte == '0') return kScanAlt0;
  if (byte >= '1' && byte <= '9') return static_cast<uint8_t>(kScanAlt1 + (byte - '1'));
  return kUnknownKey;
}

namespace {

// The VT220 "CSI n ~" keys; rxvt sends the same numbers with ^ $ @ when
// Ctrl or Shift is held.
uint8_t TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return kScanHome;
    case 4:
    case 8:
      return kScanEnd;
    case 2:
      return kScanIns;
    case 3:
      return kScanDel;
    case 5:
      return kScanPgUp;
    case 6:
      return kScanPgDn;
    case 23:
      return kScanF11;
    case 24:
      return kScanF12;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return static_cast<uint8_t>(kScanF1 + (number - 11));
  if (number >= 17 && number <= 21) return static_cast<uint8_t>(kScanF6 + (number - 17));
  return kUnknownKey;
}

// Finals shared by CSI and SS3; the parameters, if any, carry only modifiers.
uint8_t LetterKey(uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':  // rxvt: Shift (CSI) or Ctrl (SS3) held
      return kScanUp;
    case 'B':
    case 'b':
      return kScanDown;
    case 'C':
    case 'c':
      return kScanRight;
    case 'D':
    case 'd':
      return kScanLeft;
    case 'H':
      return kScanHome;
    case 'F':
      return kScanEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<uint8_t>(kScanF1 + (final_byte - 'P'));
    default:
      return kUnknownKey;
  }
}

bool IsParameter(uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediate(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsFinal(uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

}  // namespace

KeyDecoder::KeyDecoder(const TerminalCharset& charset)
    : utf8_(charset.Utf8), input_high_(charset.InputHigh) {}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms) {
  // Feed never times a sequence out, only Tick does: bytes read late may
  // still be the rest of what came before.
  for (char c : bytes) Process(static_cast<uint8_t>(c));
  if (!bytes.empty()) last_byte_ms_ = now_ms;
}

void KeyDecoder::Tick(int64_t now_ms) {
  if (state_ != State::kGround && now_ms - last_byte_ms_ >= kEscapeTimeoutMs) EndPending();
}

int64_t KeyDecoder::TimeoutMs(int64_t now_ms) const {
  if (state_ == State::kGround) return -1;
  return std::max<int64_t>(0, last_byte_ms_ + kEscapeTimeoutMs - now_ms);
}

bool KeyDecoder::Next(uint8_t& code) {
  if (results_.empty()) return false;
  code = results_.front();
  results_.pop_front();
  return true;
}

void KeyDecoder::Clear() {
  results_.clear();
  state_ = State::kGround;
}

void KeyDecoder::Process(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      Ground(byte);
      break;
    case State::kEscape:
      Escape(byte);
      break;
    case State::kCsi:
    case State::kSs3:
      Sequence(byte);
      break;
    case State::kLinuxFunction:
      LinuxFunction(byte);
      break;
    case State::kUtf8:
      Utf8(byte);
      break;
    case State::kDiscard:
      Discard(byte);
      break;
  }
}

void KeyDecoder::Ground(uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 0) {
    PushScan(kScanCtrlAt);
  } else if (byte < 0x80) {
    results_.push_back(byte);
  } else if (!utf8_) {
    results_.push_back(input_high_[byte - 0x80]);
  } else {
    StartUtf8(byte, false);
  }
}

void KeyDecoder::Escape(uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    length_ = 2;
    first_param_ = 0;
    in_first_param_ = true;
    has_params_ = false;
    plain_params_ = true;
    intermediates_ = 0;
  } else if (byte == kEsc) {
    // ESC ESC: the first is a lone Esc, the second may start a sequence.
    results_.push_back(kEsc);
  } else if (utf8_ && byte >= 0x80) {
    StartUtf8(byte, true);
  } else {
    state_ = State::kGround;
    PushScan(AltScanCode(byte));
  }
}

void KeyDecoder::Sequence(uint8_t byte) {
  if (byte < 0x20 || byte > 0x7E) {
    // Not part of any sequence: what came before is a key of its own.
    EndPending();
    Process(byte);
    return;
  }
  ++length_;
  if (IsFinal(byte)) {
    if (state_ == State::kCsi && byte == '[' && length_ == 3) {
      state_ = State::kLinuxFunction;
    } else {
      FinishSequence(byte);
    }
    return;
  }
  // rxvt ends Shift-held keys with '$' ("CSI 2 $"), a byte that is an
  // intermediate elsewhere: it ends the sequence only right after a number.
  if (state_ == State::kCsi && byte == '$' && has_params_ && plain_params_ && in_first_param_ &&
      intermediates_ == 0) {
    FinishSequence(byte);
    return;
  }
  if (length_ >= kMaxSequenceBytes) {
    PushScan(kUnknownKey);
    state_ = State::kDiscard;
    return;
  }
  if (IsIntermediate(byte)) {
    ++intermediates_;
  } else if (intermediates_ > 0) {
    plain_params_ = false;  // a parameter after an intermediate: malformed
  } else if (byte >= '0' && byte <= '9') {
    has_params_ = true;
    if (in_first_param_) first_param_ = std::min(kMaxParam, first_param_ * 10 + (byte - '0'));
  } else if (byte == ';') {
    has_params_ = true;
    in_first_param_ = false;
  } else {
    // ':' sub-parameters and the private markers < = > ? belong to reports
    // and extended protocols, never to the keys decoded here.
    has_params_ = true;
    plain_params_ = false;
  }
}

void KeyDecoder::FinishSequence(uint8_t final_byte) {
  const bool csi = state_ == State::kCsi;
  state_ = State::kGround;
  if (!plain_params_ || intermediates_ > 0) {
    PushScan(kUnknownKey);
    return;
  }
  if (csi && (final_byte == '~' || final_byte == '^' || final_byte == '$' || final_byte == '@')) {
    PushScan(TildeKey(first_param_));
  } else if (csi && final_byte == 'Z') {
    PushScan(kScanShiftTab);
  } else {
    PushScan(LetterKey(final_byte));
  }
}

void KeyDecoder::LinuxFunction(uint8_t byte) {
  state_ = State::kGround;
  if (!IsFinal(byte)) {
    PushScan(kUnknownKey);
    Process(byte);
  } else if (byte >= 'A' && byte <= 'E') {
    PushScan(static_cast<uint8_t>(kScanF1 + (byte - 'A')));
  } else {
    PushScan(kUnknownKey);
  }
}

void KeyDecoder::StartUtf8(uint8_t lead, bool alt) {
  alt_ = alt;
  next_min_ = 0x80;
  next_max_ = 0xBF;
  // The ranges of the second byte exclude overlong forms, surrogates and
  // code points past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations_left_ = 1;
    code_point_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations_left_ = 2;
    code_point_ = lead & 0x0F;
    if (lead == 0xE0) next_min_ = 0xA0;
    if (lead == 0xED) next_max_ = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations_left_ = 3;
    code_point_ = lead & 0x07;
    if (lead == 0xF0) next_min_ = 0x90;
    if (lead == 0xF4) next_max_ = 0x8F;
  } else {
    // A stray continuation byte or a lead no valid UTF-8 has.
    state_ = State::kGround;
    if (alt) {
      PushScan(kUnknownKey);
    } else {
      results_.push_back('?');
    }
    return;
  }
  state_ = State::kUtf8;
}

void KeyDecoder::Utf8(uint8_t byte) {
  if (byte < next_min_ || byte > next_max_) {
    EndPending();
    Process(byte);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  next_min_ = 0x80;
  next_max_ = 0xBF;
  if (--continuations_left_ > 0) return;
  state_ = State::kGround;
  if (alt_) {
    PushScan(kUnknownKey);
  } else {
    results_.push_back(UnicodeToCp852(code_point_));
  }
}

void KeyDecoder::Discard(uint8_t byte) {
  if (IsParameter(byte) || IsIntermediate(byte)) return;
  state_ = State::kGround;
  if (!IsFinal(byte)) Process(byte);
}

void KeyDecoder::EndPending() {
  const State state = state_;
  state_ = State::kGround;
  switch (state) {
    case State::kGround:
    case State::kDiscard:
      break;
    case State::kEscape:
      results_.push_back(kEsc);
      break;
    case State::kCsi:
    case State::kSs3:
      // ESC [ or ESC O and nothing more was Alt-[ or Alt-O.
      PushScan(length_ == 2 ? AltScanCode(state == State::kCsi ? '[' : 'O') : kUnknownKey);
      break;
    case State::kLinuxFunction:
      PushScan(kUnknownKey);
      break;
    case State::kUtf8:
      if (alt_) {
        PushScan(kUnknownKey);
      } else {
        results_.push_back('?');
      }
      break;
  }
}

void KeyDecoder::PushScan(uint8_t scan_code) {
  results_.push_back(0);
  results_.push_back(scan_code);
}

#pragma once
// Turns the bytes a terminal sends for key presses into GetKey results. It
// does no input or output: bytes and the time are fed in, results come out;
// nothing here reads a clock.
//
// One key press gives one result, whatever bytes it sends: a printable or
// control byte gives itself; a typed letter outside ASCII gives its CP852 code
// ('?' when CP852 lacks it); a cursor or function key gives 0 and then its PC
// scan code; an unknown complete sequence gives 0 and then 0. ESC alone gives
// 27 once kEscapeTimeoutMs pass with no further byte.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/charset.h"

// A lone ESC is told from the start of a sequence by this much silence.
constexpr int kEscapeTimeoutMs = 50;

// The scan code of Alt held with the key of `byte`: a letter (either case) or
// a digit by its PC scan code, any other byte kUnknownKey. The Windows console
// gives Alt's keys by the same rule.
uint8_t AltScanCode(uint8_t byte);

class KeyDecoder {
 public:
  explicit KeyDecoder(const TerminalCharset& charset);

  // Bytes as read from the terminal at time `now_ms`.
  void Feed(std::string_view bytes, int64_t now_ms);
  // Tells the decoder the time: a sequence left unfinished for
  // kEscapeTimeoutMs is then decoded as far as it goes.
  void Tick(int64_t now_ms);
  // Milliseconds from `now_ms` until Tick is due, or -1 with nothing pending.
  int64_t TimeoutMs(int64_t now_ms) const;

  // The next GetKey result; false when there is none yet.
  bool Next(uint8_t& code);
  // Drops every result and any unfinished sequence.
  void Clear();

 private:
  enum class State {
    kGround,
    kEscape,         // ESC
    kCsi,            // ESC [ parameters intermediates
    kLinuxFunction,  // ESC [ [, the Linux console's F1-F5
    kSs3,            // ESC O parameters
    kUtf8,           // lead byte and some continuation bytes
    kDiscard,        // the rest of an overlong sequence
  };

  void Process(uint8_t byte);
  void Ground(uint8_t byte);
  void Escape(uint8_t byte);
  void Sequence(uint8_t byte);
  void LinuxFunction(uint8_t byte);
  void Utf8(uint8_t byte);
  void Discard(uint8_t byte);
  void StartUtf8(uint8_t lead, bool alt);
  // Decodes the unfinished sequence as far as it goes and returns to ground.
  void EndPending();
  void FinishSequence(uint8_t final_byte);
  void PushScan(uint8_t scan_code);

  // Copied: the decoder may outlive the charset it was built from.
  bool utf8_;
  std::array<uint8_t, 128> input_high_;
  std::deque<uint8_t> results_;
  State state_ = State::kGround;
  int64_t last_byte_ms_ = 0;

  // The ESC sequence under way.
  int length_ = 0;       // bytes so far, ESC included
  int first_param_ = 0;  // saturated
  bool in_first_param_ = true;
  bool has_params_ = false;
  bool plain_params_ = true;  // only digits and ';'
  int intermediates_ = 0;

  // The UTF-8 sequence under way.
  char32_t code_point_ = 0;
  int continuations_left_ = 0;
  uint8_t next_min_ = 0x80;  // the range of the next continuation byte
  uint8_t next_max_ = 0xBF;
  bool alt_ = false;  // the sequence followed an ESC
};

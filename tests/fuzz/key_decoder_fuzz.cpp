// Feeds the key decoder chunks of bytes, the passing of time, partial reads
// of its results and clears, in both charset modes, and checks what its
// contract promises:
// - results depend on the bytes and on which timeouts fired, never on how
//   the bytes were split into reads: a twin decoder fed one byte at a time
//   gives the same results;
// - one key press is one result, or 0 and a scan code, and sends at least one
//   byte: keys never outnumber bytes, and once the decoder is idle no 0 waits
//   for its scan code;
// - a sequence is due kEscapeTimeoutMs after its last byte, not before, and a
//   Tick at the due time leaves nothing pending;
// - Clear leaves a decoder that acts as a new one.
//
// Input: a stream of operations, each one byte whose low two bits pick it:
//   0  feed the next (byte >> 2) + 1 input bytes as one read
//   1  let (byte >> 2) ms pass, then Tick
//   2  take up to (byte >> 2) + 1 results
//   3  Clear when byte >> 2 is 0, else let time run to the due time and Tick

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "console/charset.h"
#include "console/key_decoder.h"
#include "fuzz_input.h"
#include "platform/posix/locale_charset.h"

namespace {

// The decoder with its results drawn into a queue of the fuzzer's own after
// every call, so that a check can ask whether one waits without taking it.
class PeekableDecoder {
 public:
  explicit PeekableDecoder(const TerminalCharset& charset) : decoder_(charset) {}
  void Feed(std::string_view bytes, int64_t now_ms) {
    decoder_.Feed(bytes, now_ms);
    Draw();
  }
  void Tick(int64_t now_ms) {
    decoder_.Tick(now_ms);
    Draw();
  }
  int64_t TimeoutMs(int64_t now_ms) const { return decoder_.TimeoutMs(now_ms); }
  void Clear() {
    decoder_.Clear();
    results_.clear();
    Draw();  // a cleared decoder has nothing to give
  }
  bool HasResult() const { return !results_.empty(); }
  bool Next(uint8_t& code) {
    if (results_.empty()) return false;
    code = results_.front();
    results_.pop_front();
    return true;
  }

 private:
  void Draw() {
    uint8_t code = 0;
    while (decoder_.Next(code)) results_.push_back(code);
  }
  KeyDecoder decoder_;
  std::deque<uint8_t> results_;
};

class DecoderRun {
 public:
  explicit DecoderRun(const TerminalCharset& charset)
      : charset_(charset), decoder_(charset), bytewise_(charset) {}

  void Play(FuzzInput input) {
    while (!input.Done()) {
      const uint8_t op = input.Byte();
      const int argument = op >> 2;
      switch (op & 3) {
        case 0:
          Feed(input.Bytes(static_cast<std::size_t>(argument) + 1));
          break;
        case 1:
          Pass(argument);
          break;
        case 2:
          Take(argument + 1);
          break;
        case 3:
          if (argument == 0) {
            Clear();
          } else {
            RunToDue();
          }
          break;
      }
      CheckIdle();
    }
    // However the input ends, the last sequence is decoded once its time is up.
    Pass(kEscapeTimeoutMs);
    FUZZ_CHECK(decoder_.TimeoutMs(now_ms_) == -1);
    Take(-1);
    FUZZ_CHECK(!decoder_.HasResult());
    FUZZ_CHECK(!awaiting_scan_);
  }

 private:
  void Feed(std::string_view bytes) {
    if (bytes.empty()) return;
    decoder_.Feed(bytes, now_ms_);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytewise_.Feed(bytes.substr(i, 1), now_ms_);
    bytes_ += bytes.size();
    const int64_t timeout = decoder_.TimeoutMs(now_ms_);
    FUZZ_CHECK(timeout == -1 || timeout == kEscapeTimeoutMs);
    FUZZ_CHECK(timeout == bytewise_.TimeoutMs(now_ms_));
  }

  void Pass(int ms) {
    now_ms_ += ms;
    const int64_t timeout = decoder_.TimeoutMs(now_ms_);
    const bool had_result = decoder_.HasResult();
    decoder_.Tick(now_ms_);
    bytewise_.Tick(now_ms_);
    if (timeout == 0) {
      FUZZ_CHECK(decoder_.TimeoutMs(now_ms_) == -1);
    } else {
      // Not due yet, or nothing pending: the Tick changes nothing.
      FUZZ_CHECK(decoder_.TimeoutMs(now_ms_) == timeout);
      FUZZ_CHECK(decoder_.HasResult() == had_result);
    }
    FUZZ_CHECK(decoder_.TimeoutMs(now_ms_) == bytewise_.TimeoutMs(now_ms_));
  }

  void RunToDue() {
    const int64_t timeout = decoder_.TimeoutMs(now_ms_);
    FUZZ_CHECK(timeout >= -1 && timeout <= kEscapeTimeoutMs);
    if (timeout >= 0) Pass(static_cast<int>(timeout));
  }

  // Takes up to `count` results, all of them when `count` is negative.
  void Take(int count) {
    for (int i = 0; count < 0 || i < count; ++i) {
      const bool has_result = decoder_.HasResult();
      FUZZ_CHECK(bytewise_.HasResult() == has_result);
      uint8_t code = 0;
      uint8_t bytewise_code = 0;
      FUZZ_CHECK(decoder_.Next(code) == has_result);
      FUZZ_CHECK(bytewise_.Next(bytewise_code) == has_result);
      if (!has_result) return;
      FUZZ_CHECK(code == bytewise_code);
      if (awaiting_scan_) {
        awaiting_scan_ = false;
      } else {
        awaiting_scan_ = code == 0;
        ++keys_;
        FUZZ_CHECK(keys_ <= bytes_);
      }
    }
  }

  void Clear() {
    decoder_.Clear();
    bytewise_ = PeekableDecoder(charset_);
    // A 0 taken before the Clear may have lost its scan code to it.
    awaiting_scan_ = false;
    FUZZ_CHECK(!decoder_.HasResult());
    FUZZ_CHECK(decoder_.TimeoutMs(now_ms_) == -1);
    uint8_t code = 0;
    FUZZ_CHECK(!decoder_.Next(code));
  }

  void CheckIdle() {
    if (!decoder_.HasResult() && decoder_.TimeoutMs(now_ms_) == -1) {
      FUZZ_CHECK(!awaiting_scan_);
    }
  }

  const TerminalCharset& charset_;
  PeekableDecoder decoder_;
  PeekableDecoder bytewise_;
  int64_t now_ms_ = 0;
  uint64_t bytes_ = 0;
  uint64_t keys_ = 0;
  bool awaiting_scan_ = false;
};

const TerminalCharset& Utf8() {
  static const TerminalCharset charset = Utf8Charset();
  return charset;
}

const TerminalCharset& Latin2() {
  static const TerminalCharset charset = CharsetNamed("ISO-8859-2");
  return charset;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Without the C library's converter the charset falls back to UTF-8 and
  // the single-byte mode would go untested.
  if (Latin2().Utf8) {
    std::fprintf(stderr, "iconv does not know ISO-8859-2\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  DecoderRun(Utf8()).Play(FuzzInput(data, size));
  DecoderRun(Latin2()).Play(FuzzInput(data, size));
  return 0;
}

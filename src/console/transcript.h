#pragma once
// The run as linear text, for handouts, printing, diffing and screen readers:
// exactly what the run writes to its console, in order, field blanks
// included, with each CR LF as one LF, each clear as one form feed and the
// letters in a terminal charset.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/device.h"

// Turns console bytes into transcript text, piece by piece: a CR LF may be
// split between two pieces. A CR not followed by LF stays a CR, an LF stays an
// LF, "\f" (a clear, as TapConsole gives it) stays a form feed, and every
// other byte becomes the charset's bytes for it (control bytes show as '?',
// as on the screen).
class TranscriptText {
 public:
  explicit TranscriptText(const TerminalCharset& charset) : charset_(&charset) {}
  // Appends the text of `bytes` to `out`.
  void Add(std::string_view bytes, std::string& out);
  // Appends what is still held back (a CR at the end of the last piece).
  void Finish(std::string& out);

 private:
  const TerminalCharset* charset_;
  bool carriage_return_ = false;
};

// A console device for a run with nobody watching: every key wait gets a
// blank at once, pauses take no time, a break is never noted. While it is
// attached it taps the console and hands the transcript to `output` in pieces
// (at least at every key wait and at the end); Close hands over the rest and
// calls `closed` with the code, which may end the process itself (the console
// ends it with the code once Close returns). One device at a time.
//
// It needs no fresh memory once built: the text collects in a buffer of fixed
// size, so it can also report an exhausted heap.
class TranscriptDevice : public ConsoleDevice {
 public:
  using Output = void (*)(std::string_view text);
  using Closed = void (*)(int code);

  TranscriptDevice(TerminalCharset charset, Output output, Closed closed);
  ~TranscriptDevice() override;
  TranscriptDevice(const TranscriptDevice&) = delete;
  TranscriptDevice& operator=(const TranscriptDevice&) = delete;

  void Show(const Screen& screen) override;
  int ReadKey(const Screen& screen) override;
  void Sleep(const Screen& screen, unsigned milliseconds) override;
  bool BreakNoted() override { return false; }
  bool WaitsAreSeen() const override { return false; }
  void DiscardTypeAhead() override {}
  void Close(const Screen& screen, int code) override;

 private:
  static void Tap(std::string_view bytes);
  void Flush();

  static constexpr std::size_t kBufferSize = 16384;
  TerminalCharset charset_;
  TranscriptText text_;
  std::string buffer_;
  Output output_;
  Closed closed_;
};

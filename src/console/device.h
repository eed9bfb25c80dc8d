#pragma once
// What the console operations need from whatever shows the screen and reads
// the keys: the real terminal, or a scripted stand-in in tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

// What a stretch of lines the run writes is, for a device that also says the
// run in words of its own (the page's live region, for a screen reader): a
// page's title, a lab command's answer, the quiz's feedback on an answer, or
// what the quiz asks (a question, the round's opening lines, the score).
// Unsaid lines (the echo of a typed line, a trace) are on the screen alone.
enum class LineKind : uint8_t { kUnsaid, kTitle, kAnswer, kFeedback, kPrompt };

// What stands beside the screen on a display with room for it (the page's
// picture of the table), which the run puts together and hands the device.
class BesideScreen {
 public:
  virtual ~BesideScreen() = default;
  // As it stands at a key wait, for the display (the page takes JSON).
  virtual void Write(std::string& out) = 0;
  // A key was taken: what was marked since the key before goes.
  virtual void KeyTaken() = 0;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Brings the display up to date with `screen`.
  virtual void Show(const Screen& screen) = 0;
  // Shows `screen`, then waits for the next GetKey result: a character code,
  // or 0 followed by a scan code on the next call for a key without one.
  // Returns -1 as soon as a break is noted instead.
  virtual int ReadKey(const Screen& screen) = 0;
  // Shows `screen`, then waits `milliseconds`.
  virtual void Sleep(const Screen& screen, unsigned milliseconds) = 0;
  // True once a break (Ctrl-C) has been noted and not yet acted on. Only asks.
  virtual bool BreakNoted() = 0;
  // The console changes `screen` only between BeginWrite and EndWrite, and
  // only on the thread that runs it. Outside them a device may show the
  // screen on its own at any moment: the terminal does, so that text written
  // before a stretch of other work (a file on a slow disk) is on the display
  // at once. BeginWrite returns BreakNoted(): on true the console acts on the
  // break instead of its write. It may also end the run itself (a signal that
  // ends the process, a terminal gone).
  virtual bool BeginWrite(const Screen& /*screen*/) { return BreakNoted(); }
  virtual void EndWrite() {}
  // The key reads from ReadingLine(true) to ReadingLine(false) are those of
  // a line typed at a prompt, not waits for a key that turns a page. The
  // page's status line tells them apart; other devices need not.
  virtual void ReadingLine(bool /*reading*/) {}
  // False when nobody watches and no wait is waited (a transcript): a
  // session's sign of a wait, and the blank rows that bring it to the bottom
  // row, are then left out.
  virtual bool WaitsAreSeen() const { return true; }
  // True for a device that shows something beside the screen: the run then
  // hands it what to show there (SetBeside, before the run starts; null
  // takes it back). Others ignore it.
  virtual bool ShowsBeside() const { return false; }
  virtual void SetBeside(BesideScreen* /*beside*/) {}
  // True for a device that says the run in words: the console then hands it
  // each stretch of marked lines (MarkLines of console/console.h) as CP852
  // text, each line ended by '\n', before the key wait that follows it.
  virtual bool WantsLines() const { return false; }
  virtual void Said(LineKind /*kind*/, std::string_view /*text*/) {}
  // The quiz's round on the screen is that of `seed`.
  virtual void RoundSeed(uint32_t /*seed*/) {}
  // Predict mode from here on: its plan (-1: off, 0: until sure, N: every
  // N-th operation), and whether the line read next answers its question.
  virtual void Predicting(int /*every*/, bool /*asking*/) {}
  // Forgets every key typed ahead.
  virtual void DiscardTypeAhead() = 0;
  // Shows `screen` and leaves the display as it was found: the run is over,
  // and the console ends the process with `code` once this returns. Must need
  // no fresh memory: it also reports an exhausted heap.
  virtual void Close(const Screen& screen, int code) = 0;
};

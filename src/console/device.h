#pragma once
// What the console operations need from whatever shows the screen and reads
// the keys: the real terminal, or a scripted stand-in in tests.

#include "console/screen.h"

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
  // Forgets every key typed ahead.
  virtual void DiscardTypeAhead() = 0;
  // Shows `screen` and leaves the display as it was found: the run is over,
  // and the console ends the process with `code` once this returns. Must need
  // no fresh memory: it also reports an exhausted heap.
  virtual void Close(const Screen& screen, int code) = 0;
};

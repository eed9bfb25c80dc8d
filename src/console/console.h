#pragma once
// The text console of the run: an 80x25 screen of CP852 bytes, shown and its
// keys read through the attached ConsoleDevice: the terminal, which the
// platform opens itself whatever standard input and output are, or a
// transcript written as text to standard output. Every write follows the
// field-output rule: the value is right-aligned in `width` by blanks.
//
// A break (Ctrl-C) is noted at once and acted on at the next write or GetKey:
// keys typed ahead are dropped, "^C" and a line end are written at the cursor
// and the run ends with exit code 255.

#include <cstdint>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"

constexpr int kBreakExitCode = 255;

void ClearScreen();
// 1 = top row; the row the next character goes to.
int CursorRow();
void WriteText(std::string_view text, int width = 0);
void WriteChar(char character, int width = 0);
void WriteInt(int32_t value, int width = 0);
void WriteReal(double value, int width, int decimals);
// CR LF.
void NewLine();
// The text, then CR LF.
void WriteLine(std::string_view text);
// One key, no echo. A key without a character code gives 0, and its scan
// code on the next call.
uint8_t GetKey();
void Pause(uint16_t milliseconds);
// False when the attached device has nobody to see a wait (a transcript).
bool WaitsAreSeen();
// Marks the GetKey calls that read a line typed at a prompt (true), until
// false: the device may show that the run waits at its prompt rather than at
// the end of a page.
void ReadingLine(bool reading);
// Marks what the lines written from here on are, until the next mark, and
// returns the mark before it. A device that says the run in words (the
// page's live region) gets each marked stretch before the next key wait;
// others see nothing of it.
LineKind MarkLines(LineKind kind);
// The quiz's round on the screen from here on is that of `seed`.
void NoteRoundSeed(uint32_t seed);
// Predict mode from here on: its plan (-1: off, 0: until sure, N: every N-th
// operation), and whether the line read next answers its question.
void NotePredicting(int every, bool asking);

// Ends the run at once with `code`, the screen shown and the display restored.
[[noreturn]] void EndRun(int code);

// The device the operations drive, from here to the end of the run. The
// screen starts blank with the cursor at the top left.
void AttachConsole(ConsoleDevice& device);
const Screen& ConsoleScreen();

// A session that keeps its own pages (the lab). It sees every write before
// it is made (`blanks` of field padding, then `text`) and may turn a page
// then, before text would go where it must not; it writes and waits for keys
// itself, and sees those writes too. And it does the key wait of ShowPage
// with a wait of -1 (pages.h).
class PageKeeper {
 public:
  virtual void BeforeWrite(int blanks, std::string_view text) = 0;
  virtual void WaitForPage() = 0;

 protected:
  ~PageKeeper() = default;
};
// From now on; null for none, the plain pages. Returns the one before.
PageKeeper* KeepPages(PageKeeper* keeper);
PageKeeper* CurrentPageKeeper();

// Sees the bytes of every write, padding included, and "\f" for every clear:
// for measuring what a run writes. Null to stop.
using ConsoleTap = void (*)(std::string_view bytes);
void TapConsole(ConsoleTap tap);

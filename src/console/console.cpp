#include "console/console.h"

#include <cstdlib>
#include <string>

#include "console/field.h"

namespace {

Screen screen;
ConsoleDevice* device = nullptr;
ConsoleTap tap = nullptr;
PageKeeper* keeper = nullptr;
// The kind of the lines being written, and their text so far, for a device
// that wants them.
LineKind marked = LineKind::kUnsaid;
std::string marked_text;

void KeepMarked(std::string_view text) {
  if (marked == LineKind::kUnsaid || !device->WantsLines()) return;
  for (char c : text) {
    if (c != '\r') marked_text += c;
  }
}

// Hands the device the marked lines written so far.
void HandOverMarked() {
  if (marked_text.empty() || !device->WantsLines()) return;
  device->Said(marked, marked_text);
  marked_text.clear();
}

// A break is acted on at the next write or key wait, in the write begun for
// it: the keys typed ahead go, "^C" and a line end are written at the cursor.
[[noreturn]] void EndByBreak() {
  device->DiscardTypeAhead();
  screen.Write("^C\r\n");
  device->EndWrite();
  EndRun(kBreakExitCode);
}

void BeginChange() {
  if (device->BeginWrite(screen)) EndByBreak();
}

void ActOnBreak() {
  if (!device->BreakNoted()) return;
  device->BeginWrite(screen);
  EndByBreak();
}

void WritePadded(std::string_view text, int width) {
  int blanks = FieldPadding(width, text.size());
  if (keeper) keeper->BeforeWrite(blanks, text);
  BeginChange();
  // Most of a run is written unmarked: the marks cost it nothing then.
  const bool marking = marked != LineKind::kUnsaid;
  if (marking && blanks > 0) KeepMarked(std::string(static_cast<std::size_t>(blanks), ' '));
  for (; blanks > 0; --blanks) {
    screen.Put(' ');
    if (tap) tap(" ");
  }
  screen.Write(text);
  if (tap) tap(text);
  if (marking) KeepMarked(text);
  device->EndWrite();
}

}  // namespace

void AttachConsole(ConsoleDevice& console_device) {
  device = &console_device;
  screen = Screen();
  marked = LineKind::kUnsaid;
  marked_text.clear();
}

const Screen& ConsoleScreen() {
  return screen;
}

void TapConsole(ConsoleTap console_tap) {
  tap = console_tap;
}

PageKeeper* KeepPages(PageKeeper* page_keeper) {
  PageKeeper* previous = keeper;
  keeper = page_keeper;
  return previous;
}

PageKeeper* CurrentPageKeeper() {
  return keeper;
}

void ClearScreen() {
  BeginChange();
  screen.Clear();
  if (tap) tap("\f");
  device->EndWrite();
}

int CursorRow() {
  return screen.Row() + 1;
}

void WriteText(std::string_view text, int width) {
  WritePadded(text, width);
}

void WriteChar(char character, int width) {
  WritePadded(std::string_view(&character, 1), width);
}

void WriteInt(int32_t value, int width) {
  WritePadded(FormatInt(value), width);
}

void WriteReal(double value, int width, int decimals) {
  WritePadded(FormatReal(value, decimals), width);
}

void NewLine() {
  WritePadded("\r\n", 0);
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

uint8_t GetKey() {
  ActOnBreak();
  HandOverMarked();
  const int key = device->ReadKey(screen);
  // -1 comes only with a break noted, and acting on it ends the run.
  if (key < 0) ActOnBreak();
  return static_cast<uint8_t>(key);
}

void Pause(uint16_t milliseconds) {
  HandOverMarked();
  device->Sleep(screen, milliseconds);
}

bool WaitsAreSeen() {
  return device->WaitsAreSeen();
}

void ReadingLine(bool reading) {
  device->ReadingLine(reading);
}

LineKind MarkLines(LineKind kind) {
  const LineKind before = marked;
  // Marks made aside (WriteAside) are no marks of the run's.
  if (kind != before && device->WantsLines()) {
    HandOverMarked();
    marked_text.clear();
    marked = kind;
  }
  return before;
}

void NoteRoundSeed(uint32_t seed) {
  device->RoundSeed(seed);
}

void NotePredicting(int every, bool asking) {
  device->Predicting(every, asking);
}

void EndRun(int code) {
  HandOverMarked();
  device->Close(screen, code);
  std::exit(code);
}

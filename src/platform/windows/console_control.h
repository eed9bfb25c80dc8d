#pragma once
// The Windows console's control events (Ctrl-C, Ctrl-Break, the window being
// closed) as the console device's handler takes them.

// Does what the device's control handler does with `event` (a CTRL_*_EVENT
// code) and returns what the handler returns: true when the event is handled.
// The handler calls it; a test calls it to deliver an event that cannot be
// typed where it runs (Ctrl-Break under Wine).
bool NoteConsoleControl(unsigned long event);

// The exit code of a run ended by its console going away (the window closed,
// the user logging off): the one the system gives a console program it ends
// for a closed window.
constexpr unsigned kConsoleClosedExitCode = 0xC000013A;

#pragma once
// A lab script: the commands of a session, one a line, as a teacher writes
// them in a file.

#include <cstdio>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "lines/lines.h"

// The CP852 text of one script line, its bytes read as typed keys in
// `charset`: a letter CP852 lacks becomes '?', as it does at the prompt. A
// tab counts as a blank; the line end, other control keys and cursor or
// function keys are dropped.
std::string ScriptLineText(std::string_view bytes, const TerminalCharset& charset);

// Told that the lab waits for the next line (true), and that the wait is over
// (false), before anything of the line is written: what the session wrote
// before is written out then, for a program that reads each answer before it
// sends the next command.
using ScriptWait = void (*)(bool waiting);

// The lab's command lines read from `in`, one a line, each written after the
// prompt as if typed; they end with the input.
CommandLines ScriptLines(std::FILE* in, const TerminalCharset& charset, ScriptWait wait = nullptr);

#pragma once
// The lab's command line at the prompt, edited as at a shell's prompt, with
// the keys read through GetKey: letters and blanks go in at the cursor;
// Backspace and Del delete; Left, Right, Home and End move; Up and Down go
// through the lines given so far; Esc empties the line; Enter ends it.

#include <string>

#include <string_view>
#include <vector>
#include "lines/lines.h"

// The lines given so far, oldest first; the same line twice in a row is kept
// once.
struct LineHistory {
  std::vector<std::string> Lines;
};

// Reads one line of at most `capacity` characters at the cursor, where
// `prompt` has just been written at column 1, and returns its CP852 text with
// the cursor after it. The line starts as `typed` (keys the caller has already
// read for it), the cursor at its end. Adds a line that is not blank to
// `history`.
std::string EditLine(std::string_view prompt, int capacity, LineHistory& history,
                     std::string_view typed = {});

// The lab's command lines typed at the terminal, edited with EditLine; the
// history lasts as long as the result.
CommandLines TypedLines();

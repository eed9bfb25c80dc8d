#pragma once
// Command lines: what the lab and the quiz read, one line at a time, from the
// keyboard (line_editor.h) or from a script (script.h).

#include <functional>
#include <string>
#include <string_view>

// Written at column 1 before every command line.
constexpr std::string_view kLabPrompt = "> ";
// A command line's text, so that prompt and text stay on one screen row.
constexpr int kLabLineLength = 77;

// Gets the next command line: writes `prompt` and the line's text at the
// cursor (at column 1), leaves the cursor after them and gives the text in
// CP852. `line` comes holding the letters typed at the page waits of the last
// answer: at the keyboard, the line starts with them. False, with nothing
// written, when no more lines come (the end of a script).
using CommandLines = std::function<bool(std::string_view prompt, std::string& line)>;

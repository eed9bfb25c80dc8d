#pragma once
// The lab: a session on the program's own table (16 buckets, the XOR hash,
// chains in insertion order) with the program's own traced operations, driven
// by command lines. It starts with an empty table and the random source at
// its fixed start, so a session is as reproducible as the run; it uses no
// names file. Commands, one letter or the word spelled out, in the language
// of the texts (texts/texts.h):
//   f NÉV fölvesz, k NÉV keres, t NÉV töröl, l listáz, g N generál,
//   u ürít, h NÉV hasít, r rajzol, z [N] kvíz, s súgó, v vége;
//   i NAME insert, f NAME find, d NAME delete, l list, g N generate,
//   e empty, b NAME bytes, p plot, z [N] quiz, h help, q quit.
// The quiz (lab/quiz.h) takes its answers from the same lines.

#include <functional>
#include <string>
#include <string_view>

// Written at column 1 before every command line.
constexpr std::string_view kLabPrompt = "> ";
// A command line's text, so that prompt and text stay on one screen row.
constexpr int kLabLineLength = 77;
// A name longer than the table's 40 characters is refused, not cut. The
// table holds at most kLabCapacity names, so that every count the listing
// writes stays in range; `g` makes 1 to kMostGenerated at a time.
constexpr int kLabCapacity = 1000;
constexpr int kMostGenerated = 100;

// Gets the next command line: writes `prompt` and the line's text at the
// cursor (at column 1), leaves the cursor after them and gives the text in
// CP852. `line` comes holding the letters typed at the page waits of the last
// answer: at the keyboard, the line starts with them. False, with nothing
// written, when no more lines come (the end of a script).
using CommandLines = std::function<bool(std::string_view prompt, std::string& line)>;

// The whole session on an attached console, until `v` (`q`) or the end of the
// lines; the last screen stays. Ctrl-C ends it as it ends the run. The lab
// keeps its own pages: at a page wait the bottom row says that a key is
// awaited, and no text scrolls away that was not on the screen at a wait.
void RunLab(const CommandLines& next_line);

#pragma once
// Standard output, for text that is not the screen (the transcript), and
// standard input, for the lab's script; one implementation per platform.

#include <string_view>

#include "console/charset.h"

// The charset that text on standard output is read in: the locale's.
TerminalCharset StandardOutputCharset();
// Writes all of `text`; false when not all of it could be written.
bool WriteStandardOutput(std::string_view text);
// Standard input from here on gives its bytes as they came, with no line-end
// or end-of-file translation (Windows' C library makes both in text mode):
// a UTF-16 script holds any byte.
void ReadStandardInputAsBytes();

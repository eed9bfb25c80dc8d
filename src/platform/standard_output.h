#pragma once
// Standard output, for text that is not the screen (the transcript), one
// implementation per platform.

#include <string_view>

#include "console/charset.h"

// The charset that text on standard output is read in: the locale's.
TerminalCharset StandardOutputCharset();
// Writes all of `text`; false when not all of it could be written.
bool WriteStandardOutput(std::string_view text);

#pragma once
// Standard output and error, for text that is not the screen (the transcript,
// the usage, the messages), one implementation per platform.

#include <string_view>

#include "console/charset.h"

// The charset that text on standard output and error is read in: the locale's.
TerminalCharset StandardOutputCharset();
// Write all of `text`, given in that charset; false when not all of it could
// be written.
bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);

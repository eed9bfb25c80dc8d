#pragma once
// Standard output, for text that is not the screen (the transcript), one
// implementation per platform.

#include <string_view>

#include "console/charset.h"

// Called before anything else opens a file: makes sure standard input, output
// and error are open, each closed one on the null device, output and error so
// that writing to them still fails (a closed standard output is no place for
// a transcript). With `reader_gone`, a write to a standard output that nobody
// reads any more (the reader of a pipe has gone away) calls it and ends the
// process at once and quietly, as a filter is ended then.
void OpenStandardStreams(void (*reader_gone)());
// The charset that text on standard output is read in: the locale's.
TerminalCharset StandardOutputCharset();
// Writes all of `text`; false when not all of it could be written.
bool WriteStandardOutput(std::string_view text);

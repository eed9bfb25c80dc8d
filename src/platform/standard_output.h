#pragma once
// Standard output and error, for text that is not the screen (the transcript,
// the usage, the messages), and standard input, for the lab's script; one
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
// The charset that text on standard output and error is read in: the locale's.
TerminalCharset StandardOutputCharset();
// Write all of `text`, given in that charset; false when not all of it could
// be written.
bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);
// Standard input from here on gives its bytes as they came, with no line-end
// or end-of-file translation (Windows' C library makes both in text mode):
// a UTF-16 script holds any byte.
void ReadStandardInputAsBytes();

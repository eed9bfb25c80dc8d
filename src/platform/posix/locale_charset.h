#pragma once
// The charset of the environment's locale, for a terminal that speaks it.

#include <string>
#include <string_view>

#include "console/charset.h"

// From the charset of the environment's locale (LC_ALL, LC_CTYPE, LANG, the
// first one set): UTF-8 for a UTF-8 locale and for the C/POSIX locale,
// otherwise converted with iconv to that charset. Falls back to UTF-8 when
// iconv does not know the charset. The locale itself is loaded only when its
// name does not say its charset ("hu_HU"): nothing else of it is used.
TerminalCharset LocaleCharset();
// The charset a locale's name gives ("hu_HU.ISO-8859-2@euro": ISO-8859-2;
// unset, "C" or "POSIX": UTF-8), or "" when the name does not say.
std::string LocaleCodeset(const char* lc_all, const char* lc_ctype, const char* lang);
// The same for a named charset ("ISO-8859-2"); exposed for tests.
TerminalCharset CharsetNamed(std::string_view name);

/*
 * Checks how locale settings become a terminal's conversion tables: LocaleCodeset picks the
 * charset's name, CharsetNamed builds the tables for a name, and LocaleCharset is tried through
 * the environment. Output is indexed by CP852 byte and gives the bytes to send; InputHigh is
 * indexed by the typed byte less 0x80 and gives the CP852 byte.
 */
#include "platform/posix/locale_charset.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(CharsetNamed, Latin2ConvertsOutputAndTypedBytes) {
  const TerminalCharset charset = CharsetNamed("ISO-8859-2");
  EXPECT_FALSE(charset.Utf8);
  EXPECT_EQ(charset.Output['A'], "A");
  EXPECT_EQ(charset.Output[0xA0], "\xE1");  // á
  EXPECT_EQ(charset.Output[0x93], "\xF4");  // ô
  EXPECT_EQ(charset.Output[0x8B], "\xF5");  // ő
  EXPECT_EQ(charset.Output[0xC9], "?");     // ╔
  // Sent as it is, this byte would start an escape sequence on the terminal.
  EXPECT_EQ(charset.Output[0x1B], "?");

  EXPECT_EQ(charset.InputHigh[0xE1 - 0x80], 0xA0);  // á
  EXPECT_EQ(charset.InputHigh[0xF5 - 0x80], 0x8B);  // ő
  EXPECT_EQ(charset.InputHigh[0xDB - 0x80], 0xEB);  // Ű
  EXPECT_EQ(charset.InputHigh[0xA4 - 0x80], 0xCF);  // ¤
  EXPECT_EQ(charset.InputHigh[0x85 - 0x80], '?');   // a C1 control
}

TEST(CharsetNamed, UnknownCharsetFallsBackToUtf8) {
  const TerminalCharset charset = CharsetNamed("NO-SUCH-CHARSET");
  EXPECT_TRUE(charset.Utf8);
  EXPECT_EQ(charset.Output[0xA0], "\xC3\xA1");
}

TEST(CharsetNamed, MultiByteCharsetReadsKeysAsUtf8) {
  const TerminalCharset charset = CharsetNamed("EUC-JP");
  // Only the keys are read as UTF-8; output still uses the charset's own bytes.
  EXPECT_TRUE(charset.Utf8);
  EXPECT_EQ(charset.Output['A'], "A");
  EXPECT_EQ(charset.Output[0xC4], "\xA8\xA1");  // ─
}

struct LocaleCase {
  const char* LcAll;
  const char* LcCtype;
  const char* Lang;
  const char* Codeset;
};

TEST(LocaleCharset, TheFirstLocaleSetNamesTheCharset) {
  // Null and empty settings are passed over and the first one left decides, so POSIX wins over the
  // Latin-2 after it. The name runs from the dot to any @ modifier; with no dot it is empty.
  const LocaleCase cases[] = {
      {nullptr, nullptr, nullptr, "UTF-8"},
      {"", "", "C", "UTF-8"},
      {"POSIX", "hu_HU.ISO-8859-2", nullptr, "UTF-8"},
      {nullptr, "hu_HU.ISO-8859-2", "en_US.UTF-8", "ISO-8859-2"},
      {nullptr, nullptr, "C.UTF-8", "UTF-8"},
      {nullptr, nullptr, "de_DE.ISO-8859-15@euro", "ISO-8859-15"},
      {nullptr, nullptr, "hu_HU", ""},
  };
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(LocaleCodeset(c.LcAll, c.LcCtype, c.Lang), c.Codeset)
        << (c.LcAll ? c.LcAll : "-") << " " << (c.LcCtype ? c.LcCtype : "-") << " "
        << (c.Lang ? c.Lang : "-");
  }
}

TEST(LocaleCharset, CAndUtf8LocalesGiveUtf8AndOthersTheirCharset) {
  for (const char* locale : {"C", "POSIX", "C.UTF-8", "hu_HU.ISO-8859-2"}) {
    // LC_ALL outranks LC_CTYPE and LANG, so their values outside the test do not matter.
    setenv("LC_ALL", locale, 1);
    TerminalCharset charset = LocaleCharset();
    bool utf8 = std::string_view(locale) != "hu_HU.ISO-8859-2";
    EXPECT_EQ(charset.Utf8, utf8) << locale;
    EXPECT_EQ(charset.Output[0xA0], utf8 ? "\xC3\xA1" : "\xE1") << locale;
  }
  unsetenv("LC_ALL");
}

}  // namespace

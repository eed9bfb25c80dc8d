/*
 * Checks the CP852 conversions against the system's iconv and against fixed values. One loop
 * compares all 256 bytes with iconv's reading, and a second shows that the reverse lookup undoes
 * the forward one. The static_asserts run the conversion of whole texts while compiling, so a
 * wrong result there stops the build instead of failing a test. The last test covers the
 * terminal's output table, which is indexed by CP852 byte.
 */
#include "console/charset.h"
#include "console/cp852.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The system's own CP852 reading of `byte`, as a code point.
char32_t IconvCp852(uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP852");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks CP852";
  // EXPECT_NE records a failure but does not stop, so this return keeps the invalid descriptor
  // away from iconv and iconv_close.
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* in_ptr = &in;
  size_t in_left = 1;
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  const size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  EXPECT_EQ(result, 0u) << "byte " << int{byte};
  // UTF-32LE fixes the byte order and adds no byte order mark, so for 0x8B the buffer holds 51 01
  // 00 00 and this gives 0x151, ő.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp852, EveryByteMatchesTheSystemIconv) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(Cp852ToUnicode(static_cast<uint8_t>(byte)), IconvCp852(static_cast<uint8_t>(byte)))
        << "byte 0x" << std::hex << byte;
  }
}

TEST(Cp852, HungarianLetters) {
  const struct {
    uint8_t byte;
    char32_t code_point;
  } kCases[] = {{0xA0, U'á'}, {0x82, U'é'}, {0xA1, U'í'}, {0xA2, U'ó'}, {0x94, U'ö'},
                {0x8B, U'ő'}, {0xA3, U'ú'}, {0x81, U'ü'}, {0xFB, U'ű'}, {0xB5, U'Á'},
                {0x90, U'É'}, {0x99, U'Ö'}, {0x8A, U'Ő'}, {0x9A, U'Ü'}, {0xEB, U'Ű'}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Cp852ToUnicode(c.byte), c.code_point) << int{c.byte};
    EXPECT_EQ(UnicodeToCp852(c.code_point), c.byte) << int{c.byte};
  }
}

TEST(Cp852, ReverseLookupRoundTripsAndFallsBackToQuestionMark) {
  for (int byte = 0; byte < 256; ++byte) {
    // Passing for all 256 bytes also proves that no two of them share a code point.
    EXPECT_EQ(UnicodeToCp852(Cp852ToUnicode(static_cast<uint8_t>(byte))), byte);
  }
  EXPECT_EQ(UnicodeToCp852(U'€'), '?');
  EXPECT_EQ(UnicodeToCp852(U'ñ'), '?');
  EXPECT_EQ(UnicodeToCp852(0x1F600), '?');
  EXPECT_EQ(UnicodeToCp852(0x80), '?');
}

// Worked values, checked while compiling: every letter of the program's
// texts, two- and three-byte UTF-8, and an embedded control byte.
static_assert(Cp852Text<"Fölveszem \""> == "F\x94lveszem \"");
static_assert(Cp852Text<"áéíóöôúüÁÉÖÜ"> == "\xA0\x82\xA1\xA2\x94\x93\xA3\x81\xB5\x90\x99\x9A");
static_assert(Cp852Text<"őŐűŰ ─╔"> == "\x8B\x8A\xFB\xEB \xC4\xC9");
static_assert(Cp852Text<"kiírás\r\n"> == "ki\xA1r\xA0s\r\n");
static_assert(Cp852Text<"">.empty());

TEST(Utf8Charset, OutputIsUtf8AndControlsShowAsQuestionMarks) {
  const TerminalCharset charset = Utf8Charset();
  EXPECT_TRUE(charset.Utf8);
  EXPECT_EQ(charset.Output['A'], "A");
  EXPECT_EQ(charset.Output[' '], " ");
  EXPECT_EQ(charset.Output[0x8B], "\xC5\x91");      // ő
  EXPECT_EQ(charset.Output[0xC9], "\xE2\x95\x94");  // ╔
  EXPECT_EQ(charset.Output[0xFF], "\xC2\xA0");      // no-break space
  // Sent raw, bytes such as 0x0A and 0x1B would move the cursor or start an escape sequence
  // instead of filling one cell.
  for (int byte : {0x00, 0x07, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F}) {
    EXPECT_EQ(charset.Output[byte], "?") << byte;
  }
}

}  // namespace

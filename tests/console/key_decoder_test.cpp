#include "console/key_decoder.h"
#include "platform/posix/locale_charset.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> Drain(KeyDecoder& decoder) {
  std::vector<int> codes;
  uint8_t code = 0;
  while (decoder.Next(code)) codes.push_back(code);
  return codes;
}

struct Case {
  std::string bytes;
  std::vector<int> codes;
};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const std::vector<Case> kCases = {
    // Plain bytes give themselves; NUL is Ctrl-@, 0 and the scan code of its key.
    {"a", {'a'}},
    {"Z", {'Z'}},
    {"\r", {13}},
    {"\x01", {1}},
    {"\x1a", {26}},
    {"\x1c", {28}},
    {"\x7f", {127}},
    {std::string(1, '\0'), {0, 3}},
    // xterm and VT220 cursor keys, CSI and SS3.
    {"\x1b[A", {0, 72}},
    {"\x1b[B", {0, 80}},
    {"\x1b[C", {0, 77}},
    {"\x1b[D", {0, 75}},
    {"\x1b[H", {0, 71}},
    {"\x1b[F", {0, 79}},
    {"\x1bOA", {0, 72}},
    {"\x1bOB", {0, 80}},
    {"\x1bOC", {0, 77}},
    {"\x1bOD", {0, 75}},
    {"\x1bOH", {0, 71}},
    {"\x1bOF", {0, 79}},
    {"\x1b[1~", {0, 71}},
    {"\x1b[7~", {0, 71}},
    {"\x1b[4~", {0, 79}},
    {"\x1b[8~", {0, 79}},
    {"\x1b[2~", {0, 82}},
    {"\x1b[3~", {0, 83}},
    {"\x1b[5~", {0, 73}},
    {"\x1b[6~", {0, 81}},
    // Function keys.
    {"\x1b[11~", {0, 59}},
    {"\x1b[12~", {0, 60}},
    {"\x1b[13~", {0, 61}},
    {"\x1b[14~", {0, 62}},
    {"\x1b[15~", {0, 63}},
    {"\x1b[17~", {0, 64}},
    {"\x1b[18~", {0, 65}},
    {"\x1b[19~", {0, 66}},
    {"\x1b[20~", {0, 67}},
    {"\x1b[21~", {0, 68}},
    {"\x1b[23~", {0, 133}},
    {"\x1b[24~", {0, 134}},
    {"\x1bOP", {0, 59}},
    {"\x1bOQ", {0, 60}},
    {"\x1bOR", {0, 61}},
    {"\x1bOS", {0, 62}},
    {"\x1b[[A", {0, 59}},
    {"\x1b[[B", {0, 60}},
    {"\x1b[[C", {0, 61}},
    {"\x1b[[D", {0, 62}},
    {"\x1b[[E", {0, 63}},
    // Modifiers are dropped: Ctrl-Up is still Up.
    {"\x1b[1;5A", {0, 72}},
    {"\x1b[1;2P", {0, 59}},
    {"\x1b[1;3S", {0, 62}},
    {"\x1b[5;5~", {0, 73}},
    {"\x1b[15;2~", {0, 63}},
    {"\x1bO5D", {0, 75}},
    {"\x1b[2^", {0, 82}},
    {"\x1b[2$", {0, 82}},
    {"\x1b[2@", {0, 82}},
    {"\x1b[11^", {0, 59}},
    {"\x1b[a", {0, 72}},
    {"\x1b[c", {0, 77}},
    {"\x1bOa", {0, 72}},
    {"\x1bOb", {0, 80}},
    {"\x1bOc", {0, 77}},
    {"\x1bOd", {0, 75}},
    {"\x1b[Z", {0, 15}},
    // Complete sequences of no known key: one key without a code.
    {"\x1b[E", {0, 0}},
    {"\x1bOE", {0, 0}},
    {"\x1b[G", {0, 0}},
    {"\x1b[99~", {0, 0}},
    {"\x1b[200~", {0, 0}},
    {"\x1b[[Z", {0, 0}},
    {"\x1b[@", {0, 0}},
    {"\x1b[?1;2c", {0, 0}},
    {"\x1b[1;2$y", {0, 0}},
    {"\x1b[2 q", {0, 0}},
    {"\x1b[1:5A", {0, 0}},
    // Alt with a letter or digit gives its PC scan code, with anything else none.
    {"\x1bq", {0, 16}},
    {"\x1bp", {0, 25}},
    {"\x1b"
     "a",
     {0, 30}},
    {"\x1bl", {0, 38}},
    {"\x1bz", {0, 44}},
    {"\x1bm", {0, 50}},
    {"\x1bQ", {0, 16}},
    {"\x1b"
     "1",
     {0, 120}},
    {"\x1b"
     "9",
     {0, 128}},
    {"\x1b"
     "0",
     {0, 129}},
    {"\x1b-", {0, 0}},
    {"\x1b\r", {0, 0}},
    {"\x1b\xc3\xa1", {0, 0}},
    {"\x1b\x1b[A", {27, 0, 72}},
    // Typed letters outside ASCII, as UTF-8.
    {"\xc3\xa1", {0xA0}},
    {"\xc5\x91", {0x8B}},
    {"\xc5\xb0", {0xEB}},
    {"\xe2\x95\x94", {0xC9}},
    {"\xc3\xb1", {'?'}},
    {"\xe2\x82\xac", {'?'}},
    {"\xf0\x9f\x98\x80", {'?'}},
    // Invalid UTF-8: one '?' for each bad piece.
    {"\x80", {'?'}},
    {"\xbf", {'?'}},
    {"\xc0\xaf", {'?', '?'}},
    {"\xe0\x80\x80", {'?', '?', '?'}},
    {"\xed\xa0\x80", {'?', '?', '?'}},
    {"\xf4\x90\x80\x80", {'?', '?', '?', '?'}},
    {"\xf5", {'?'}},
    {"\xff", {'?'}},
    {"\xc3"
     "a",
     {'?', 'a'}},
    {"\xe2\x95\xc3\xa1", {'?', 0xA0}},
    {"\xc3\x1b[A", {'?', 0, 72}},
    // A byte that cannot go on a sequence ends it as a key of its own.
    {"\x1b[1\x1b[A", {0, 0, 0, 72}},
    {"\x1b[\r", {0, 0, 13}},
    {"\x1bO\xc3\xa1", {0, 24, 0xA0}},
    {"\x1b[[\r", {0, 0, 13}},
    // Keys typed ahead stay queued in order.
    {"\x1b[Ab\x1bOBc\xc3\xa9", {0, 72, 'b', 0, 80, 'c', 0x82}},
    // An overlong sequence is dropped whole as one unknown key.
    {"\x1b[" + Repeat("1;", 100) + "~x", {0, 0, 'x'}},
    {"\x1b[" + Repeat("9", 40) + "A", {0, 0}},
    {"\x1b[1" + Repeat(";1", 14) + "A", {0, 72}},
};

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

TEST(KeyDecoder, DecodesEachFormFedAtOnce) {
  for (const Case& c : kCases) {
    KeyDecoder decoder(Utf8Charset());
    decoder.Feed(c.bytes, 0);
    EXPECT_EQ(Drain(decoder), c.codes) << Printable(c.bytes);
    EXPECT_EQ(decoder.TimeoutMs(0), -1) << Printable(c.bytes);
  }
}

TEST(KeyDecoder, DecodesEachFormFedOneByteAtATime) {
  for (const Case& c : kCases) {
    KeyDecoder decoder(Utf8Charset());
    for (size_t i = 0; i < c.bytes.size(); ++i) {
      decoder.Feed(c.bytes.substr(i, 1), static_cast<int64_t>(i));
    }
    EXPECT_EQ(Drain(decoder), c.codes) << Printable(c.bytes);
  }
}

TEST(KeyDecoder, UnfinishedInputEndsAfterSilence) {
  const std::vector<Case> kPending = {
      {"\x1b", {27}},     {"\x1b[", {0, 0}}, {"\x1bO", {0, 24}},      {"\x1b[1;5", {0, 0}},
      {"\x1b[[", {0, 0}}, {"\xc3", {'?'}},   {"\xf0\x9f\x98", {'?'}}, {"\x1b\xc3", {0, 0}},
  };
  for (const Case& c : kPending) {
    KeyDecoder decoder(Utf8Charset());
    decoder.Feed(c.bytes, 100);
    EXPECT_EQ(decoder.TimeoutMs(100), kEscapeTimeoutMs) << Printable(c.bytes);
    decoder.Tick(149);
    EXPECT_TRUE(Drain(decoder).empty()) << Printable(c.bytes);
    EXPECT_EQ(decoder.TimeoutMs(149), 1) << Printable(c.bytes);
    decoder.Tick(150);
    EXPECT_EQ(Drain(decoder), c.codes) << Printable(c.bytes);
    EXPECT_EQ(decoder.TimeoutMs(150), -1) << Printable(c.bytes);
  }
}

TEST(KeyDecoder, OverlongSequenceCutOffBySilenceIsOneKey) {
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("\x1b[" + Repeat("1", 1000), 0);
  decoder.Tick(1000);
  decoder.Feed("x", 1001);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 0, 'x'}));
}

TEST(KeyDecoder, LoneEscapeWaitsForSilence) {
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("\x1b", 0);
  decoder.Tick(49);
  EXPECT_TRUE(Drain(decoder).empty());
  decoder.Tick(51);
  EXPECT_EQ(Drain(decoder), std::vector<int>{27});
}

TEST(KeyDecoder, EachByteRestartsTheWait) {
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("\x1b", 0);
  decoder.Feed("[", 40);
  decoder.Tick(60);
  EXPECT_TRUE(Drain(decoder).empty());
  EXPECT_EQ(decoder.TimeoutMs(60), 30);
  decoder.Feed("A", 80);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 72}));
}

TEST(KeyDecoder, OnlyTickTimesOut) {
  // Bytes read late may still be the rest of a sequence: the caller ticks
  // only after it has seen the terminal silent.
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(decoder.TimeoutMs(500), 0);
  decoder.Feed("[A", 500);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 72}));
}

TEST(KeyDecoder, NothingPendingMeansNoTimeout) {
  KeyDecoder decoder(Utf8Charset());
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  decoder.Feed("ab", 0);
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  uint8_t code = 0;
  EXPECT_TRUE(decoder.Next(code));
  EXPECT_EQ(code, 'a');
  EXPECT_TRUE(decoder.Next(code));
  EXPECT_FALSE(decoder.Next(code));
}

TEST(KeyDecoder, SingleByteCharsetMapsHighBytesThroughItsTable) {
  KeyDecoder decoder(CharsetNamed("ISO-8859-2"));
  decoder.Feed("\xe1\xf5\xc3\xa1\x1b\xe1", 0);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0xA0, 0x8B, 0xC6, 0xA4, 0, 0}));
}

TEST(KeyDecoder, ClearDropsResultsAndTheUnfinishedSequence) {
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("ab\x1b[1", 0);
  decoder.Clear();
  EXPECT_TRUE(Drain(decoder).empty());
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  decoder.Feed("A", 1);
  EXPECT_EQ(Drain(decoder), std::vector<int>{'A'});
}

}  // namespace

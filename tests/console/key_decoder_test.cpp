/*
 * Feeds terminal bytes to a KeyDecoder with made-up millisecond times and compares the key codes
 * that come out. Complete input gives its codes without a Tick, while an unfinished sequence is
 * held until more bytes arrive or a Tick comes after enough silence. TimeoutMs tells how much of
 * that wait is left, or -1 when nothing is held. One shared case table is fed both whole and byte
 * by byte, so a result that depends on how reads split the input fails.
 */
#include "console/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "key_presses.h"
#include "latin2_charset.h"

namespace {

std::vector<int> Drain(KeyDecoder& decoder) {
  std::vector<int> codes;
  uint8_t code = 0;
  while (decoder.Next(code)) codes.push_back(code);
  return codes;
}

// Input bytes and the codes they must give, in order. A 0 starts a two-code key, such as 0, 72 for
// the up arrow ESC [ A; 0, 0 is an unknown key.
struct Case {
  std::string bytes;
  std::vector<int> codes;
};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Beyond the key presses of every terminal (key_presses.h): bytes a terminal
// would turn into signals, and input that only a broken or hostile sender
// makes.
const std::vector<Case> kDecoderOnlyCases = {
    // NUL is Ctrl-@: 0 and the scan code of its key.
    {std::string(1, '\0'), {0, 3}},
    {"\x1a", {26}},
    {"\x1c", {28}},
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
    // An overlong sequence is dropped whole as one unknown key.
    {"\x1b[" + Repeat("1;", 100) + "~x", {0, 0, 'x'}},
    {"\x1b[" + Repeat("9", 40) + "A", {0, 0}},
    {"\x1b[1" + Repeat(";1", 14) + "A", {0, 72}},
};

// Must stay below kDecoderOnlyCases: these globals are initialized in order of definition, and
// copying that vector before it is built would be undefined.
const std::vector<Case> kCases = [] {
  std::vector<Case> cases;
  for (const KeyPress& press : KeyPresses()) cases.push_back({press.Bytes, press.Codes});
  cases.insert(cases.end(), kDecoderOnlyCases.begin(), kDecoderOnlyCases.end());
  return cases;
}();

std::string Printable(const std::string& bytes) {
  std::string out;
  // Read as unsigned char, since a negative char would widen and print as ffffff80 instead of 80.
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
      // The times are 1 ms apart and nothing ticks, so silence cannot end a sequence early.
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
    // Fed at 100, the input is due at 150: the tick at 149 gives nothing and leaves 1 ms, the one
    // at 150 ends it.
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
  // The tick ends the whole run of digits as a single 0, 0, so the x that follows is a key of its
  // own.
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
  // The second byte moved the deadline from 50 to 90, so at 60 there are 30 ms left.
  EXPECT_EQ(decoder.TimeoutMs(60), 30);
  decoder.Feed("A", 80);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 72}));
}

TEST(KeyDecoder, OnlyTickTimesOut) {
  // Bytes read late may still be the rest of a sequence: the caller ticks
  // only after it has seen the terminal silent.
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("\x1b", 0);
  // Overdue input gives 0, not a negative number that could be mistaken for the -1 of nothing
  // pending.
  EXPECT_EQ(decoder.TimeoutMs(500), 0);
  decoder.Feed("[A", 500);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 72}));
}

TEST(KeyDecoder, NothingPendingMeansNoTimeout) {
  KeyDecoder decoder(Utf8Charset());
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  decoder.Feed("ab", 0);
  // Codes waiting to be read do not count as pending; an unfinished sequence does.
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  uint8_t code = 0;
  EXPECT_TRUE(decoder.Next(code));
  EXPECT_EQ(code, 'a');
  EXPECT_TRUE(decoder.Next(code));
  EXPECT_FALSE(decoder.Next(code));
}

TEST(KeyDecoder, SingleByteCharsetMapsHighBytesThroughItsTable) {
  KeyDecoder decoder(Latin2Charset());
  // 0xC3 0xA1 would be á in UTF-8 but is two letters here, 0xC6 and 0xA4; ESC before 0xE1 makes
  // one unknown key.
  decoder.Feed("\xe1\xf5\xc3\xa1\x1b\xe1", 0);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0xA0, 0x8B, 0xC6, 0xA4, 0, 0}));
}

TEST(KeyDecoder, ClearDropsResultsAndTheUnfinishedSequence) {
  KeyDecoder decoder(Utf8Charset());
  decoder.Feed("ab\x1b[1", 0);
  decoder.Clear();
  EXPECT_TRUE(Drain(decoder).empty());
  EXPECT_EQ(decoder.TimeoutMs(0), -1);
  // Had ESC [ 1 survived the clear, this A would end that sequence instead of being a letter.
  decoder.Feed("A", 1);
  EXPECT_EQ(Drain(decoder), std::vector<int>{'A'});
}

}  // namespace

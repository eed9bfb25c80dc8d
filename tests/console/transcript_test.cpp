/*
 * Checks how console bytes become transcript text, first by the converter alone and then behind
 * the console's own calls. The converter tests pass the writes in order through one TranscriptText
 * and close with Finish. The device tests attach a TranscriptDevice whose callbacks gather the
 * text in variables shared by the tests, cleared before each one, and throw when the run ends, so
 * the test goes on after EndRun.
 */
#include "console/transcript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "case_names.h"
#include "console/console.h"
#include "cp852_text.h"
#include "latin2_charset.h"

namespace {

// The transcript of a whole piece of console output at once.
std::string Transcript(std::string_view console_bytes, const TerminalCharset& charset) {
  TranscriptText text(charset);
  std::string out;
  text.Add(console_bytes, out);
  text.Finish(out);
  return out;
}

struct TextCase {
  const char* Name;
  std::vector<std::string> Pieces;  // console writes, in order
  std::string Text;                 // the transcript, UTF-8
};

class TranscriptTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(TranscriptTextTest, IsWhatTheConsoleWroteWithEachCrLfAsOneLf) {
  const TerminalCharset charset = Utf8Charset();
  TranscriptText text(charset);
  std::string out;
  // One converter takes all the pieces, since a CR and its LF may come in different writes: "ab\r"
  // and then "\ncd" must give "ab\ncd".
  for (const std::string& piece : GetParam().Pieces) text.Add(piece, out);
  text.Finish(out);
  EXPECT_EQ(out, GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptTextTest,
    testing::Values(
        TextCase{"CrLf", {"ab\r\ncd\r\n"}, "ab\ncd\n"},
        TextCase{"CrLfSplitBetweenWrites", {"ab\r", "\ncd"}, "ab\ncd"},
        TextCase{"LoneCr", {"ab\rcd"}, "ab\rcd"}, TextCase{"CrAtTheEnd", {"ab\r"}, "ab\r"},
        TextCase{"CrBeforeAClear", {"ab\r", "\f", "cd"}, "ab\r\fcd"},
        TextCase{"LoneLf", {"a\nb"}, "a\nb"},
        TextCase{"ClearsAreFormFeeds", {"\f", "a", "\f", "\f"}, "\fa\f\f"},
        TextCase{"FieldBlanks", {" ", " ", "7", "\r\n"}, "  7\n"},
        TextCase{"Letters", {Cp852("Fölveszem \"Boér Ferenc\"-t")}, "Fölveszem \"Boér Ferenc\"-t"},
        TextCase{"ControlBytesAsOnTheScreen", {"a\x07\x1b[b"}, "a??[b"}),
    CaseName());

TEST(TranscriptText, LettersInTheCharsetGiven) {
  // The expected text is split after its first \xE1 because a hex escape takes in every hex digit
  // that follows, and the b would join it.
  EXPECT_EQ(Transcript(Cp852("Táblázat -- következô\r\n"), Latin2Charset()),
            "T\xE1"
            "bl\xE1zat -- k\xF6vetkez\xF4\n");
}

// What the device hands on, and how the run ended.
std::string handed;
std::vector<std::size_t> pieces;

struct Ended {
  int Code;
};

void Collect(std::string_view text) {
  handed += text;
  pieces.push_back(text.size());
}

void ThrowEnd(int code) {
  throw Ended{code};
}

class TranscriptDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    handed.clear();
    pieces.clear();
    AttachConsole(device_);
  }
  int EndWith(int code) {
    try {
      EndRun(code);
    } catch (const Ended& ended) {
      return ended.Code;
    }
    // Reached only if EndRun comes back without ThrowEnd being called.
    return -1;
  }
  TranscriptDevice device_{Utf8Charset(), Collect, ThrowEnd};
};

TEST_F(TranscriptDeviceTest, KeyWaitsGetABlankAtOncePausesTakeNoTime) {
  auto start = std::chrono::steady_clock::now();
  ClearScreen();
  // Nine letters, one byte each in CP852, get three blanks in a field of 12.
  WriteText(Cp852("Fölveszem"), 12);
  NewLine();
  EXPECT_EQ(GetKey(), ' ');
  EXPECT_EQ(handed, "\f   Fölveszem\n") << "what came before a key wait is handed on by it";
  Pause(5000);
  WriteInt(42);
  WriteText("\r");
  EXPECT_EQ(EndWith(203), 203);
  EXPECT_EQ(handed, "\f   Fölveszem\n42\r");
  // A real wait of the 5000 ms asked for above would break this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(ConsoleScreen().RowText(0).substr(0, 12), Cp852("   Fölveszem"));
}

TEST_F(TranscriptDeviceTest, LongOutputArrivesWholeInPiecesOfBoundedSize) {
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    WriteText(Cp852("Kulcshasonlítások száma:"));
    WriteInt(i, 6);
    NewLine();
    expected += "Kulcshasonlítások száma:" + std::string(6 - std::to_string(i).size(), ' ') +
                std::to_string(i) + "\n";
  }
  EXPECT_EQ(EndWith(0), 0);
  EXPECT_EQ(handed, expected);
  // A line is 34 bytes in UTF-8 (27 of text, 6 of number, the LF), so 3000 lines make 102000
  // bytes, at least 7 pieces of 16384.
  EXPECT_GT(pieces.size(), 4u);
  for (std::size_t size : pieces) EXPECT_LE(size, 16384u);
}

}  // namespace

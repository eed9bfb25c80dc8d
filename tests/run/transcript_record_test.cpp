// The checked-in transcript of the standard run against its checked-in
// screen record, and against the scripted run itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/transcript.h"
#include "screen_record_file.h"
#include "standard_run.h"

namespace {

const std::string kData = HASHDEMO_TEST_DATA;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A page of the transcript laid on a fresh 80x25 screen, as a recorded screen.
RecordedScreen LaidOnAScreen(const std::string& page) {
  Screen screen;
  std::string bytes;
  for (char c : Cp852(page)) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  screen.Write(bytes);
  RecordedScreen laid;
  laid.CursorRow = screen.Row() + 1;
  laid.CursorColumn = screen.Column() + 1;
  for (const std::string& row : ScreenRows(screen)) {
    laid.Rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  return laid;
}

bool SameScreen(const RecordedScreen& a, const RecordedScreen& b) {
  return a.Rows == b.Rows && a.CursorRow == b.CursorRow && a.CursorColumn == b.CursorColumn;
}

// Every page ends at a key wait; the first listing's own wait and the next
// page's wait show the same screen, and the last wait's screen stays at the
// end. So each page, laid on a screen, is the next distinct recorded screen.
TEST(Transcript, EachPageIsTheRecordedScreenOfItsKeyWait) {
  const std::string transcript = ReadAll(kData + "/standard_run.transcript");
  const auto record = ReadScreenRecord(kData + "/standard_run.screens");
  ASSERT_EQ(record.size(), 66u);

  std::vector<RecordedScreen> distinct;
  for (const RecordedScreen& screen : record) {
    if (distinct.empty() || !SameScreen(distinct.back(), screen)) distinct.push_back(screen);
  }
  ASSERT_EQ(transcript.substr(0, 1), "\f") << "the run starts with a clear";
  std::vector<std::string> pages;
  for (std::size_t at = 1, next; at <= transcript.size(); at = next + 1) {
    next = std::min(transcript.find('\f', at), transcript.size());
    pages.push_back(transcript.substr(at, next - at));
  }
  ASSERT_EQ(pages.size(), 64u);
  ASSERT_EQ(distinct.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    RecordedScreen laid = LaidOnAScreen(pages[i]);
    EXPECT_TRUE(SameScreen(laid, distinct[i])) << "page " << i + 1 << " is not " << distinct[i].Title;
  }
}

std::string tapped;
TerminalCharset utf8 = Utf8Charset();
TranscriptText text(utf8);

void TapTranscript(std::string_view bytes) {
  text.Add(bytes, tapped);
}

TEST(Transcript, IsWhatTheStandardRunWritesToItsConsole) {
  ScriptedDevice device;
  TapConsole(TapTranscript);
  std::filesystem::remove_all(RunInScratchDirectory(device));
  TapConsole(nullptr);
  text.Finish(tapped);
  EXPECT_TRUE(tapped == ReadAll(kData + "/standard_run.transcript"))
      << "tests/data/standard_run.transcript differs from the run";
}

}  // namespace

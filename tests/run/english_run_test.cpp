// The standard run in English against its checked-in record, and held to the
// Hungarian run: the same waits, and on every page the same numbers and names
// in the same order, so that the two can be laid side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "screen_record_file.h"
#include "standard_run.h"

namespace {

const std::string kData = HASHDEMO_TEST_DATA;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EnglishRun, MatchesTheCheckedInScreenRecord) {
  std::string file = ReadAll(kData + "/standard_run_en.screens");
  std::size_t body = file.find("=== wait 1 ");
  ASSERT_NE(body, std::string::npos) << "no English screen record";
  EXPECT_TRUE(file.substr(body) == ScreenRecord(StandardRun::Get(Language::kEnglish)))
      << "regenerate with build/tests/run/screen_record --lang en and review the difference";
}

// The run's names, from its names file, longest first, so that a name that
// begins another is tried after it.
std::vector<std::string> RunNames() {
  const std::string& file = StandardRun::Get().FileAtFirstListing;
  std::vector<std::string> names;
  for (std::size_t at = 0; at + kRecordSize <= file.size(); at += kRecordSize) {
    names.push_back(Utf8(file.substr(at + 1, static_cast<unsigned char>(file[at]))));
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return names;
}

// A screen's rows as one text: a full row runs on into the next, as the
// console wrapped it (a row one short of full lost the blank it ended in).
std::string Joined(const RecordedScreen& screen) {
  std::string text;
  for (const std::string& row : screen.Rows) {
    text += row;
    std::size_t columns = 0;
    for (char c : row) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    text += columns >= 80 ? "" : columns == 79 ? " " : "\n";
  }
  return text;
}

bool IsDigit(const std::string& text, std::size_t at) {
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The names and numbers of a screen, in the order they stand.
std::vector<std::string> NamesAndNumbers(const RecordedScreen& screen,
                                         const std::vector<std::string>& names) {
  const std::string text = Joined(screen);
  std::vector<std::string> found;
  for (std::size_t at = 0; at < text.size();) {
    auto name = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
      return text.compare(at, n.size(), n) == 0;
    });
    if (name != names.end()) {
      found.push_back(*name);
      at += name->size();
    } else if (IsDigit(text, at)) {
      // An ordinal's point ("10. listába") is no decimal point.
      std::size_t end = at;
      while (IsDigit(text, end) || (text[end] == '.' && IsDigit(text, end + 1))) ++end;
      found.push_back(text.substr(at, end - at));
      at = end;
    } else {
      ++at;
    }
  }
  return found;
}

TEST(EnglishRun, EveryPageHoldsTheHungarianPagesNumbersAndNamesInOrder) {
  const auto hungarian = ReadScreenRecord(kData + "/standard_run.screens");
  const auto english = ReadScreenRecord(kData + "/standard_run_en.screens");
  ASSERT_EQ(english.size(), hungarian.size()) << "the same 65 waits and the end";
  const std::vector<std::string> names = RunNames();
  ASSERT_EQ(names.size(), 100u);
  for (std::size_t i = 0; i < hungarian.size(); ++i) {
    SCOPED_TRACE(hungarian[i].Title);
    EXPECT_EQ(english[i].Title, hungarian[i].Title);
    EXPECT_EQ(english[i].CursorRow, hungarian[i].CursorRow);
    auto expected = NamesAndNumbers(hungarian[i], names);
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(NamesAndNumbers(english[i], names), expected);
  }
}

// The names after these texts wrap where the text's length puts them, in a
// trace of the lab as in the run.
TEST(EnglishRun, TheTextsBeforeARowOfNamesHaveTheHungarianLength) {
  EXPECT_EQ(kEnglishTexts.InsertChain.size(), kHungarianTexts.InsertChain.size());
  EXPECT_EQ(kEnglishTexts.Search.ListOpening.size(), kHungarianTexts.Search.ListOpening.size());
  EXPECT_EQ(kEnglishTexts.Delete.ListOpening.size(), kHungarianTexts.Delete.ListOpening.size());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The screen rows a line ended by CR LF takes: a line of exactly 80
// characters leaves an empty row after it.
std::size_t RowsOf(const std::string& utf8) {
  std::size_t columns = std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return c != '\f' && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return columns / 80 + 1;
}

// Line for line, as the transcripts give them: the page rule looks at the
// cursor row, so every line takes as many rows in English as in Hungarian (and
// fits one row where the Hungarian one does).
TEST(EnglishRun, EveryLineTakesTheRowsOfTheHungarianOne) {
  const auto hungarian = Lines(ReadAll(kData + "/standard_run.transcript"));
  const auto english = Lines(ReadAll(kData + "/standard_run_en.transcript"));
  ASSERT_EQ(english.size(), hungarian.size());
  for (std::size_t i = 0; i < hungarian.size(); ++i) {
    EXPECT_EQ(RowsOf(english[i]), RowsOf(hungarian[i])) << "line " << i + 1 << ": " << english[i];
  }
}

}  // namespace

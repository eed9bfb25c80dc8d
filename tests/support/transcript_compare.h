#pragma once
// Transcripts compared as a reader compares them: where they differ first,
// by page (a form feed starts each, after a wait) and line, with both lines.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

inline testing::AssertionResult SameTranscript(std::string_view written,
                                               std::string_view expected) {
  if (written == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
  int page = 1;
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (expected[i] == '\f') {
      ++page;
      line = 1;
      line_start = i + 1;
    } else if (expected[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  auto line_of = [&](std::string_view text) {
    std::string_view rest = text.substr(std::min(line_start, text.size()));
    return std::string(rest.substr(0, rest.find_first_of("\n\f")));
  };
  return testing::AssertionFailure()
         << "first difference on page " << page << " (the screen after " << page - 1
         << " clears), line " << line << ":\n  written:  \"" << line_of(written)
         << "\"\n  expected: \"" << line_of(expected) << "\"\n(" << written.size()
         << " bytes written, " << expected.size() << " expected)";
}

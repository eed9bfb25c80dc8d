// Every language's tables held to their rules: each command named on its
// help pages, in --help and in both man pages; no letter naming two commands;
// every help line on one screen row; the texts that open a row of names as
// long in every language.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/cp852.h"
#include "lab/lab.h"
#include "texts/languages.h"
#include "workbench/design_lab.h"

namespace {

std::string Utf8(std::string_view cp852) {
  std::string utf8;
  for (char c : cp852) utf8 += EncodeUtf8(Cp852ToUnicode(static_cast<uint8_t>(c)));
  return utf8;
}

struct Command {
  const char* Of;  // "lab" or "workbench"
  CommandWord Words;
};

// Every command of the lab and of the workbench, from their own tables, in
// the language's words.
std::vector<Command> CommandsOf(const LanguageEntry& language) {
  std::vector<Command> commands;
  for (CommandWord TextTable::*words : LabCommandWords()) {
    commands.push_back({"lab", language.Texts->*words});
  }
  SelectLanguage(language.Code);
  for (const CommandWord* words : DesignSession::CommandWords()) {
    commands.push_back({"workbench", *words});
  }
  SelectLanguage(Language::kHungarian);
  return commands;
}

std::string Joined(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(Utf8(line)).append("\n");
  return text;
}

// The letter stands alone: blanks (or the start, a comma or a bracket)
// around it.
bool HasLetter(const std::string& text, char letter) {
  for (std::size_t at = text.find(letter); at != std::string::npos;
       at = text.find(letter, at + 1)) {
    auto alone = [&](std::size_t i) {
      return i >= text.size() || std::string_view(" \n,;.()[]").find(text[i]) != std::string_view::npos;
    };
    if ((at == 0 || alone(at - 1)) && alone(at + 1)) return true;
  }
  return false;
}

// A man page as its reader sees its words: the accents' escapes as their
// letters, font changes and quotes gone.
std::string ManPageText(const char* path) {
  std::ifstream file(path);
  std::stringstream read;
  read << file.rdbuf();
  std::string text = read.str();
  const std::pair<std::string, std::string> kEscapes[] = {
      {"\\['a]", "á"}, {"\\['e]", "é"}, {"\\['i]", "í"}, {"\\['o]", "ó"}, {"\\['u]", "ú"},
      {"\\[:o]", "ö"}, {"\\[:u]", "ü"}, {"\\[^o]", "ô"}, {"\\[u0151]", "ő"}, {"\\[u0171]", "ű"},
      {"\\fR", ""},    {"\\fP", ""},    {"\\fB", ""},    {"\\fI", ""},    {"\\-", "-"},
      {"\"", ""},      {"\\&", ""}};
  for (const auto& [escape, letter] : kEscapes) {
    for (std::size_t at = text.find(escape); at != std::string::npos;
         at = text.find(escape, at + letter.size())) {
      text.replace(at, escape.size(), letter);
    }
  }
  return text;
}

class LanguageTables : public testing::TestWithParam<LanguageEntry> {};

TEST_P(LanguageTables, EveryCommandIsOnItsHelpPage) {
  const std::string lab = Joined(GetParam().Texts->LabHelpPage);
  const std::string workbench = Joined(GetParam().Design->HelpPage);
  for (const Command& command : CommandsOf(GetParam())) {
    const std::string& page = std::string_view(command.Of) == "lab" ? lab : workbench;
    const std::string word = Utf8(command.Words.Word);
    EXPECT_NE(page.find(" " + word), std::string::npos) << command.Of << ": " << word;
    EXPECT_TRUE(HasLetter(page, command.Words.Letter)) << command.Of << ": " << word;
  }
  // The lab's help page names the workbench's page.
  EXPECT_TRUE(HasLetter(lab, GetParam().Design->Show.Letter));
}

TEST_P(LanguageTables, NoLetterNamesTwoCommands) {
  const std::vector<Command> commands = CommandsOf(GetParam());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    for (std::size_t j = i + 1; j < commands.size(); ++j) {
      // The lab names the workbench's page by the workbench's own letter.
      if (commands[i].Words.Letter == commands[j].Words.Letter) {
        ADD_FAILURE() << commands[i].Of << " " << Utf8(commands[i].Words.Word) << " and "
                      << commands[j].Of << " " << Utf8(commands[j].Words.Word) << ": "
                      << commands[i].Words.Letter;
      }
    }
  }
}

TEST_P(LanguageTables, EveryHelpLineFitsOneRow) {
  for (std::span<const std::string_view> page :
       {GetParam().Texts->LabHelpPage, GetParam().Design->HelpPage}) {
    for (std::string_view line : page) EXPECT_LE(line.size(), 79u) << Utf8(line);
  }
  std::istringstream usage{std::string(GetParam().Texts->Usage)};
  for (std::string line; std::getline(usage, line);) {
    // UTF-8: the letters, not the bytes.
    std::size_t letters = 0;
    for (unsigned char c : line) letters += (c & 0xC0) != 0x80;
    EXPECT_LE(letters, 79u) << line;
  }
}

// --help names every command of the lab and of the workbench by its letter.
TEST_P(LanguageTables, HelpOnTheCommandLineNamesEveryCommand) {
  const std::string usage(GetParam().Texts->Usage);
  const std::string lab = usage.substr(usage.find("--lab"), usage.find("--quiz") - usage.find("--lab"));
  for (const Command& command : CommandsOf(GetParam())) {
    EXPECT_TRUE(HasLetter(lab, command.Words.Letter)) << Utf8(command.Words.Word);
  }
}

// Each man page gives every language's commands, letter and word.
TEST_P(LanguageTables, BothManPagesNameEveryCommand) {
  for (const char* path : {HASHDEMO_DOC "/hashdemo.1.in", HASHDEMO_DOC "/hashdemo.hu.1.in"}) {
    const std::string page = ManPageText(path);
    for (const Command& command : CommandsOf(GetParam())) {
      const std::string word = Utf8(command.Words.Word);
      EXPECT_NE(page.find(word), std::string::npos) << path << ": " << command.Of << " " << word;
      EXPECT_TRUE(HasLetter(page, command.Words.Letter)) << path << ": " << word;
    }
  }
}

// A row of names starts at the same column in every language, so that every
// line takes as many screen rows.
TEST_P(LanguageTables, TextsThatOpenARowOfNamesAreAsLongAsTheHungarian) {
  const TextTable& hungarian = kHungarianTexts;
  const TextTable& t = *GetParam().Texts;
  EXPECT_EQ(t.InsertChain.size(), hungarian.InsertChain.size());
  EXPECT_EQ(t.Search.ListOpening.size(), hungarian.Search.ListOpening.size());
  EXPECT_EQ(t.Delete.ListOpening.size(), hungarian.Delete.ListOpening.size());
}

INSTANTIATE_TEST_SUITE_P(Every, LanguageTables, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<LanguageEntry>& language) {
                           return std::string(language.param.Name);
                         });

}  // namespace

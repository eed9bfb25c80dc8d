// The lab's command line: editing keys as GetKey gives them, on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "console/cp852.h"
#include "console/keys.h"
#include "console_fixture.h"
#include "lines/line_editor.h"
#include "lines/script.h"

namespace {

// GetKey's codes: a cursor key is 0 and then its scan code.
constexpr int kEnter = '\r';
const std::vector<int> kLeft = {kExtendedKey, kScanLeft};
const std::vector<int> kRight = {kExtendedKey, kScanRight};
const std::vector<int> kHome = {kExtendedKey, kScanHome};
const std::vector<int> kEnd = {kExtendedKey, kScanEnd};
const std::vector<int> kUp = {kExtendedKey, kScanUp};
const std::vector<int> kDown = {kExtendedKey, kScanDown};
const std::vector<int> kDel = {kExtendedKey, kScanDel};
const std::vector<int> kF1 = {kExtendedKey, kScanF1};

struct Keys {
  std::vector<int> Codes;
  Keys(const char* text) {
    for (const char* c = text; *c; ++c) Codes.push_back(static_cast<unsigned char>(*c));
  }
  Keys(const std::vector<int>& codes) : Codes(codes) {}
  Keys(int code) : Codes{code} {}
};

std::vector<int> Typed(std::initializer_list<Keys> keys) {
  std::vector<int> all;
  for (const Keys& k : keys) all.insert(all.end(), k.Codes.begin(), k.Codes.end());
  return all;
}

class LineEditorTest : public ConsoleTest {
 protected:
  std::string Edit(const std::vector<int>& keys) {
    device_.Keys.assign(keys.begin(), keys.end());
    device_.Keys.push_back(kEnter);
    return EditLine("> ", 77, history_);
  }
  LineHistory history_;
};

struct Editing {
  const char* Name;
  std::vector<int> Keys;
  std::string Line;
};

void PrintTo(const Editing& editing, std::ostream* out) {
  *out << editing.Name;
}

class LineEditing : public LineEditorTest, public testing::WithParamInterface<Editing> {};

TEST_P(LineEditing, GivesTheLineAsShown) {
  EXPECT_EQ(Edit(GetParam().Keys), GetParam().Line);
  EXPECT_EQ(Shown(1, 1), (std::vector<std::string>{"> " + Utf8(GetParam().Line)}));
  EXPECT_EQ(ConsoleScreen().Column(), 2 + static_cast<int>(GetParam().Line.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditing,
    testing::Values(Editing{"Letters", Typed({"f Kiss Anna"}), "f Kiss Anna"},
                    Editing{"Cp852Letters", Typed({Cp852Text<"f Ödön">.data()}),
                            std::string(Cp852Text<"f Ödön">)},
                    // Terminals send DEL (0x7F) or BS (0x08) for Backspace.
                    Editing{"Backspace", Typed({"abcd", 0x7F, 0x08}), "ab"},
                    Editing{"BackspaceAtTheStart", Typed({"ab", kHome, 0x7F}), "ab"},
                    Editing{"LeftThenInsert", Typed({"ac", kLeft, "b"}), "abc"},
                    Editing{"LeftPastTheStart", Typed({"b", kLeft, kLeft, kLeft, "a"}), "ab"},
                    Editing{"RightPastTheEnd", Typed({"ab", kLeft, kRight, kRight, "c"}), "abc"},
                    Editing{"HomeAndEnd", Typed({"bc", kHome, "a", kEnd, "d"}), "abcd"},
                    Editing{"DelAtTheCursor", Typed({"xabc", kHome, kDel, kEnd, kDel}), "abc"},
                    Editing{"BackspaceInTheMiddle", Typed({"abxc", kLeft, 0x7F}), "abc"},
                    Editing{"EscEmptiesTheLine", Typed({"abc", 0x1B, "d"}), "d"},
                    Editing{"OtherKeysDoNothing", Typed({"a", kF1, '\t', 0x01, 0, 0, "b"}), "ab"},
                    Editing{"AtMost77Characters", std::vector<int>(80, 'a'), std::string(77, 'a')}),
    CaseName());

TEST_F(LineEditorTest, TheCursorStandsWhereTheEditingIs) {
  device_.Keys.assign({'a', 'b', 'c', kExtendedKey, kScanLeft, kExtendedKey, kScanLeft});
  device_.Keys.push_back(kEnter);
  EditLine("> ", 77, history_);
  // The screen at the wait for Enter: the cursor under the b.
  EXPECT_EQ(device_.Waits.back().Column(), 3);
  EXPECT_EQ(device_.Waits.back().RowText(0), "> abc");
}

TEST_F(LineEditorTest, AShorterLineLeavesNothingBehind) {
  Edit(Typed({"abcdef", kHome, kDel, kDel, kDel}));
  EXPECT_EQ(ConsoleScreen().RowText(0), "> def");
}

TEST_F(LineEditorTest, UpAndDownGoThroughTheLinesGivenSoFar) {
  Edit(Typed({"f Kiss Anna"}));
  Edit(Typed({"   "}));  // blank: not kept
  Edit(Typed({"k Kiss Anna"}));
  Edit(Typed({kUp, kUp, kDown}));  // the same line again: kept once
  EXPECT_EQ(history_.Lines, (std::vector<std::string>{"f Kiss Anna", "k Kiss Anna"}));
  EXPECT_EQ(Edit(Typed({kUp})), "k Kiss Anna");
  // Up stops at the oldest line; a line recalled and given again is the newest.
  EXPECT_EQ(Edit(Typed({kUp, kUp, kUp})), "f Kiss Anna");
  EXPECT_EQ(history_.Lines.back(), "f Kiss Anna");
  // A recalled line is edited at its end.
  EXPECT_EQ(Edit(Typed({kUp, kUp, 0x7F, 0x7F, "ton"})), "k Kiss Anton");
  // Down past the newest gives back the line being typed.
  EXPECT_EQ(Edit(Typed({"t Ki", kUp, kUp, kDown, kDown, "ss"})), "t Kiss");
  EXPECT_EQ(Edit(Typed({kDown})), "");
}

// Esc gives up what is shown, a recalled line too: Up then starts again from
// the newest line, as at a fresh prompt.
TEST_F(LineEditorTest, AfterEscUpStartsFromTheNewestLine) {
  Edit(Typed({"f Kiss Anna"}));
  Edit(Typed({"k Kiss Anna"}));
  Edit(Typed({"t Kiss Anna"}));
  EXPECT_EQ(Edit(Typed({kUp, kUp, kUp, 0x1B, kUp})), "t Kiss Anna");
  EXPECT_EQ(Edit(Typed({"l", kUp, 0x1B, kDown})), "");
}

TEST_F(LineEditorTest, RecallingAShorterLineBlanksTheRest) {
  Edit(Typed({"l"}));
  Edit(Typed({"f Kiss Anna", kUp}));
  EXPECT_EQ(ConsoleScreen().RowText(0), "> l");
}

}  // namespace

namespace {

struct ScriptLine {
  const char* Name;
  std::string Bytes;
  std::string Text;  // UTF-8
};

void PrintTo(const ScriptLine& line, std::ostream* out) {
  *out << line.Name;
}

class ScriptLines : public testing::TestWithParam<ScriptLine> {};

// A script's line is read as the same keys typed at the prompt would be.
TEST_P(ScriptLines, AreReadAsTypedKeys) {
  EXPECT_EQ(Utf8(ScriptLineText(GetParam().Bytes, Utf8Charset())), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ScriptLines,
    testing::Values(ScriptLine{"Utf8Letters", "f Kovács Ödön", "f Kovács Ödön"},
                    ScriptLine{"ALetterCp852Lacks", "f Muñoz", "f Mu?oz"},
                    ScriptLine{"TabIsABlank", "k\tKiss Anna", "k Kiss Anna"},
                    ScriptLine{"CrLfLineEnd", "l\r", "l"},
                    ScriptLine{"CursorKeysAndALoneEsc", "f \x1b[DKiss\x1b", "f Kiss"}),
    CaseName());

}  // namespace

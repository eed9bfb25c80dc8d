// Every text of every table, in both languages, is shown by a checked-in
// session (tests/data/*.transcript, compared byte for byte by their own
// tests) or by a test named here that compares it: so a text swapped with
// another, or written wrong, fails a test. The fields are read from the
// tables' headers, so a text added to a table and to neither fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp852_text.h"
#include "texts/design_texts.h"
#include "texts/fault_texts.h"
#include "texts/texts.h"

namespace {

namespace fs = std::filesystem;

// Calls X once for each member of TextTable; Fields supplies the X that turns a name into a Field.
// The order of the names is free, since the check against the header compares sets. A member
// removed from the table but left here stops the build, and one added to the table but not here
// fails EveryFieldOfEveryTableIsChecked. Members that are plain numbers belong here too, because
// Declared goes by the form of a declaration and not by its type.
#define TEXT_TABLE_FIELDS(X)                                                                                          \
  X(InsertTitle)                                                                                                      \
  X(ListTitle)                                                                                                        \
  X(LabTitle)                                                                                                         \
  X(InsertOpening)                                                                                                    \
  X(InsertAfterName) X(InsertBucket) X(InsertBeforeCount) X(InsertAfterCount) X(InsertChain) X(                       \
      Search) X(Delete) X(ProbeIndexWidth) X(ProbeBeforeCount) X(ProbeAfterCount) X(ListTotal)                        \
      X(ListColliding) X(ListShortest) X(ListLongest) X(ListAverage) X(ListLengthWidth) X(                            \
          ListAverageWidth) X(SearchesMade) X(DeletionsMade) X(Successes) X(Comparisons)                              \
          X(LabInsert) X(LabSearch) X(LabDelete) X(LabList) X(LabGenerate) X(LabEmpty) X(                             \
              LabHash) X(LabDraw) X(LabQuiz) X(LabHelp) X(LabEnd) X(LabHelpPage)                                      \
              X(LabPageWaitSign) X(LabMissingName) X(LabLackingLetter) X(LabSeparatorInName) X(                       \
                  LabTooLong) X(LabTooLongEnd) X(LabTableFull) X(LabSearched) X(LabDeleted)                           \
                  X(LabNotFound) X(LabSoFar) X(LabSuccessful) X(LabComparisons) X(LabCountRange) X(                   \
                      LabSeedRange) X(LabRoomLeft) X(LabRoomLeftEnd) X(LabEmptied) X(LabEmptiedEnd)                   \
                      X(LabUnknownCommand) X(LabUnknownCommandEnd) X(LabNothingAfter) X(                              \
                          LabNothingAfterEnd) X(LabHashHeading) X(LabHashHeadingEnd) X(LabHashRule)                   \
                          X(LabHashColumns) X(LabHashResult) X(LabHashBucket) X(LabHashBucketEnd) X(                  \
                              LabDrawHeading) X(LabDrawHeadingEnd) X(LabDrawBucketColumn)                             \
                              X(LabDrawCountColumn) X(LabDrawNames) X(LabDrawEmpty) X(QuizTitle) X(                   \
                                  QuizSeed) X(QuizSeedAgain) X(LabQuizAgain) X(QuizSeedAgainEnd)                      \
                                  X(QuizHowTo) X(QuizNumber) X(QuizOf) X(QuizNumberEnd) X(                            \
                                      QuizBucketAsk) X(QuizBucketAskEnd) X(QuizBytes) X(QuizChainIn)                  \
                                      X(QuizChainHolds) X(QuizChainEnd) X(QuizChainEmpty) X(                          \
                                          QuizSearchAsk) X(QuizSearchAskEnd) X(QuizDeleteAsk)                         \
                                          X(QuizDeleteAskEnd) X(QuizLinear) X(QuizQuadratic) X(                       \
                                              QuizSlotsTaken) X(QuizSlotsEnd) X(QuizSlotAsk)                          \
                                              X(QuizSlotAskHome) X(QuizSlotAskEnd) X(QuizRight) X(                    \
                                                  QuizWrong) X(QuizUnanswered) X(QuizXor) X(QuizWhyUtf8)              \
                                                  X(QuizWhySummed) X(QuizWhyFirstDigit) X(                            \
                                                      QuizWhyXor) X(QuizWhyEmpty) X(QuizWhyStopTwice)                 \
                                                      X(QuizWhyMissAll) X(QuizWhyCount) X(                            \
                                                          QuizWhyNotInChain) X(QuizWhyFirstCopy)                      \
                                                          X(QuizWhyDeletion) X(QuizWhySlotTaken) X(                   \
                                                              QuizWhyLinearSlot) X(QuizWhyLinear) X(QuizWhyQuadratic) \
                                                              X(QuizBucketHint) X(QuizNumberHint) X(                  \
                                                                  QuizChainHint) X(QuizSlotHint)                      \
                                                                  X(QuizScore) X(QuizScoreEnd) X(                     \
                                                                      QuizAgain) X(QuizYes)                           \
                                                                      X(QuizNo) X(Usage) X(UnknownArgument) X(        \
                                                                          UnknownArgumentEnd) X(UnknownLanguage)      \
                                                                          X(UnknownLanguageEnd) X(                    \
                                                                              BadSeed) X(BadSeedEnd)                  \
                                                                              X(SeedWithoutQuiz) X(                   \
                                                                                  QuizWithLab) X(NeedsATerminal)      \
                                                                                  X(TerminalReasons) X(               \
                                                                                      TerminalErrorCode)              \
                                                                                      X(TerminalErrorCodeEnd)         \
                                                                                          X(TranscriptLost)           \
                                                                                              X(OutputLost) \
  X(LabPredict) X(QuizChainHintEnd) X(QuizExplainBucket) X(QuizExplainComparisons)             \
  X(QuizExplainChain) X(QuizExplainSlot) X(PredictBucketAsk) X(PredictBucketAskEnd)            \
  X(PredictSlotAsk) X(PredictSlotAskHome) X(PredictSlotAskEnd) X(PredictSearchAsk)             \
  X(PredictSearchAskEnd) X(PredictChainIn) X(PredictDeleteAsk) X(PredictDeleteAskEnd)          \
  X(PredictSearchHint) X(PredictSkipped) X(PredictWhyFound) X(PredictWhyPlace)                 \
  X(PredictWhyBucket) X(PredictSummary) X(PredictKindPlaces) X(PredictKindSearches)            \
  X(PredictKindDeletions) X(PredictRightOf) X(PredictSlips) X(PredictFirstAt)                  \
  X(PredictFirstAtEnd) X(PredictNoSlips) X(PredictOff) X(PredictUntilSure) X(PredictEvery)     \
  X(PredictEveryEnd) X(PredictRange) X(PredictWithQuiz) X(BadPredict)

// The same list for DesignTexts. These names go into the Fields without a prefix, like those of
// TextTable, so a name used in both tables would merge into one in the sets of names and would
// share its entries in kNamedCases and kNotYetShown. Keep the names of the two tables apart.
#define DESIGN_TEXTS_FIELDS(X)                                                                    \
  X(Show)                                                                                         \
  X(Size)                                                                                         \
  X(Hash)                                                                                         \
  X(Strategy)                                                                                     \
  X(Growth) X(Measure) X(Compare) X(HelpPage) X(HashWords) X(HashNames) X(StrategyWords) X(       \
      StrategyNames) X(GrowthWords) X(GrowthNames) X(DesignHeading) X(BucketsUnit) X(SlotsUnit)   \
      X(HashLabel) X(StrategyLabel) X(GrowthLabel) X(LimitLabel) X(NamesLabel) X(Rebuilt) X(      \
          RebuiltEnd) X(Refused) X(RefusedEnd) X(ProgramDesignOnly) X(SizeRange) X(UnknownChoice) \
          X(AmbiguousChoice) X(MissingChoice) X(LimitRange) X(KeyDrawn) X(KeyGiven) X(KeyGivenEnd) X(KeyForm) X(KeyNotYet) X(Flood) X(Score) X(FloodRange) X(FloodKeyed) X(FloodMade) X(FloodLand) X(FloodBucket) X(FloodBucketEnd) X(FloodSlot) X(FloodSlotEnd) X(FloodReordered) X(FloodSearched) X(FloodFewer) X(FloodIn) X(FloodInEnd) X(FloodScore) X(ScoreHeading) X(ScoreHeadingEnd) X(ScoreColumns) X(CopyWords) X(LooksFirstLabel) X(LooksFirst) X(AlreadyHeld) X(AlreadyHeldEnd) X(Reach) X(ReachHeading) X(ReachChaining) X(ReachCount) X(ReachCountOf) X(ReachCountEnd) X(ReachStepIs) X(ReachStepsRow) X(ReachStepsSlots) X(ReachWithStep) X(ReachHome) X(ReachEverySlot) X(ReachHomesMore) X(ReachNever) X(ReachFirst) X(ReachFirstLoad) X(ReachFirstEnd) X(ReachWhy) X(ReachWhySlots) X(ReachStepWhy) X(ReachStepShares) X(ReachStepOnly) X(ReachStepSlots) X(ReachFill) X(ReachFillStep) X(ReachTail) X(ReachTailEnd) X(InsertFrom) X(FromEnd) X(           \
              StepLabel) X(InsertTrying) X(Trying) X(Empty) X(Tombstone) X(Placed) X(PlacedEnd)   \
              X(NoReachable) X(Full) X(SearchFrom) X(DeleteFrom) X(ProbeFromEnd) X(Buried) X(     \
                  BuriedEnd) X(GrowLoad) X(GrowAbove) X(GrowSizes) X(GrowArrow) X(GrowNames)      \
                  X(GrowFailed) X(GrowAtLargest) X(GrowAtLargestEnd) X(GrowPassed) X(             \
                      GrowPassedEnd) X(GrowStillAbove) X(ListTombstone) X(ListHome) X(ListNames)  \
                      X(ListTombstones) X(ListEmpties) X(ListLoad) X(MeasureHeading) X(Rule)      \
                          X(Columns) X(Hit) X(Miss) X(NoFigure) X(EmptyBuckets) X(EmptySlots)     \
                              X(Tombstones) X(CollidingChains) X(CollidingSlots) X(LongestChain)  \
                                  X(LongestCluster) X(LongestProbe) X(ChainTable)                 \
                                      X(ChainTableGaps) X(SpreadLabel) X(SpreadFreedom)           \
                                          X(SpreadStatistic) X(SpreadCritical) X(SpreadEven)      \
                                              X(SpreadUneven) X(SpreadRough) X(OneBucket)         \
                                                  X(SpreadUntested) X(HeldTwice) X(HeldTwiceEnd)  \
                                                      X(HeldTwiceWhy) X(CompareHeading)           \
                                                          X(CompareHeadingEnd) X(CompareColumns)  \
                                                              X(CompareUnplaced)                  \
                                                                  X(CompareUnplacedEnd) \
  X(Curve) X(Twin) X(Explain) X(CurveHits) X(CurveMisses) X(CurveMarks) X(CurveLegend)         \
  X(CurveAbout) X(CurveAboutHash) X(CurveAboutEnd) X(CurveAxis) X(CurveColumns)                \
  X(CurveUnplaced) X(CurveTooSlow) X(CurveStopAt) X(CurveSizeRange) X(TwinOn) X(TwinOff)       \
  X(TwinUsage) X(TwinHeading) X(TwinHeadingSize) X(TwinHeadingEnd) X(TwinVisited)             \
  X(TwinComparisons) X(TwinHere) X(TwinInTwin) X(TwinEnd) X(ExplainInsert) X(ExplainSearch)    \
  X(ExplainDelete) X(ExplainIn) X(ExplainSize) X(ExplainEnd) X(ExplainAlgorithm)               \
  X(ExplainSteps) X(ExplainNothing) X(ChainInsertLines) X(ChainProbeLines) X(SlotInsertLines)  \
  X(SlotProbeLines) X(ValueHash) X(ValueBucket) X(ValueHome) X(ValueCompared) X(ValueCost)          \
  X(MoveFromHome) X(MoveTakes) X(MoveOf) X(MoveGoesOn) X(MoveLands) X(MoveEvicting) \
  X(MoveToOther) X(EarlyStop) X(EarlyStopSlot) X(EarlyStopStands) X(EarlyStopProbe) \
  X(EarlyStopEnd) X(Emptied) X(EmptiedEnd) X(ShiftHeading) X(ShiftEnds) X(ShiftEmpty) \
  X(ShiftHome) X(CuckooPlaces) X(CuckooAnd) X(CuckooBound) X(CuckooBoundEnd) X(CuckooRebuilt) \
  X(CuckooRebuiltTries) X(CuckooRebuiltEnd) X(CuckooGaveUp) X(CuckooEvictions) X(LengthsLabel) \
  X(LengthsLongest) X(LengthsVariance) X(LinearLengths) X(CuckooFirst) X(CuckooSecond) \
  X(CuckooEvicted) X(CuckooRebuilds) X(ReachCuckoo) X(CurveCuckooStop) X(RobinInsertLines) \
  X(RobinProbeLines) X(CuckooInsertLines) X(CuckooProbeLines) X(ValueDistance) X(ValueTheirs) \
  X(ValueEvictions) X(ListOther) X(CurveColumnsMoving) X(CurveNoNewNames)

// The list for FaultTexts, whose names get the prefix "Fault" in Fields. Emptied is in DesignTexts
// as well, and the prefix makes this one FaultEmptied. The exemption lists need the prefixed form
// too, which is why BadFault appears there as FaultBadFault.
#define FAULT_TEXTS_FIELDS(X)                                                                  \
  X(Title) X(Exercise) X(Again) X(LabAgain) X(AgainEnd) X(HowTo) X(Emptied) X(EmptiedEnd)        \
  X(Endless) X(WhichStep) X(WhichStepEnd) X(StepHint) X(StepHintEnd) X(OutcomeAsk)              \
  X(OutcomeAskEnd) X(OutcomeHow) X(OutcomeHint) X(OutcomeHintEnd) X(None) X(SoundStep)          \
  X(SoundStepEnd) X(What) X(Why) X(Another) X(LabWord) X(LabRange) X(BadFault) X(FaultAlone)

using Pieces = std::vector<std::string_view>;

// The Add overloads break a table member of whatever type into single texts, and the compiler
// picks one by the member's type. A member of a type that none of them accepts stops the build
// until an overload is written for it. This one has to be declared first because the others call
// it. The views copy nothing, so the tables must outlive the Pieces.
void Add(Pieces& pieces, std::string_view text) {
  pieces.push_back(text);
}
// A number has no text to look for. Its field is still listed, with no pieces, so it counts in the
// comparison with the header and passes the search of the sessions.
void Add(Pieces&, int) {}
// Both forms are required, so some session has to show the text for one and some session the text
// for many.
void Add(Pieces& pieces, const CountedText& text) {
  Add(pieces, text.One);
  Add(pieces, text.Many);
}
void Add(Pieces& pieces, const CommandWord& word) {
  Add(pieces, word.Word);
}
// The members of a nested struct are named by hand here and in the similar overloads below.
// Declared reads only the three tables themselves, so a text added to ProbeTexts is looked for
// only once it is added to this list.
void Add(Pieces& pieces, const ProbeTexts& texts) {
  for (std::string_view text : {texts.Title, texts.Opening, texts.AfterKey, texts.ListOpening}) {
    Add(pieces, text);
  }
}
void Add(Pieces& pieces, const LabProbeTexts& texts) {
  Add(pieces, texts.Found);
  Add(pieces, texts.Kind);
}
// Each element becomes a piece of its own, so a missing line is reported by itself and the lines
// need not follow one another in a session.
void Add(Pieces& pieces, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) Add(pieces, line);
}
// An array matches this template exactly, so it is chosen over a conversion to the span above;
// both take one piece per element. An element left empty does no harm, as the search skips empty
// lines.
template <std::size_t N>
void Add(Pieces& pieces, const std::array<std::string_view, N>& names) {
  for (std::string_view name : names) Add(pieces, name);
}
// TerminalReasons is in kNotYetShown for both languages, so these pieces are gathered but not
// searched for at present. They will be as soon as an entry is taken off that list. A reason added
// to the struct has to be added here by hand.
void Add(Pieces& pieces, const TerminalReasonTexts& r) {
  for (std::string_view text :
       {r.DeviceOpen, r.NoControllingTerminal, r.CannotOpenTty, r.NotATerminal,
        r.CannotReadTerminalMode, r.CannotSetTerminalMode, r.Mintty, r.NoConsoleInput,
        r.NoConsoleOutput, r.NotAConsole, r.CannotCreateEvent, r.CannotHandleBreak,
        r.CannotSetConsoleInputMode}) {
    Add(pieces, text);
  }
}

// One table member with its texts in both languages. Name is the key that has to match in three
// places: the names read from the headers, kNamedCases and kNotYetShown. The texts are kept in the
// tables' own encoding and become UTF-8 only when they are searched for.
struct Field {
  std::string Name;
  Pieces Hungarian;
  Pieces English;
};

// Builds the Fields by expanding the three lists, each with an X of its own that reads the same
// member from the Hungarian and the English table. X(BadSeed), for example, pushes a Field named
// "BadSeed" with no pieces, then adds kHungarianTexts.BadSeed and kEnglishTexts.BadSeed to it.
std::vector<Field> Fields() {
  std::vector<Field> fields;
// The push has to come first, since both Add calls write to fields.back(). X ends in its own
// semicolon because the lists put nothing between their calls. It is undefined after each list, as
// a macro can't be defined again with another body while it stands.
#define X(name)                                       \
  fields.push_back({#name, {}, {}});                  \
  Add(fields.back().Hungarian, kHungarianTexts.name); \
  Add(fields.back().English, kEnglishTexts.name);
  TEXT_TABLE_FIELDS(X)
#undef X
#define X(name)                                             \
  fields.push_back({#name, {}, {}});                        \
  Add(fields.back().Hungarian, kHungarianDesignTexts.name); \
  Add(fields.back().English, kEnglishDesignTexts.name);
  DESIGN_TEXTS_FIELDS(X)
#undef X
  // The fault exercise's fields, named apart from the other tables' alike.
#define X(name)                                            \
  fields.push_back({"Fault" #name, {}, {}});               \
  Add(fields.back().Hungarian, kHungarianFaultTexts.name); \
  Add(fields.back().English, kEnglishFaultTexts.name);
  FAULT_TEXTS_FIELDS(X)
#undef X
  return fields;
}

// Binary mode keeps the bytes as they are in the file, carriage returns included. A file that
// can't be opened gives an empty string and no error here; the callers notice it by what they then
// fail to find.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The members a table's header declares.
std::set<std::string> Declared(const std::string& header, const std::string& table) {
  // The header is read as text when the test runs, because the lists above can't tell which
  // members they lack. The set returned holds bare names, without the "Fault" prefix.
  std::string text = ReadAll(fs::path(HASHDEMO_SOURCE) / header);
  // The name must be followed by a blank and the brace, which rules out a forward declaration or a
  // longer name. If the struct isn't found, start is npos and the substr below throws
  // std::out_of_range, so a renamed struct fails the test instead of passing as one without
  // members.
  std::size_t start = text.find("struct " + table + " {");
  // The closing brace has to be at the start of its line; an indented one inside the struct
  // doesn't end the search.
  std::size_t end = text.find("\n};", start);
  std::set<std::string> names;
  std::istringstream body(text.substr(start, end - start));
  std::string line;
  // Drops the line that opens the struct, so the loop begins with its first member.
  std::getline(body, line);
  // Matches a type, blanks, a name, an optional array size in digits, and the semicolon. "
  // std::string_view Title;" gives Title, and "  int Widths[3];" gives Widths. The header has to
  // keep to this form with one member to a line: from "int A, B;" only B would be taken. Comment
  // lines don't match, because a slash isn't among the characters allowed before the name. A
  // comment after the semicolon does no harm.
  const std::regex member(R"(^\s*[\w:<>, ]+?\s+(\w+)(\[\d+\])?;)");
  while (std::getline(body, line)) {
    std::smatch m;
    if (std::regex_search(line, m, member)) names.insert(m[1]);
  }
  return names;
}

// Compares the names in both directions: a member the lists lack and a listed name the headers
// don't declare in this form both make the sets differ. This is what lets the next test speak for
// every text, since that one sees only what Fields returns.
TEST(TextTables, EveryFieldOfEveryTableIsChecked) {
  std::set<std::string> listed;
  for (const Field& field : Fields()) listed.insert(field.Name);
  std::set<std::string> declared = Declared("texts/texts.h", "TextTable");
  for (const std::string& name : Declared("texts/design_texts.h", "DesignTexts")) {
    declared.insert(name);
  }
  for (const std::string& name : Declared("texts/fault_texts.h", "FaultTexts")) {
    // The same prefix as in Fields; without it no member of FaultTexts would match its entry.
    declared.insert("Fault" + name);
  }
  EXPECT_EQ(declared, listed) << "a field of texts/texts.h or texts/design_texts.h is missing "
                                 "from this test's lists, or one listed is gone";
}

// The texts no session shows, and the test that compares each instead.
const std::map<std::string, std::string> kNamedCases = {
    {"Usage", "TheManPageTellsWhatTheHelpTells"},
    {"UnknownArgument", "WrongArgument"},
    {"UnknownArgumentEnd", "WrongArgument"},
    {"UnknownLanguage", "WrongArgument"},
    {"UnknownLanguageEnd", "WrongArgument"},
    {"BadSeed", "WrongArgument"},
    {"BadSeedEnd", "WrongArgument"},
    {"SeedWithoutQuiz", "WrongArgument"},
    {"QuizWithLab", "WrongArgument"},
    {"PredictWithQuiz", "WrongArgument"},
    {"BadPredict", "WrongArgument"},
    {"FaultBadFault", "WrongArgument"},
    {"FaultFaultAlone", "WrongArgument"},
    // A transcript waits for nothing, so it shows no sign of a wait: the
    // terminal's sessions compare it on the bottom row.
    {"LabPageWaitSign", "TheKeyThatTurnsAPageStartsTheNextCommand"},
    {"NeedsATerminal", "WithoutAnOptionTheRunNeedsATerminal"},

    // They take hundreds of names to reach.
    {"GrowFailed", "LabFull"},
    {"LabTableFull", "LabFull"},
    {"LabRoomLeft", "LabFull"},
    {"LabRoomLeftEnd", "LabFull"},
    {"LabDrawEmpty", "TheDrawingCountsOneEmptyBucketAsOne"},
};

// Texts no session shows yet, in the language given: each a debt, listed so
// that the test holds every other text and any text added later.
const std::set<std::pair<std::string, std::string>> kNotYetShown = {
    // Shown in English by LinearSlotInEnglish (tests/quiz/quiz_test.cpp).
    {"QuizWhyLinearSlot", "en"},
    // No two English choices share a beginning.
    {"AmbiguousChoice", "en"},
    // Said when the system fails: the tests make some of these failures and
    // compare what is said (WithoutAnOptionTheRunNeedsATerminal, ClosedStream,
    // InfoToClosedOutput, the Wine tests), not every kind in every language.
    {"TerminalReasons", "hu"},
    {"TerminalReasons", "en"},
    {"TerminalErrorCode", "hu"},
    {"TerminalErrorCode", "en"},
    {"TerminalErrorCodeEnd", "hu"},
    {"TerminalErrorCodeEnd", "en"},
    {"TranscriptLost", "hu"},
    {"TranscriptLost", "en"},
    {"OutputLost", "hu"},
    {"OutputLost", "en"},
    // A cuckoo rebuild that took one try, and a cuckoo curve that ran out of
    // names (a size of several thousand; sweep_test holds it): no session
    // makes them yet.
    {"CuckooRebuiltTries", "hu"},
    {"CurveNoNewNames", "hu"},
    {"CurveNoNewNames", "en"},
    {"CuckooRebuiltTries", "en"},
};

// Takes blanks and line ends off both ends, so a text is found however it is padded: "  ab " has
// its first character at 2 and its last at 3, which leaves the two characters "ab". Blanks inside
// the text stay and have to match.
std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \r\n");
  // A text of nothing but blanks has no first character, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Looks for each line of each text in all the transcripts together. A match anywhere is enough, in
// whichever session and language, so this test shows only that a text appears. That it appears in
// the right place is held by the tests that compare the sessions byte for byte. When a new text
// fails here, extend a session to show it, or name the test that compares it in kNamedCases.
TEST(TextTables, EveryTextIsShownBySomeSessionOrNamedTest) {
  // One string for all sessions; the order in which the directory yields them is not fixed and
  // makes no difference to the search.
  std::string sessions;
  for (const auto& entry : fs::directory_iterator(HASHDEMO_TEST_DATA)) {
    // The directory also holds files of other kinds, such as the screen record of the standard
    // run, and they don't count as sessions.
    if (entry.path().extension() == ".transcript") sessions += ReadAll(entry.path());
  }
  std::string tests;
  for (const auto& entry : fs::recursive_directory_iterator(HASHDEMO_TESTS)) {
    std::string extension = entry.path().extension().string();
    if (extension == ".cpp" || extension == ".mjs" || extension == ".cmake") {
      tests += ReadAll(entry.path());
    }
  }
  for (const auto& [field, test] : kNamedCases) {
    EXPECT_NE(tests.find(test), std::string::npos) << field << ": no test " << test;
  }
  for (const Field& field : Fields()) {
    // A named case is left out in both languages.
    if (kNamedCases.count(field.Name)) continue;
    for (const Pieces* pieces : {&field.Hungarian, &field.English}) {
      // The addresses are compared, not the contents, so the language is right even for a field
      // whose two lists are equal, such as a number with no pieces at all.
      std::string language = pieces == &field.Hungarian ? "hu" : "en";
      // The exemption is for one language only: QuizWhyLinearSlot is listed for "en", so its
      // Hungarian text must still be found in a session.
      if (kNotYetShown.count({field.Name, language})) continue;
      for (std::string_view piece : *pieces) {
        // A text of several lines is shown line by line.
        std::istringstream lines(Utf8(piece));
        std::string line;
        // An empty text yields no line at all, and one that ends in a line feed yields no extra
        // line after it. Where lines end in \r\n, the \r stays on the line and Trimmed removes it.
        while (std::getline(lines, line)) {
          std::string shown = Trimmed(line);
          // find reports an empty string at position 0 of any text, so searching for one would
          // prove nothing.
          if (shown.empty()) continue;
          // An EXPECT lets the loop go on after a failure, so one run names every text that is
          // missing, with its field and language.
          EXPECT_NE(sessions.find(shown), std::string::npos)
              << field.Name << " (" << language << "): no session shows \"" << shown << "\"";
        }
      }
    }
  }
}

}  // namespace

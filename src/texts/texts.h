#pragma once
// Every text the program writes, by one name each, in the language chosen
// once at the start (--lang). Each language's texts are a file of their own
// (texts_hu.cpp, texts_en.cpp); the code that writes them never asks which
// language it is. All texts are CP852 bytes: written in UTF-8 in the source
// and turned into CP852 while compiling (console/cp852.h).
//
// The run's screens hold the same numbers and names, in the same order and on
// the same rows, in every language: a trace takes as many rows in one as in
// the other, so the pages break alike. The texts that open a row of names (the
// chain after an insertion, the walk of a probe) therefore have the same
// length in every language, since the names after them wrap where that
// length puts them.

#include <cstdint>
#include <span>
#include <string_view>

// The languages the program speaks, in the order of kLanguages
// (texts/languages.h), which holds each one's code and tables.
// kCount is none: the number of languages.
enum class Language { kHungarian, kEnglish, kCount };

// A text that follows a count: "1 name" but "2 names". A language without
// such agreement gives the same text twice.
struct CountedText {
  std::string_view One;
  std::string_view Many;
  std::string_view For(int32_t count) const { return count == 1 ? One : Many; }
};

// One probe kind's texts: the page title, then line 1 as
//   Opening '"' key '"' AfterKey bucket(ProbeIndexWidth) BeforeCount count AfterCount
// and line 2 as ListOpening and the names walked.
struct ProbeTexts {
  std::string_view Title;
  std::string_view Opening;
  std::string_view AfterKey;
  std::string_view ListOpening;
};

// A lab command: its letter and its word, either of which names it.
struct CommandWord {
  char Letter;
  std::string_view Word;
};

// A lab probe's answer: its outcome when found, and its kind in the totals.
struct LabProbeTexts {
  std::string_view Found;
  CountedText Kind;
};

// Why there is no terminal to run on, a text for each kind the platform
// reports (TerminalFailure, platform/terminal.h).
struct TerminalReasonTexts {
  std::string_view DeviceOpen;
  std::string_view NoControllingTerminal;
  std::string_view CannotOpenTty;
  std::string_view NotATerminal;
  std::string_view CannotReadTerminalMode;
  std::string_view CannotSetTerminalMode;
  std::string_view Mintty;
  std::string_view NoConsoleInput;
  std::string_view NoConsoleOutput;
  std::string_view NotAConsole;
  std::string_view CannotCreateEvent;
  std::string_view CannotHandleBreak;
  std::string_view CannotSetConsoleInputMode;
};

struct TextTable {
  // Page titles: each ends in CR LF, which ShowPage counts when it centres it.
  std::string_view InsertTitle;
  std::string_view ListTitle;
  std::string_view LabTitle;

  // The insertion's three rows:
  //   InsertOpening name InsertAfterName
  //   InsertBucket bucket InsertBeforeCount count InsertAfterCount
  //   InsertChain and the names already in the chain, separated by '/'
  std::string_view InsertOpening;
  std::string_view InsertAfterName;
  std::string_view InsertBucket;
  std::string_view InsertBeforeCount;
  CountedText InsertAfterCount;
  std::string_view InsertChain;

  ProbeTexts Search;
  ProbeTexts Delete;
  int ProbeIndexWidth;
  std::string_view ProbeBeforeCount;
  CountedText ProbeAfterCount;

  // The listing's statistics, each followed by its number; the shortest and
  // the longest chain in fields of ListLengthWidth, the average (with two
  // decimals) in one of ListAverageWidth.
  std::string_view ListTotal;
  std::string_view ListColliding;
  std::string_view ListShortest;
  std::string_view ListLongest;
  std::string_view ListAverage;
  int ListLengthWidth;
  int ListAverageWidth;

  // A probe phase's summary, each followed by its number.
  std::string_view SearchesMade;
  std::string_view DeletionsMade;
  std::string_view Successes;
  std::string_view Comparisons;

  // The lab: its commands, its help page (one text a row) and its answers.
  // A text before a number ends where the number follows; "End" texts come
  // after it.
  CommandWord LabInsert;
  CommandWord LabSearch;
  CommandWord LabDelete;
  CommandWord LabList;
  CommandWord LabGenerate;
  CommandWord LabEmpty;
  CommandWord LabHash;
  CommandWord LabDraw;
  CommandWord LabQuiz;
  CommandWord LabPredict;
  CommandWord LabHelp;
  CommandWord LabEnd;
  std::span<const std::string_view> LabHelpPage;
  // On the bottom row while a page waits for its key.
  std::string_view LabPageWaitSign;
  std::string_view LabMissingName;
  std::string_view LabLackingLetter;
  std::string_view LabSeparatorInName;
  std::string_view LabTooLong;
  std::string_view LabTooLongEnd;
  std::string_view LabTableFull;
  LabProbeTexts LabSearched;
  LabProbeTexts LabDeleted;
  std::string_view LabNotFound;
  std::string_view LabSoFar;
  std::string_view LabSuccessful;
  CountedText LabComparisons;
  std::string_view LabCountRange;
  std::string_view LabSeedRange;
  std::string_view LabRoomLeft;
  CountedText LabRoomLeftEnd;
  std::string_view LabEmptied;
  CountedText LabEmptiedEnd;
  // The unknown word (at most 20 of its letters) stands between these two.
  std::string_view LabUnknownCommand;
  std::string_view LabUnknownCommandEnd;
  // The command's letter stands between these two.
  std::string_view LabNothingAfter;
  std::string_view LabNothingAfterEnd;
  // The hash worked out: LabHashHeading name LabHashHeadingEnd, the rule,
  // the columns, a row per byte, then
  //   LabHashResult xor "; " xor " mod 16 = " bucket LabHashBucket bucket
  //   LabHashBucketEnd
  std::string_view LabHashHeading;
  std::string_view LabHashHeadingEnd;
  std::string_view LabHashRule;
  std::string_view LabHashColumns;
  std::string_view LabHashResult;
  std::string_view LabHashBucket;
  std::string_view LabHashBucketEnd;
  // The table drawn: LabDrawHeading, the mark, " = ", names a mark stands for
  // and LabDrawHeadingEnd; the columns, right-aligned in 6 places each; a row
  // per bucket; then names LabDrawNames empty buckets LabDrawEmpty n/m.
  std::string_view LabDrawHeading;
  CountedText LabDrawHeadingEnd;
  std::string_view LabDrawBucketColumn;
  std::string_view LabDrawCountColumn;
  CountedText LabDrawNames;
  CountedText LabDrawEmpty;

  // The quiz: a round's first lines, each question as two lines, the
  // feedback as one or two, and the round's end. A text before a number or a
  // name ends where it follows; "End" texts come after it.
  std::string_view QuizTitle;
  // QuizSeed seed QuizSeedAgain seed QuizSeedAgainEnd, on one line.
  std::string_view QuizSeed;
  std::string_view QuizSeedAgain;
  // The same in the lab, where its command gives the round again.
  std::string_view LabQuizAgain;
  std::string_view QuizSeedAgainEnd;
  std::string_view QuizHowTo;
  // A question's first line starts with QuizNumber n QuizOf total QuizNumberEnd.
  std::string_view QuizNumber;
  std::string_view QuizOf;
  std::string_view QuizNumberEnd;
  // Which bucket: QuizBucketAsk name QuizBucketAskEnd, then QuizBytes and
  // the name's bytes in hexadecimal.
  std::string_view QuizBucketAsk;
  std::string_view QuizBucketAskEnd;
  std::string_view QuizBytes;
  // The chain the other questions ask about, after the number:
  // QuizChainIn bucket QuizChainHolds names QuizChainEnd, or
  // QuizChainIn bucket QuizChainEmpty.
  std::string_view QuizChainIn;
  std::string_view QuizChainHolds;
  std::string_view QuizChainEnd;
  std::string_view QuizChainEmpty;
  // The second line: QuizSearchAsk name QuizSearchAskEnd, or the same for a
  // deletion.
  std::string_view QuizSearchAsk;
  std::string_view QuizSearchAskEnd;
  std::string_view QuizDeleteAsk;
  std::string_view QuizDeleteAskEnd;
  // A slot question: QuizLinear or QuizQuadratic, QuizSlotsTaken, the slots
  // taken and QuizSlotsEnd; then QuizSlotAsk name QuizSlotAskHome home slot
  // QuizSlotAskEnd.
  std::string_view QuizLinear;
  std::string_view QuizQuadratic;
  std::string_view QuizSlotsTaken;
  std::string_view QuizSlotsEnd;
  std::string_view QuizSlotAsk;
  std::string_view QuizSlotAskHome;
  std::string_view QuizSlotAskEnd;
  // Feedback: one of these, the right answer and "."; a bucket's answer
  // with QuizXor and the XOR of the bytes in hexadecimal, then ")".
  std::string_view QuizRight;
  std::string_view QuizWrong;
  std::string_view QuizUnanswered;
  std::string_view QuizXor;
  // Why a wrong answer is wrong: one line each.
  std::string_view QuizWhyUtf8;
  std::string_view QuizWhySummed;
  std::string_view QuizWhyFirstDigit;
  std::string_view QuizWhyXor;
  std::string_view QuizWhyEmpty;
  std::string_view QuizWhyStopTwice;
  std::string_view QuizWhyMissAll;
  std::string_view QuizWhyCount;
  std::string_view QuizWhyNotInChain;
  std::string_view QuizWhyFirstCopy;
  std::string_view QuizWhyDeletion;
  std::string_view QuizWhySlotTaken;
  std::string_view QuizWhyLinearSlot;
  std::string_view QuizWhyLinear;
  std::string_view QuizWhyQuadratic;
  // After an answer that is no answer of its kind; the question waits for
  // another.
  std::string_view QuizBucketHint;
  std::string_view QuizNumberHint;
  // QuizChainHint, the number of names in the chain, QuizChainHintEnd.
  std::string_view QuizChainHint;
  std::string_view QuizChainHintEnd;
  std::string_view QuizSlotHint;
  // Before a round's first question of each kind: how it is answered and
  // counted, one row each.
  std::string_view QuizExplainBucket;
  std::string_view QuizExplainComparisons;
  std::string_view QuizExplainChain;
  std::string_view QuizExplainSlot;
  // Predict mode: before an operation shows what it gives, the learner
  // says it. A question is one or two rows, the answer's feedback as the
  // quiz's; the words between the pieces as named.
  std::string_view PredictBucketAsk;  // name, then PredictBucketAskEnd
  std::string_view PredictBucketAskEnd;
  std::string_view PredictSlotAsk;  // name, PredictSlotAskHome, home, PredictSlotAskEnd
  std::string_view PredictSlotAskHome;
  std::string_view PredictSlotAskEnd;
  std::string_view PredictSearchAsk;  // name, then PredictSearchAskEnd
  std::string_view PredictSearchAskEnd;
  std::string_view PredictChainIn;  // bucket, then QuizChainHolds chain QuizChainEnd or QuizChainEmpty
  std::string_view PredictDeleteAsk;  // name, then PredictDeleteAskEnd
  std::string_view PredictDeleteAskEnd;
  std::string_view PredictSearchHint;
  std::string_view PredictSkipped;  // then the answer and "."
  std::string_view PredictWhyFound;
  std::string_view PredictWhyPlace;
  std::string_view PredictWhyBucket;
  // The summary: PredictSummary, then one row a kind (its name, right,
  // PredictRightOf, asked), then the slips (PredictSlips, a row each: the
  // reason, PredictFirstAt, the operation, PredictFirstAtEnd) or
  // PredictNoSlips.
  std::string_view PredictSummary;
  std::string_view PredictKindPlaces;
  std::string_view PredictKindSearches;
  std::string_view PredictKindDeletions;
  std::string_view PredictRightOf;
  std::string_view PredictSlips;
  std::string_view PredictFirstAt;
  std::string_view PredictFirstAtEnd;
  std::string_view PredictNoSlips;
  // The lab's j (a): how often it asks now; its argument's range.
  std::string_view PredictOff;
  std::string_view PredictUntilSure;
  std::string_view PredictEvery;  // then N and PredictEveryEnd
  std::string_view PredictEveryEnd;
  std::string_view PredictRange;
  // QuizScore right QuizOf total QuizScoreEnd.
  std::string_view QuizScore;
  std::string_view QuizScoreEnd;
  std::string_view QuizAgain;
  CommandWord QuizYes;
  CommandWord QuizNo;

  // The command line's answers: on standard output and standard error.
  std::string_view Usage;
  // The argument as given stands between these two.
  std::string_view UnknownArgument;
  std::string_view UnknownArgumentEnd;
  std::string_view UnknownLanguage;
  std::string_view UnknownLanguageEnd;
  // The seed as given stands between these two.
  std::string_view BadSeed;
  std::string_view BadSeedEnd;
  std::string_view SeedWithoutQuiz;
  std::string_view QuizWithLab;
  std::string_view PredictWithQuiz;
  std::string_view BadPredict;  // the value as given stands before it
  // Followed by the reason, then ": " and the system's own words when it
  // gave any, or its error code between TerminalErrorCode and
  // TerminalErrorCodeEnd.
  std::string_view NeedsATerminal;
  TerminalReasonTexts TerminalReasons;
  std::string_view TerminalErrorCode;
  std::string_view TerminalErrorCodeEnd;
  std::string_view TranscriptLost;
  // The help or the version could not be written.
  std::string_view OutputLost;
};

extern const TextTable kHungarianTexts;
extern const TextTable kEnglishTexts;

// The texts everything writes; Hungarian until SelectLanguage
// (texts/languages.h) says otherwise.
inline const TextTable* CurrentTexts = &kHungarianTexts;
inline const TextTable& Text() {
  return *CurrentTexts;
}

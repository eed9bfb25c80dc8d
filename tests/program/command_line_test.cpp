// The command line: help, version, a wrong argument and the transcript, run
// in a session of their own with no controlling terminal, standard input on
// /dev/null and standard output and error in files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "case_names.h"
#include "transcript_compare.h"
#include "program_fixture.h"

namespace {

// The bytes come back exactly as stored, with no line-end translation and no white space skipped.
// A file that cannot be opened gives an empty string rather than an error, so a missing transcript
// shows up as a failed comparison.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
  ExitStatus Status;
  std::string Out;
  std::string Err;
};

// Tests set input_ or preload_ if they need to, call Run, then look at the Outcome and at what the
// program left in scratch_. GoogleTest builds a new fixture for each test, so a changed member
// does not carry over to the next one, but it does hold for later Run calls in the same test.
class CommandLineTest : public ProgramTest {
 protected:
  // Forks a child that redirects its standard streams and becomes the program, waits for it to
  // end, then reads the two files back. An environment passed in replaces the default list as a
  // whole, so a caller that wants a locale has to name LC_ALL itself.
  Outcome Run(const std::vector<std::string>& arguments,
              std::vector<std::string> environment = {"LC_ALL=C.UTF-8"}) {
    // Files rather than pipes: the parent reads nothing until the child has ended, and a long
    // transcript could fill a pipe and leave both waiting.
    const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
    std::vector<std::string> argv = {HASHDEMO_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    environment.push_back("PATH=/usr/bin:/bin");
    if (!preload_.empty()) environment.push_back("LD_PRELOAD=" + preload_);
    pid_t pid = fork();
    if (pid == 0) {
      // No controlling terminal from here on: /dev/tty cannot be opened.
      setsid();
      // All three files are opened before chdir below, so a relative input_ still means a path
      // from the test's own directory.
      int in = open(input_.c_str(), O_RDONLY);
      int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // _exit leaves at once, without running the exit handlers or flushing the stream buffers
      // that the child copied from the test process. Status 126 keeps a failed setup apart from
      // the statuses these tests expect.
      if (in < 0 || out_fd < 0 || err_fd < 0 || chdir(scratch_.c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      ExecProgram(argv, environment);
    }
    int status = 0;
    // Once this returns the child is over, so both files hold all it wrote.
    waitpid(pid, &status, 0);
    Outcome outcome{ExitStatus::FromWaitStatus(status), ReadAll(out), ReadAll(err)};
    // The capture files go before the test looks at scratch_; otherwise the checks that the
    // directory is empty would find them.
    fs::remove(out);
    fs::remove(err);
    return outcome;
  }
  // Path of a library for LD_PRELOAD; while empty, the variable is not set at all.
  std::string preload_;
  fs::path input_ = "/dev/null";
};

// The expected run in the default language, in UTF-8. It is read once, before main, and shared by
// the tests that compare with all of it or with its beginning.
const std::string kTranscript = ReadAll(HASHDEMO_TEST_DATA "/standard_run.transcript");

TEST_F(CommandLineTest, TheTranscriptIsTheWholeRunAsTextWithNoTerminal) {
  std::ofstream(scratch_ / "_GenNev_.tmp") << "left behind by an earlier run";
  Outcome outcome = Run({"--transcript"});
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  EXPECT_TRUE(SameTranscript(outcome.Out, kTranscript))
      << "the transcript differs from "
                                             "tests/data/standard_run.transcript";
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

// The reason in the language chosen, in the locale's charset.
TEST_F(CommandLineTest, WithoutAnOptionTheRunNeedsATerminal) {
  // The first two cases give no --lang and expect Hungarian even under C.UTF-8: the language comes
  // from the option, while the locale settles only the bytes the letters are written in.
  for (auto [arguments, environment, said] :
       {std::tuple<std::vector<std::string>, std::string, std::string>{
            {},
            "LC_ALL=C.UTF-8",
            "hashdemo: terminál kell hozzá: nincs vezérlő terminál, amelyet /dev/tty néven meg "
            "lehetne nyitni\n"},
        {{},
         "LC_ALL=hu_HU.ISO-8859-2",
         Latin2("hashdemo: terminál kell hozzá: nincs vezérlő terminál, amelyet /dev/tty néven "
                "meg lehetne nyitni\n")},
        {{"--lang", "en"},
         "LC_ALL=C.UTF-8",
         "hashdemo: needs a terminal: no controlling terminal to open as /dev/tty\n"}}) {
    Outcome outcome = Run(arguments, {environment});
    EXPECT_EQ(outcome.Status, ExitStatus::Exited(1));
    EXPECT_EQ(outcome.Err, said);
    EXPECT_EQ(outcome.Out, "");
  }
}

TEST_F(CommandLineTest, TheEnglishTranscriptIsTheCheckedInOne) {
  Outcome outcome = Run({"--lang=en", "--transcript"});
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  EXPECT_TRUE(SameTranscript(outcome.Out, ReadAll(HASHDEMO_TEST_DATA "/standard_run_en.transcript")))
      << "the transcript differs from tests/data/standard_run_en.transcript";
}

TEST_F(CommandLineTest, TheTranscriptIsInTheLocalesCharset) {
  Outcome outcome = Run({"--transcript"}, {"LC_ALL=hu_HU.ISO-8859-2"});
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  const std::string title = "\f" + std::string(25, ' ') + Latin2("Táblázat -- táblába fölvétel\n");
  EXPECT_EQ(outcome.Out.substr(0, title.size()), title);
  std::size_t letters = 0;  // each two bytes in UTF-8, one here
  // Counts UTF-8 continuation bytes, those of the form 10xxxxxx. For á, C3 A1, only A1 counts, so
  // two bytes less one leaves the single byte of ISO-8859-2. Taken over the whole text, the
  // difference is its number of characters.
  for (char c : kTranscript) letters += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
  EXPECT_EQ(outcome.Out.size(), kTranscript.size() - letters);
}

TEST_F(CommandLineTest, NoMemoryForANodeEndsTheTranscriptWith203) {
#ifdef HASHDEMO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's own operator new comes before a preloaded one";
#endif
  preload_ = HASHDEMO_FAIL_NEW_LIBRARY;
  // The preloaded operator new counts the non-throwing allocations and returns null for the tenth;
  // those before and after it succeed.
  Outcome outcome = Run({"--transcript"}, {"LC_ALL=C.UTF-8", "HASHDEMO_TEST_FAIL_NEW_AT=10"});
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(203));
  // The search stops short of the source line number, so edits to the table's code do not break
  // the test. What precedes the report must equal the start of the standard run, and the last
  // check wants the report to end in a full stop.
  std::size_t report = outcome.Out.rfind("  ->Runtime error 203 at table/hash_table.cpp:");
  // Has to stop the test here: with npos, the substr calls below would compare the whole texts.
  ASSERT_NE(report, std::string::npos) << outcome.Out;
  EXPECT_EQ(kTranscript.substr(0, report), outcome.Out.substr(0, report));
  EXPECT_EQ(outcome.Out.substr(outcome.Out.size() - 2), ".\n");
  // Ten records of 41 bytes, 410 in all: an end with 203 leaves the names file in place with what
  // was written to it.
  EXPECT_EQ(NamesFile().size(), 10u * 41);
}

struct InfoCase {
  const char* Name;
  std::vector<std::string> Arguments;
  // With "Usage: ..." the dots are cut off and only the first 7 characters, "Usage: ", are
  // compared; a text without the dots must match to its last byte.
  const char* Out;  // all of it, or how it starts when it ends in "..."
};

class InfoOption : public CommandLineTest, public testing::WithParamInterface<InfoCase> {};

TEST_P(InfoOption, WritesToStandardOutputAndLeavesTheNamesFileAlone) {
  // A file with known contents shows more than an absent one would: creating, emptying or deleting
  // the names file would each change what is read back at the end.
  std::ofstream(scratch_ / "_GenNev_.tmp") << "left behind";
  Outcome outcome = Run(GetParam().Arguments);
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0));
  std::string expected = GetParam().Out;
  if (expected.ends_with("...")) {
    expected.resize(expected.size() - 3);
    EXPECT_EQ(outcome.Out.substr(0, expected.size()), expected);
  } else {
    EXPECT_EQ(outcome.Out, expected);
  }
  EXPECT_EQ(outcome.Err, "");
  EXPECT_EQ(NamesFile(), "left behind");
}

// LanguageAfterHelp expects English although --help comes first, so the arguments must all be read
// before the help is written. CaseName supplies the test names, which GoogleTest requires to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Options, InfoOption,
    testing::Values(
        InfoCase{"Help", {"--help"}, "Használat: hashdemo [KAPCSOLÓ]...\n..."},
        InfoCase{"ShortHelp", {"-h"}, "Használat: hashdemo [KAPCSOLÓ]...\n..."},
        InfoCase{"HelpWinsOverTheRun", {"--transcript", "--help"}, "Használat: ..."},
        InfoCase{"HelpInEnglish", {"--lang", "en", "-h"}, "Usage: hashdemo [OPTION]...\n..."},
        InfoCase{"LanguageAfterHelp", {"--help", "--lang=en"}, "Usage: ..."},
        InfoCase{"HungarianNamed", {"--lang=hu", "--help"}, "Használat: ..."},
        InfoCase{"Version", {"--version"}, "hashdemo " HASHDEMO_VERSION "\n"},
        InfoCase{"ShortVersion", {"-V"}, "hashdemo " HASHDEMO_VERSION "\n"}),
    CaseName());

// Every option the help names, and every exit status it gives, is in the man
// page of its language too.
TEST_F(CommandLineTest, TheManPageTellsWhatTheHelpTells) {
  for (auto [language, status_label, page] :
       {std::tuple{"hu", "Kilépési kód:", HASHDEMO_MAN_PAGE_HU},
        {"en", "Exit status:", HASHDEMO_MAN_PAGE}}) {
    std::string man = ReadAll(page);
    // Man page source writes a hyphen as \-, so \-\-help becomes --help and can be found as the
    // help spells it. Each pass removes one backslash, which brings the loop to an end.
    for (std::size_t at; (at = man.find("\\-")) != std::string::npos;) man.replace(at, 2, "-");
    const std::string help = Run({"--lang", language, "--help"}).Out;
    std::istringstream words(help);
    for (std::string word; words >> word;) {
      if (word.rfind("-", 0) == 0) {
        // Cuts punctuation off the end of the word, so "--help," is looked up as "--help". The
        // word starts with a hyphen, which is not in the set, so something is left of it.
        word.erase(word.find_last_not_of(",:;.") + 1);
        EXPECT_NE(man.find(word), std::string::npos) << language << ": " << word;
      }
    }
    // Without the label, find gives npos and the substr below would throw.
    ASSERT_NE(help.find(status_label), std::string::npos) << help;
    const std::string status = help.substr(help.find(status_label));
    for (const char* code : {"0", "1", "2", "203", "255"}) {
      // The spaces on both sides keep 2 from being found inside 203; in the man page the line end
      // after the number does the same.
      EXPECT_NE(status.find(std::string(" ") + code + " "), std::string::npos) << code;
      EXPECT_NE(man.find(std::string(".B ") + code + "\n"), std::string::npos) << code;
    }
  }
}

// The line expected when no language is chosen. An empty argument still shows, as a pair of quotes
// with nothing between them.
std::string HungarianUnknown(const std::string& named) {
  return "hashdemo: ismeretlen argumentum: '" + named + "'; lásd: 'hashdemo --help'\n";
}

struct WrongCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Line;  // on standard error
};

class WrongArgument : public CommandLineTest, public testing::WithParamInterface<WrongCase> {};

// Standard error is compared as a whole, so a second message would fail the test as surely as a
// wrong one.
TEST_P(WrongArgument, OneLineOnStandardErrorExit2NothingElseDone) {
  Outcome outcome = Run(GetParam().Arguments);
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(2));
  EXPECT_EQ(outcome.Out, "");
  EXPECT_EQ(outcome.Err, GetParam().Line);
  EXPECT_FALSE(fs::exists(scratch_ / "_GenNev_.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongArgument,
    testing::Values(
        WrongCase{"Unknown", {"--colour"}, HungarianUnknown("--colour")},
        WrongCase{"Operand", {"names.txt"}, HungarianUnknown("names.txt")},
        WrongCase{"Empty", {""}, HungarianUnknown("")},
        WrongCase{"JoinedShortOptions", {"-hV"}, HungarianUnknown("-hV")},
        WrongCase{"BesideAGoodOne", {"--help", "-x"}, HungarianUnknown("-x")},
        WrongCase{"BesideTheTranscript", {"--transcript", "--x"}, HungarianUnknown("--x")},
        WrongCase{"InEnglish",
                  {"-x", "--lang", "en"},
                  "hashdemo: unknown argument '-x'; see 'hashdemo --help'\n"},
        WrongCase{"UnknownLanguage",
                  {"--lang", "de", "--help"},
                  "hashdemo: a --lang után hu vagy en álljon, nem 'de'; lásd: 'hashdemo --help'\n"},
        WrongCase{"LanguageInCapitals",
                  {"--lang=EN"},
                  "hashdemo: a --lang után hu vagy en álljon, nem 'EN'; lásd: 'hashdemo --help'\n"},
        WrongCase{"NoLanguage",
                  {"--help", "--lang"},
                  "hashdemo: a --lang után hu vagy en álljon, nem ''; lásd: 'hashdemo --help'\n"},
        WrongCase{"UnknownLanguageInEnglish",
                  {"--lang=en", "--lang=english"},
                  "hashdemo: --lang takes hu or en, not 'english'; see 'hashdemo --help'\n"},
        WrongCase{"LangAsAPrefix", {"--language=en"}, HungarianUnknown("--language=en")},
        WrongCase{"SeedNotANumber",
                  {"--quiz", "--seed", "x"},
                  "hashdemo: a --seed után 0 és 4294967295 közötti szám álljon, nem 'x'; lásd: "
                  "'hashdemo --help'\n"},
        WrongCase{"SeedTooLarge",
                  {"--quiz", "--lang=en", "--seed=4294967296"},
                  "hashdemo: --seed takes a number from 0 to 4294967295, not '4294967296'; see "
                  "'hashdemo --help'\n"},
        WrongCase{"SeedNegative",
                  {"--lang=en", "--quiz", "--seed", "-1"},
                  "hashdemo: --seed takes a number from 0 to 4294967295, not '-1'; see "
                  "'hashdemo --help'\n"},
        WrongCase{"NoSeed",
                  {"--lang=en", "--quiz", "--seed"},
                  "hashdemo: --seed takes a number from 0 to 4294967295, not ''; see "
                  "'hashdemo --help'\n"},
        WrongCase{"SeedWithoutQuiz",
                  {"--lang=en", "--seed", "7", "--transcript"},
                  "hashdemo: --seed goes with --quiz; see 'hashdemo --help'\n"},
        WrongCase{"SeedWithoutQuizInHungarian",
                  {"--seed", "7"},
                  "hashdemo: a --seed a --quiz mellé való; lásd: 'hashdemo --help'\n"},
        WrongCase{"QuizWithLab",
                  {"--quiz", "--lab"},
                  "hashdemo: a --quiz és a --lab nem adható meg együtt; lásd: 'hashdemo --help'\n"},
        WrongCase{"QuizWithLabInEnglish",
                  {"--lab", "--quiz", "--lang", "en"},
                  "hashdemo: --quiz and --lab do not go together; see 'hashdemo --help'\n"},
        WrongCase{"PredictWithQuiz",
                  {"--lang=en", "--quiz", "--predict"},
                  "hashdemo: --predict goes with the run or --lab, not --quiz\n"},
        WrongCase{"PredictEveryZero",
                  {"--lang=en", "--predict=0"},
                  "hashdemo: --predict=0: --predict takes nothing, or =N for every N-th operation "
                  "(1 to 100)\n"},
        WrongCase{"PredictEveryTooMany",
                  {"--predict=101", "--lab"},
                  "hashdemo: --predict=101: a --predict után semmi, vagy =N (minden N-edik művelet, "
                  "1 és 100 között)\n"},
        WrongCase{"FaultZero",
                  {"--fault=0", "--lang", "en"},
                  "hashdemo: --fault=0: --fault takes nothing, or =N for exercise N (1 to 6)\n"},
        WrongCase{"FaultSeven",
                  {"--fault=7"},
                  "hashdemo: --fault=7: a --fault után semmi, vagy =N (az N-edik feladat, 1 és 6 "
                  "között)\n"},
        WrongCase{"FaultWithASeed",
                  {"--fault", "--seed", "3", "--lang=en"},
                  "hashdemo: --fault goes with --lang and --transcript only\n"},
        WrongCase{"FaultWithQuiz",
                  {"--quiz", "--fault=2"},
                  "hashdemo: a --fault mellé csak a --lang és a --transcript való\n"},
        WrongCase{"FaultWithLab", {"--lab", "--fault"},
                  "hashdemo: a --fault mellé csak a --lang és a --transcript való\n"}),
    CaseName());

// A lab script, one command a line, and the text its session writes: what a
// teacher prepares as a file and prints.
TEST_F(CommandLineTest, TheLabsScriptedSessionIsTheCheckedInTranscript) {
  for (auto [session, arguments] :
       {std::pair<std::string, std::vector<std::string>>{"lab_session", {"--lab", "--transcript"}},
        {"lab_session_en", {"--lab", "--lang", "en", "--transcript"}},
        // Predict mode in the lab: on, every N-th, off; the program's table and
        // an open-addressing design; the summary on request and at the end.
        {"predict_lab_en", {"--lab", "--lang", "en", "--transcript"}},
        {"predict_lab", {"--lab", "--transcript"}},
        // The workbench's steps, twin and cost curve, in each language.
        {"workbench_steps", {"--lab", "--transcript"}},
        {"workbench_steps_en", {"--lab", "--lang", "en", "--transcript"}},
        // Finding the fault in the lab: an exercise given, one drawn, one out
        // of range.
        {"fault_lab", {"--lab", "--transcript"}},
        {"fault_lab_en", {"--lab", "--lang", "en", "--transcript"}}}) {
    input_ = HASHDEMO_TEST_DATA "/" + session + ".commands";
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(SameTranscript(outcome.Out, ReadAll(HASHDEMO_TEST_DATA "/" + session + ".transcript")))
      << "the session differs from tests/data/" << session << ".transcript:\n"
        << outcome.Out;
    EXPECT_TRUE(fs::is_empty(scratch_)) << "the lab uses no names file";
  }
}

// A quiz round with a seed and an answer a line: every answer right in one
// (forms of the answers, a second try, a second round and answers running out
// in it), every answer wrong in the others, in each language (each with its
// reason), and a round of every reason, hint and outcome in each language. A teacher
// hands out the seed and checks the answers so.
TEST_F(CommandLineTest, ScriptedQuizRoundsAreTheCheckedInTranscripts) {
  for (auto [round, arguments] :
       {std::pair<std::string, std::vector<std::string>>{
            "quiz_right", {"--quiz", "--seed", "162", "--transcript"}},
        {"quiz_wrong_en", {"--transcript", "--lang", "en", "--seed=162", "--quiz"}},
        {"quiz_wrong", {"--quiz", "--seed", "162", "--transcript"}},
        {"quiz_reasons_en", {"--quiz", "--lang", "en", "--seed", "728", "--transcript"}},
        {"quiz_reasons", {"--quiz", "--seed", "728", "--transcript"}},
        // The run in predict mode, every 40th operation: right, wrong with
        // each kind of slip, a second try, a skip, and the answers running
        // out; the summary on the last page.
        {"predict_run", {"--predict=40", "--transcript"}}}) {
    input_ = HASHDEMO_TEST_DATA "/" + round + ".answers";
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(SameTranscript(outcome.Out, ReadAll(HASHDEMO_TEST_DATA "/" + round + ".transcript")))
      << "the round differs from tests/data/" << round << ".transcript:\n"
        << outcome.Out;
    EXPECT_TRUE(fs::is_empty(scratch_)) << "the quiz uses no names file";
  }
}

// Finding the fault: a session of each exercise with its answers, in one
// language or the other: right, wrong and no answer of its kind (a hint, a
// second try, no answer), yes and no to another, another that goes on to the
// next exercise, and the answers running out in it.
TEST_F(CommandLineTest, ScriptedFaultExercisesAreTheCheckedInTranscripts) {
  for (auto [record, arguments] :
       {std::pair<std::string, std::vector<std::string>>{
            "fault_1_en", {"--fault=1", "--lang", "en", "--transcript"}},
        {"fault_2", {"--transcript", "--fault=2"}},
        {"fault_3_en", {"--lang=en", "--fault=3", "--transcript"}},
        {"fault_4", {"--fault=4", "--transcript"}},
        {"fault_5_en", {"--fault=5", "--transcript", "--lang", "en"}},
        {"fault_6", {"--fault=6", "--transcript"}}}) {
    input_ = HASHDEMO_TEST_DATA "/" + record + ".answers";
    Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(SameTranscript(outcome.Out, ReadAll(HASHDEMO_TEST_DATA "/" + record + ".transcript")))
        << "the exercise differs from tests/data/" << record << ".transcript:\n"
        << outcome.Out;
    EXPECT_TRUE(fs::is_empty(scratch_)) << "the exercise uses no names file";
  }
}

// Without a number an exercise is drawn and shown, and its number gives it
// again.
TEST_F(CommandLineTest, AFaultExerciseWithoutANumberShowsTheOneItDrew) {
  Outcome first = Run({"--fault", "--lang", "en", "--transcript"});
  EXPECT_EQ(first.Status, ExitStatus::Exited(0)) << first.Err;
  const std::string kExercise = " Exercise ";
  const std::size_t at = first.Out.find(kExercise);
  ASSERT_NE(at, std::string::npos) << first.Out;
  const std::string number = first.Out.substr(at + kExercise.size(), 1);
  EXPECT_NE(first.Out.find(number + "/6 (--fault=" + number + " gives it again)"),
            std::string::npos)
      << first.Out;
  Outcome again = Run({"--fault=" + number, "--lang", "en", "--transcript"});
  EXPECT_TRUE(again.Out == first.Out) << again.Out;
}

// Without --seed a seed is drawn and shown, and gives the round again.
TEST_F(CommandLineTest, AQuizWithoutASeedShowsTheOneItDrew) {
  // Standard input is /dev/null here, so the answers run out at once; that still counts as a
  // normal end with status 0.
  Outcome first = Run({"--quiz", "--lang", "en", "--transcript"});
  EXPECT_EQ(first.Status, ExitStatus::Exited(0)) << first.Err;
  const std::string kSeed = " Seed: ";
  std::size_t at = first.Out.find(kSeed);
  ASSERT_NE(at, std::string::npos) << first.Out;
  // The seed runs from just after the label to the next space. With the label at 10 and 7
  // characters long, the seed starts at 17; a space at 20 makes it 3 characters.
  const std::string seed = first.Out.substr(
      at + kSeed.size(), first.Out.find(' ', at + kSeed.size()) - at - kSeed.size());
  EXPECT_NE(first.Out.find(" (--seed " + seed + " gives the same questions)"), std::string::npos);
  // The whole output has to match, the line with the seed included, so a seed given and a seed
  // drawn must be shown alike.
  Outcome again = Run({"--quiz", "--lang", "en", "--transcript", "--seed", seed});
  EXPECT_TRUE(again.Out == first.Out) << again.Out;
}

// The largest seed is taken, as the smallest is, and shown as given.
TEST_F(CommandLineTest, TheSeedsAtTheEndsOfTheirRangeAreTaken) {
  for (std::string seed : {"0", "4294967295"}) {
    Outcome outcome = Run({"--quiz", "--lang", "en", "--transcript", "--seed", seed});
    EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_NE(outcome.Out.find(" Seed: " + seed + " "), std::string::npos) << outcome.Out;
  }
}

// UTF-8 text as UTF-16 after its byte-order mark, as PowerShell's `>` writes
// it (little-endian, CR LF line ends) or big-endian.
std::string Utf16WithItsMark(std::string_view utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  // Appends one 16-bit unit, high byte first or low byte first: 0x0151 gives 01 51 or 51 01. The
  // two-character strings keep zero bytes, which every ASCII letter has in UTF-16.
  auto put = [&](char32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // The lead byte alone tells the length, and the bytes after it are not checked, so the text
    // must be valid UTF-8 with no sequence cut off at its end.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For C5 91, C5 leaves 5, and the loop below makes 5 << 6 | 0x11, which is 0x151.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    // A line end in the little-endian form becomes 0D 00 0A 00. The text passed in should have
    // bare LF, or its lines would end in two CRs.
    if (code == '\n' && !big_endian) put('\r');
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return bytes;
}

struct MarkedScript {
  const char* Name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  std::string (*Encode)(const std::string& utf8);
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// MarkedScript; without it a failure would show the struct's raw bytes.
void PrintTo(const MarkedScript& script, std::ostream* out) {
  *out << script.Name;
}

class MarkedLabScript : public CommandLineTest, public testing::WithParamInterface<MarkedScript> {};

// A script that starts with a byte-order mark is read in the encoding the mark
// says, whatever the locale: the same session as the plain script.
TEST_P(MarkedLabScript, IsReadAsItsText) {
  input_ = scratch_ / "script";
  std::ofstream(input_, std::ios::binary)
      << GetParam().Encode(ReadAll(HASHDEMO_TEST_DATA "/lab_session.commands"));
  Outcome outcome = Run({"--lab", "--transcript"});
  fs::remove(input_);
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  EXPECT_TRUE(SameTranscript(outcome.Out, ReadAll(HASHDEMO_TEST_DATA "/lab_session.transcript")))
      << "the session differs from tests/data/lab_session.transcript:\n"
      << outcome.Out;
}

// All three must give the transcript of the plain script, so the CRs that the little-endian case
// adds may not reach the session.
INSTANTIATE_TEST_SUITE_P(
    Encodings, MarkedLabScript,
    testing::Values(
        MarkedScript{"Utf8", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
        MarkedScript{"Utf16LittleEndianCrLf",
                     [](const std::string& text) { return Utf16WithItsMark(text, false); }},
        MarkedScript{"Utf16BigEndian",
                     [](const std::string& text) { return Utf16WithItsMark(text, true); }}),
    CaseName());

// A character beyond the 16-bit range comes as a surrogate pair; it is one
// letter CP852 lacks.
TEST_F(CommandLineTest, AUtf16ScriptsSurrogatePairIsOneLetter) {
  input_ = scratch_ / "script";
  std::ofstream(input_, std::ios::binary) << Utf16WithItsMark("f Mu\U0001F600oz\n", false);
  Outcome outcome = Run({"--lab", "--transcript"});
  fs::remove(input_);
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  // One question mark, not two: the halves of the pair have to be joined before the letter is
  // looked up and replaced.
  EXPECT_NE(outcome.Out.find("> f Mu?oz\n"), std::string::npos) << outcome.Out;
}

TEST_F(CommandLineTest, ALabScriptEndsWithItsInputAndIsReadInTheLocalesCharset) {
  input_ = scratch_ / "script";
  // In ISO-8859-2, a CR LF line end, no v.
  std::ofstream(input_) << Latin2("f Kovács Ödön\r\nk Kovács Ödön");
  Outcome outcome = Run({"--transcript", "--lab"}, {"LC_ALL=hu_HU.ISO-8859-2"});
  fs::remove(input_);
  EXPECT_EQ(outcome.Status, ExitStatus::Exited(0)) << outcome.Err;
  const std::string end = Latin2(
      "> k Kovács Ödön\n"
      "Keresem a(z) \"Kovács Ödön\", ami a(z)     5. indexü, ahol 1 elem van.\n"
      "  Mégpedig (a megtalálásig): Kovács Ödön\n"
      " Megvan; kulcshasonlítások száma:2\n"
      " Eddig: 1 keresés, 1 sikeres, 2 kulcshasonlítás\n");
  // Guards the subtraction below: with output shorter than the expected end, the unsigned
  // difference would wrap round and substr would throw.
  ASSERT_GE(outcome.Out.size(), end.size());
  EXPECT_EQ(outcome.Out.substr(outcome.Out.size() - end.size()), end);
  EXPECT_TRUE(fs::is_empty(scratch_));
}

}  // namespace

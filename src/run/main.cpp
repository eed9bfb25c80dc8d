// hashdemo: a hash table with separate chaining, narrated on an 80x25 screen.
// With --lab, a session on the same table with the learner's own names; with
// --quiz, rounds of graded questions on it (--seed N: the questions of N); with
// --fault, a faulty table's session to find the fault in (--fault=N: exercise N);
// with
// --lang, in another language. The environment counts only for the locale's
// charset.

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/transcript.h"
#include "lines/command_words.h"
#include "predict/predict.h"
#include "quiz/fault_exercise.h"
#include "quiz/quiz.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"
#include "run/beside_screen.h"
#include "run/modes.h"
#include "run/run.h"
#include "texts/fault_texts.h"
#include "texts/languages.h"
#include "texts/texts.h"

namespace {

constexpr int kUsageExitCode = 2;

struct CommandLine {
  bool Help = false;
  bool Version = false;
  bool Transcript = false;
  bool Lab = false;
  bool Quiz = false;
  bool Fault = false;
  int FaultExercise = 0;  // 0: none given
  const char* BadFault = nullptr;
  bool SeedGiven = false;
  uint32_t Seed = 0;
  PredictPlan Predict;
  const char* BadPredict = nullptr;
  Language Chosen = Language::kHungarian;
  // The first argument that is none of the above, the first --lang value
  // that names no language, the first --seed value that is no seed.
  const char* Unknown = nullptr;
  const char* UnknownLanguage = nullptr;
  const char* BadSeed = nullptr;
};

// "--lang en", "--lang=en": the value, or null when `argument` is not
// `option`. An option at the end has the empty value.
const char* OptionValue(std::string_view option, int argc, char** argv, int& i) {
  std::string_view argument = argv[i];
  if (argument == option) return i + 1 < argc ? argv[++i] : "";
  if (argument.starts_with(option) && argument[option.size()] == '=') {
    return argv[i] + option.size() + 1;
  }
  return nullptr;
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  const bool modes = HasModesBesideTheRun();
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.Help = true;
    } else if (argument == "--version" || argument == "-V") {
      line.Version = true;
    } else if (argument == "--transcript") {
      line.Transcript = true;
    } else if (argument == "--lab" && modes) {
      line.Lab = true;
    } else if (argument == "--quiz" && modes) {
      line.Quiz = true;
    } else if (argument == "--fault" && modes) {
      line.Fault = true;
    } else if (argument.starts_with("--fault=") && modes) {
      line.Fault = true;
      if (!ParseExercise(argument.substr(8), line.FaultExercise) && !line.BadFault) {
        line.BadFault = argv[i];
      }
    } else if (argument == "--predict" && modes) {
      line.Predict = {true, 0};
    } else if (argument.starts_with("--predict=") && modes) {
      uint64_t every = 0;
      if (ParseDigits(argument.substr(10), 3, every) && every >= 1 && every <= kMostPredictEvery) {
        line.Predict = {true, static_cast<int>(every)};
      } else if (!line.BadPredict) {
        line.BadPredict = argv[i];
      }
    } else if (const char* value = OptionValue("--lang", argc, argv, i)) {
      if (!LanguageNamed(value, line.Chosen) && !line.UnknownLanguage) {
        line.UnknownLanguage = value;
      }
    } else if (const char* seed = OptionValue("--seed", argc, argv, i)) {
      line.SeedGiven = true;
      if (!ParseSeed(seed, line.Seed) && !line.BadSeed) line.BadSeed = seed;
    } else if (!line.Unknown) {
      line.Unknown = argv[i];
    }
  }
  return line;
}

ModeChoice choice;

// The charset of standard output and error, found when first needed.
const TerminalCharset& OutputCharset() {
  static const TerminalCharset charset = StandardOutputCharset();
  return charset;
}

// The program's CP852 texts in that charset.
std::string ForStandardOutput(std::string_view text) {
  TranscriptText converted(OutputCharset());
  std::string out;
  converted.Add(text, out);
  converted.Finish(out);
  return out;
}

// One line on standard error, put together from the program's texts and what
// they name (as given). It takes no fresh memory once the charset is found: a
// lost transcript is reported at the end of a run that may have exhausted the
// heap.
class ErrorLine {
 public:
  ErrorLine& Cp852(std::string_view text) {
    for (char c : text) Add(c == '\n' ? "\n" : OutputCharset().Output[static_cast<uint8_t>(c)]);
    return *this;
  }
  ErrorLine& AsGiven(std::string_view bytes) {
    Add(bytes);
    return *this;
  }
  void Write() {
    WriteStandardError({line_, size_});
    size_ = 0;
  }

 private:
  void Add(std::string_view bytes) {
    for (char c : bytes) {
      if (size_ == sizeof line_) Write();
      line_[size_++] = c;
    }
  }

  char line_[256];
  std::size_t size_ = 0;
};

// A text, what it names, and the rest.
void Complain(std::string_view text, std::string_view named, std::string_view rest) {
  ErrorLine().Cp852(text).AsGiven(named).Cp852(rest).Write();
}

std::string_view TerminalReason(TerminalFailure kind) {
  const TerminalReasonTexts& reasons = Text().TerminalReasons;
  switch (kind) {
    case TerminalFailure::kNone:
      return "";
    case TerminalFailure::kDeviceOpen:
      return reasons.DeviceOpen;
    case TerminalFailure::kNoControllingTerminal:
      return reasons.NoControllingTerminal;
    case TerminalFailure::kCannotOpenTty:
      return reasons.CannotOpenTty;
    case TerminalFailure::kNotATerminal:
      return reasons.NotATerminal;
    case TerminalFailure::kCannotReadTerminalMode:
      return reasons.CannotReadTerminalMode;
    case TerminalFailure::kCannotSetTerminalMode:
      return reasons.CannotSetTerminalMode;
    case TerminalFailure::kMintty:
      return reasons.Mintty;
    case TerminalFailure::kNoConsoleInput:
      return reasons.NoConsoleInput;
    case TerminalFailure::kNoConsoleOutput:
      return reasons.NoConsoleOutput;
    case TerminalFailure::kNotAConsole:
      return reasons.NotAConsole;
    case TerminalFailure::kCannotCreateEvent:
      return reasons.CannotCreateEvent;
    case TerminalFailure::kCannotHandleBreak:
      return reasons.CannotHandleBreak;
    case TerminalFailure::kCannotSetConsoleInputMode:
      return reasons.CannotSetConsoleInputMode;
  }
  return "";
}

// "needs a terminal: " and the reason in the language chosen; the system's
// words and its error code as the system gives them.
void ComplainOfNoTerminal(const TerminalError& error) {
  ErrorLine line;
  line.Cp852(Text().NeedsATerminal).Cp852(TerminalReason(error.Kind));
  if (!error.Detail.empty()) line.AsGiven(": ").AsGiven(error.Detail);
  if (error.Code != 0) {
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), error.Code).ptr;
    line.Cp852(Text().TerminalErrorCode)
        .AsGiven({digits, static_cast<std::size_t>(end - digits)})
        .Cp852(Text().TerminalErrorCodeEnd);
  }
  line.Cp852("\n").Write();
}

int RunOnTerminal() {
  OpenStandardStreams(nullptr);
  TerminalError error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    ComplainOfNoTerminal(error);
    return 1;
  }
  ShowBesideScreen(*terminal);
  AttachConsole(*terminal);
  RunAtTerminal(choice);
}

bool transcript_lost = false;

// A break (Ctrl-C, SIGINT) during a transcript: the text the run has written
// so far is written out, then it ends with 255. The handler only notes it, and
// the device acts on it at the next write, as the terminal does; but while the
// lab waits for a script line, everything written is out already and the read
// may wait for ever, so the handler ends the process itself (_Exit may be
// called in a handler); not when the transcript is lost, whose message is
// still to come. Each side sets its flag before it looks at the other's,
// so a break that comes as the wait begins is acted on by one side or both.
std::atomic<bool> break_noted{false};
std::atomic<bool> awaiting_line{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnBreak(int) {
  break_noted = true;
  if (awaiting_line) std::_Exit(kBreakExitCode);
}

class InterruptibleTranscript : public TranscriptDevice {
 public:
  using TranscriptDevice::TranscriptDevice;
  bool BreakNoted() override { return break_noted; }
};

InterruptibleTranscript* transcript = nullptr;

void WriteTranscript(std::string_view text) {
  if (!transcript_lost && !WriteStandardOutput(text)) transcript_lost = true;
}

// A run that could not write its transcript has failed, even when it went to
// its end.
void EndTranscript(int code) {
  if (!transcript_lost) return;
  Complain(Text().TranscriptLost, "", "");
  std::exit(code == 0 ? 1 : code);
}

// Each answer of the lab is written out before the next command line is read.
void WaitForLine(bool waiting) {
  if (waiting) transcript->Show(ConsoleScreen());
  awaiting_line = waiting && !transcript_lost;
  if (break_noted) EndRun(kBreakExitCode);
}

// A transcript whose reader has gone away takes the names file with it.
void RemoveNamesFile() {
  CloseNamesFile(Names);
  DeleteNamesFile(Names);
}

// The lab's commands and the quiz's answers come from standard input, in the
// charset of the text that goes out.
int RunTranscript() {
  OpenStandardStreams(RemoveNamesFile);
  // A SIGINT ignored from the start (a background job's) stays ignored.
  if (std::signal(SIGINT, SIG_IGN) != SIG_IGN) std::signal(SIGINT, OnBreak);
  InterruptibleTranscript device(OutputCharset(), WriteTranscript, EndTranscript);
  transcript = &device;
  AttachConsole(device);
  ReadStandardInputAsBytes();
  RunFromScript(choice, stdin, OutputCharset(), WaitForLine);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  SelectLanguage(line.Chosen);
  if (line.UnknownLanguage) {
    Complain(Text().UnknownLanguage, line.UnknownLanguage, Text().UnknownLanguageEnd);
    return kUsageExitCode;
  }
  if (line.Unknown) {
    Complain(Text().UnknownArgument, line.Unknown, Text().UnknownArgumentEnd);
    return kUsageExitCode;
  }
  if (line.BadSeed) {
    Complain(Text().BadSeed, line.BadSeed, Text().BadSeedEnd);
    return kUsageExitCode;
  }
  if (line.BadFault) {
    Complain("hashdemo: ", line.BadFault, FaultText().BadFault);
    return kUsageExitCode;
  }
  if (line.Fault && (line.Lab || line.Quiz || line.Predict.On || line.SeedGiven)) {
    Complain(FaultText().FaultAlone, "", "");
    return kUsageExitCode;
  }
  if (line.SeedGiven && !line.Quiz) {
    Complain(Text().SeedWithoutQuiz, "", "");
    return kUsageExitCode;
  }
  if (line.Quiz && line.Lab) {
    Complain(Text().QuizWithLab, "", "");
    return kUsageExitCode;
  }
  if (line.BadPredict) {
    Complain("hashdemo: ", line.BadPredict, Text().BadPredict);
    return kUsageExitCode;
  }
  if (line.Quiz && line.Predict.On) {
    Complain(Text().PredictWithQuiz, "", "");
    return kUsageExitCode;
  }
  if (line.Help || line.Version) {
    // A help or version that never reached standard output has failed.
    OpenStandardStreams(nullptr);
    const bool written = line.Help ? WriteStandardOutput(ForStandardOutput(Text().Usage))
                                   : WriteStandardOutput("hashdemo " HASHDEMO_VERSION "\n");
    if (written) return 0;
    Complain(Text().OutputLost, "", "");
    return 1;
  }
  choice.Chosen = line.Fault ? Mode::kFault : line.Quiz ? Mode::kQuiz : line.Lab ? Mode::kLab : Mode::kRun;
  if (line.Quiz) choice.QuizSeed = line.SeedGiven ? line.Seed : DrawSeed();
  if (line.Fault) {
    choice.FaultExercise = line.FaultExercise > 0
                               ? line.FaultExercise
                               : static_cast<int>(DrawSeed() % static_cast<uint32_t>(kFaultExercises)) + 1;
  }
  choice.Predict = line.Predict;
  if (line.Transcript) return RunTranscript();
  return RunOnTerminal();
}

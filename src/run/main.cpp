// hashdemo: a hash table with separate chaining, narrated on an 80x25 screen.
// With --lab, a session on the same table with the learner's own names. The
// environment counts only for the locale's charset.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/transcript.h"
#include "lab/lab.h"
#include "lab/line_editor.h"
#include "lab/script.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"
#include "run/run.h"

namespace {

constexpr int kUsageExitCode = 2;

constexpr std::string_view kUsage =
    "Usage: hashdemo [OPTION]...\n"
    "A hash table with separate chaining, narrated on an 80x25 terminal screen:\n"
    "100 names go into 16 buckets, the table is listed, searched 200 times,\n"
    "has 100 deletions and is listed again. Every run is the same.\n"
    "\n"
    "With no option the run takes over the terminal itself (never standard\n"
    "input or output). Any key ends a wait (65 in a whole run); Ctrl-C ends the\n"
    "run at once.\n"
    "\n"
    "Options:\n"
    "  --lab          the lab: your own names in the same table, with the same\n"
    "                 narration; commands at its prompt (s shows them):\n"
    "                 f NAME, k NAME, t NAME insert, find, delete a name;\n"
    "                 l list; g N insert N generated names; u empty; v end;\n"
    "                 Ctrl-C ends it at once\n"
    "  --transcript   write the whole run to standard output as text: no key\n"
    "                 waits, no terminal; a form feed for each new screen.\n"
    "                 With --lab: the lab's commands are read from standard\n"
    "                 input, one a line, and the session is written as text\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The run keeps its names in _GenNev_.tmp in the current directory and\n"
    "deletes it at the end; the lab uses no file. Letters are written (and a\n"
    "lab script is read) in the charset of the locale (LC_ALL, LC_CTYPE,\n"
    "LANG): UTF-8 in a UTF-8 or C locale.\n"
    "\n"
    "Exit status: 0 the run went to its end, or the lab ended with v or at the\n"
    "end of its script; 255 ended with Ctrl-C; 203 no memory left for a chain\n"
    "node; 1 no terminal, or the transcript could not be written; 2 a wrong\n"
    "argument.\n";

struct CommandLine {
  bool Help = false;
  bool Version = false;
  bool Transcript = false;
  bool Lab = false;
  // The first argument that is none of the above.
  const char* Unknown = nullptr;
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.Help = true;
    } else if (argument == "--version" || argument == "-V") {
      line.Version = true;
    } else if (argument == "--transcript") {
      line.Transcript = true;
    } else if (argument == "--lab") {
      line.Lab = true;
    } else if (!line.Unknown) {
      line.Unknown = argv[i];
    }
  }
  return line;
}

// The run, or the lab on `lines`, on the attached console; ends the process.
[[noreturn]] void RunOrLab(bool lab, const CommandLines& lines) {
  if (lab) {
    RunLab(lines);
  } else {
    ResetRunState();
    RunDemo();
  }
  EndRun(0);
}

int RunOnTerminal(bool lab) {
  OpenStandardStreams(nullptr);
  std::string error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "hashdemo: needs a terminal: %s\n", error.c_str());
    return 1;
  }
  AttachConsole(*terminal);
  RunOrLab(lab, TypedLines());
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
  std::fputs("hashdemo: could not write the transcript to standard output\n", stderr);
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

// The lab's commands come from standard input, in the charset of the text
// that goes out.
int RunTranscript(bool lab) {
  OpenStandardStreams(RemoveNamesFile);
  // A SIGINT ignored from the start (a background job's) stays ignored.
  if (std::signal(SIGINT, SIG_IGN) != SIG_IGN) std::signal(SIGINT, OnBreak);
  TerminalCharset charset = StandardOutputCharset();
  InterruptibleTranscript device(charset, WriteTranscript, EndTranscript);
  transcript = &device;
  AttachConsole(device);
  ReadStandardInputAsBytes();
  RunOrLab(lab, ScriptLines(stdin, charset, WaitForLine));
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  if (line.Unknown) {
    std::fprintf(stderr, "hashdemo: unknown argument '%s'; see 'hashdemo --help'\n", line.Unknown);
    return kUsageExitCode;
  }
  if (line.Help) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    return 0;
  }
  if (line.Version) {
    std::puts("hashdemo " HASHDEMO_VERSION);
    return 0;
  }
  if (line.Transcript) return RunTranscript(line.Lab);
  return RunOnTerminal(line.Lab);
}

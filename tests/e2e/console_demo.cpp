// console_demo: drives the console operations on the real terminal for the
// end-to-end tests. The arguments are a script, run in order; the run then
// ends with exit code 0. Texts are CP852 bytes.
//
//   title T   clear the screen, T centred on row 1 as a page title, cursor on row 3
//   text T    write T
//   nl        a line end
//   key       wait for a key and drop it
//   keys      forever: wait for a key, write its code and a line end
//   flood     forever: write numbered lines
//   pause MS  wait MS milliseconds
//   busy MS   work MS milliseconds at something else (a slow disk), the
//             console untouched
//   exit N    end with exit code N

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/pages.h"
#include "platform/terminal.h"

namespace {

struct Step {
  std::string_view Command;
  std::string_view Argument;
};

// The whole script is checked before the terminal is taken over.
std::vector<Step> ParseScript(int argc, char** argv) {
  constexpr std::string_view kPlain[] = {"nl", "key", "keys", "flood"};
  constexpr std::string_view kWithArgument[] = {"title", "text", "pause", "busy", "exit"};
  std::vector<Step> steps;
  for (int i = 1; i < argc; ++i) {
    Step step{argv[i], {}};
    if (std::find(std::begin(kWithArgument), std::end(kWithArgument), step.Command) !=
            std::end(kWithArgument) &&
        i + 1 < argc) {
      step.Argument = argv[++i];
    } else if (std::find(std::begin(kPlain), std::end(kPlain), step.Command) == std::end(kPlain)) {
      std::fprintf(stderr, "console_demo: bad script at \"%s\"\n", argv[i]);
      std::exit(2);
    }
    steps.push_back(step);
  }
  return steps;
}

int Number(std::string_view text) {
  return std::atoi(std::string(text).c_str());
}

void Run(const Step& step) {
  if (step.Command == "title") {
    ShowPage(std::string(step.Argument) + "\r\n", 0);
  } else if (step.Command == "text") {
    WriteText(step.Argument);
  } else if (step.Command == "nl") {
    NewLine();
  } else if (step.Command == "key") {
    GetKey();
  } else if (step.Command == "keys") {
    while (true) {
      WriteInt(GetKey());
      NewLine();
    }
  } else if (step.Command == "flood") {
    for (int32_t line = 1;; ++line) {
      WriteText("line ");
      WriteInt(line);
      NewLine();
    }
  } else if (step.Command == "pause") {
    Pause(static_cast<uint16_t>(Number(step.Argument)));
  } else if (step.Command == "busy") {
    std::this_thread::sleep_for(std::chrono::milliseconds(Number(step.Argument)));
  } else if (step.Command == "exit") {
    EndRun(Number(step.Argument));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Step> steps = ParseScript(argc, argv);
  std::setlocale(LC_CTYPE, "");
  TerminalError error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "console_demo: needs a terminal: failure %d %s (code %lu)\n",
                 static_cast<int>(error.Kind), error.Detail.c_str(), error.Code);
    return 1;
  }
  AttachConsole(*terminal);
  for (const Step& step : steps) Run(step);
  EndRun(0);
}

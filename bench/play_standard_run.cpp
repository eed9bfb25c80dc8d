// Plays the standard run of a command in a pseudo-terminal, one blank per key
// wait, and reports how it went:
//   play_standard_run [--record FILE] [--quiet] -- command [args...]
// Exits 0 when the program ended with code 0, left no names file and (with
// --record) showed every recorded screen.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness/play.h"

int main(int argc, char** argv) {
  PlayOptions options;
  bool quiet = false;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--record") && i + 1 < argc) {
      options.RecordPath = argv[++i];
    } else if (!std::strcmp(argv[i], "--quiet")) {
      quiet = true;
    } else if (!std::strcmp(argv[i], "--")) {
      command.assign(argv + i + 1, argv + argc);
      break;
    }
  }
  if (command.empty()) {
    std::fprintf(stderr, "usage: %s [--record FILE] [--quiet] -- command [args...]\n", argv[0]);
    return 2;
  }
  options.WaitTimeout = e2e::Millis(120000);  // valgrind is slow
  PlayResult result = Play(command, options);
  for (const std::string& mismatch : result.Mismatches) std::fputs(mismatch.c_str(), stdout);
  bool ok = result.Status && *result.Status == e2e::ExitStatus::Exited(0) &&
            !result.NamesFileLeft && result.Mismatches.empty();
  if (!quiet || !ok) {
    std::string exit_text = !result.Status ? "still running"
                            : result.Status->Signaled
                                ? "signal " + std::to_string(result.Status->Signal)
                                : "code " + std::to_string(result.Status->Code);
    std::printf("key waits: %d, bytes sent to the terminal: %llu, exit: %s, names file left: %s\n",
                result.Waits, static_cast<unsigned long long>(result.BytesReceived),
                exit_text.c_str(), result.NamesFileLeft ? "yes" : "no");
  }
  return ok ? 0 : 1;
}

// The cost of the standard run, played in a pseudo-terminal:
//   run_cost HASHDEMO MINIMAL_PAGE
// prints the bytes sent to the terminal against the plain text of the run,
// the instructions of the whole run (callgrind) and its peak resident memory,
// each against the minimal program that paints one page and waits for a key.

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "harness/play.h"
#include "standard_run.h"

namespace {

// A plain teletype's share of the run: every character once, as UTF-8, every
// line end as CR LF, and a clear (CSI H CSI 2J) per page.
uint64_t plain_bytes = 0;

void CountPlain(std::string_view bytes) {
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (byte == '\f') {
      plain_bytes += 7;
    } else {
      char32_t cp = Cp852ToUnicode(byte);
      plain_bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
  }
}

uint64_t PlainTextOfTheRun() {
  ScriptedDevice device;
  TapConsole(CountPlain);
  std::filesystem::remove_all(RunInScratchDirectory(device));
  TapConsole(nullptr);
  return plain_bytes;
}

// Total instructions of a callgrind run, from its output file.
uint64_t CallgrindTotal(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  uint64_t total = 0;
  while (std::getline(in, line)) {
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
      total = std::stoull(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

uint64_t Instructions(const std::string& program) {
  std::string out = "/tmp/hashdemo-callgrind-" + std::to_string(getpid()) + ".out";
  Play({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program}, {});
  uint64_t total = CallgrindTotal(out);
  std::filesystem::remove(out);
  return total;
}

double Ratio(double a, double b) {
  return b > 0 ? a / b : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s HASHDEMO MINIMAL_PAGE\n", argv[0]);
    return 2;
  }
  std::string hashdemo = std::filesystem::absolute(argv[1]);
  std::string minimal = std::filesystem::absolute(argv[2]);

  uint64_t plain = PlainTextOfTheRun();
  PlayResult run = Play({hashdemo}, {});
  PlayResult page = Play({minimal}, {});
  uint64_t run_instructions = Instructions(hashdemo);
  uint64_t page_instructions = Instructions(minimal);

  std::printf("standard run: %d key waits, exit %s\n", run.Waits,
              run.Status && *run.Status == e2e::ExitStatus::Exited(0) ? "0" : "NOT 0");
  std::printf(
      "bytes sent to the terminal  %10llu   plain text of the run %10llu   ratio %.3f (goal <= "
      "1.05)\n",
      static_cast<unsigned long long>(run.BytesReceived), static_cast<unsigned long long>(plain),
      Ratio(run.BytesReceived, plain));
  std::printf(
      "instructions (callgrind)    %10llu   minimal page program  %10llu   ratio %.3f (goal <= "
      "3)\n",
      static_cast<unsigned long long>(run_instructions),
      static_cast<unsigned long long>(page_instructions),
      Ratio(run_instructions, page_instructions));
  std::printf(
      "peak resident memory (KiB)  %10ld   minimal page program  %10ld   ratio %.3f (goal < "
      "1.2)\n",
      run.PeakKiB, page.PeakKiB, Ratio(run.PeakKiB, page.PeakKiB));
  return 0;
}

/*
 * Runs a program in an emulated terminal inside a fresh temporary directory, answers its key waits
 * with blanks and compares the screens with a recorded run. Play loads the record first, then
 * repeats three steps: wait until the program sleeps on input, compare, send the key. The last
 * recorded screen belongs to the program's end, so a record of n screens stands for n - 1 key
 * waits.
 */
#include "harness/play.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen_record_file.h"

namespace {

// Gives an empty string on a match, else one line per difference. Rows the record lacks count as
// blank, which fits Row() cutting trailing blanks.
std::string Compare(const e2e::PtyTerminal& terminal, const RecordedScreen& expected) {
  std::ostringstream out;
  for (int r = 1; r <= 25; ++r) {
    std::string want = r <= static_cast<int>(expected.Rows.size()) ? expected.Rows[r - 1] : "";
    if (terminal.Row(r) != want) {
      out << expected.Title << " row " << r << ": got \"" << terminal.Row(r) << "\" want \"" << want
          << "\"\n";
    }
  }
  // On a taller or wider terminal the rest of it stays blank.
  for (int r = 26; r <= terminal.ScreenRows(); ++r) {
    if (!terminal.Row(r).empty()) out << expected.Title << " row " << r << " is not blank\n";
  }
  e2e::CursorPos cursor = terminal.Cursor();
  if (cursor.Row != expected.CursorRow || cursor.Column != expected.CursorColumn) {
    out << expected.Title << " cursor: got " << cursor << " want " << expected.CursorRow << ","
        << expected.CursorColumn << "\n";
  }
  return out.str();
}

}  // namespace

long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // std::stol skips the padding before the number and stops at the unit after it.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

PlayResult Play(const std::vector<std::string>& argv, const PlayOptions& options) {
  std::vector<RecordedScreen> record;
  if (!options.RecordPath.empty()) record = ReadScreenRecord(options.RecordPath);

  char pattern[] = "/tmp/hashdemo-play-XXXXXX";
  std::filesystem::path scratch = mkdtemp(pattern);
  e2e::PtyOptions pty = options.Pty;
  pty.WorkingDirectory = scratch;
  pty.KeepOutput = false;
  bool locale_set = false;
  for (const auto& [name, value] : pty.Env) locale_set |= name == "LC_ALL";
  if (!locale_set) pty.Env.push_back({"LC_ALL", "C.UTF-8"});

  PlayResult result;
  e2e::PtyTerminal terminal;
  terminal.Start(argv, pty);
  while (terminal.WaitForKeyWait(options.WaitTimeout)) {
    if (result.Waits < static_cast<int>(record.size())) {
      std::string diff = Compare(terminal, record[result.Waits]);
      if (!diff.empty()) result.Mismatches.push_back(diff);
    }
    // Read before the key goes out: the key may end the program, and its memory figures go with
    // it.
    result.PeakKiB = PeakResidentKiB(terminal.Pid());
    ++result.Waits;
    terminal.SendKeys(" ");
  }
  result.Status = terminal.WaitExit(options.WaitTimeout);
  if (!record.empty()) {
    // With 5 screens recorded, 4 key waits are right, and the fifth screen is compared after the
    // exit.
    if (result.Waits + 1 != static_cast<int>(record.size())) {
      result.Mismatches.push_back(std::to_string(result.Waits) + " key waits, the record has " +
                                  std::to_string(record.size() - 1));
    } else {
      std::string diff = Compare(terminal, record.back());
      if (!diff.empty()) result.Mismatches.push_back(diff);
    }
  }
  result.BytesReceived = terminal.BytesReceived();
  result.NamesFileLeft = std::filesystem::exists(scratch / "_GenNev_.tmp");
  std::filesystem::remove_all(scratch);
  return result;
}

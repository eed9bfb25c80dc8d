#pragma once
// Plays the standard run in a pseudo-terminal behind a terminal emulator: one
// blank per key wait until the program ends.

#include <optional>
#include <string>
#include <vector>

#include "harness/pty_terminal.h"

struct PlayResult {
  int Waits = 0;
  uint64_t BytesReceived = 0;
  std::optional<e2e::ExitStatus> Status;
  // Peak resident memory in KiB, read at the last key wait.
  long PeakKiB = 0;
  // Screens that differ from the record, described.
  std::vector<std::string> Mismatches;
  bool NamesFileLeft = false;
};

struct PlayOptions {
  // When set, every screen at a key wait and at the end is compared with it.
  std::string RecordPath;
  e2e::Millis WaitTimeout{20000};
  // The terminal; its working directory is always a fresh scratch directory,
  // and LC_ALL is C.UTF-8 unless Env sets it.
  e2e::PtyOptions Pty;
};

PlayResult Play(const std::vector<std::string>& argv, const PlayOptions& options);

// /proc/<pid>/status VmHWM, in KiB; 0 when unreadable.
long PeakResidentKiB(pid_t pid);

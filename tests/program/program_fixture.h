#pragma once
// The real program in a pseudo-terminal behind a terminal emulator, in a
// scratch directory of its own, compared with the checked-in screen record
// of the standard run.

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/pty_terminal.h"
#include "screen_record_file.h"

// A preloaded operator new does not come first under AddressSanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HASHDEMO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HASHDEMO_ADDRESS_SANITIZER 1
#endif

namespace fs = std::filesystem;

// The ISO-8859-2 bytes of a UTF-8 text, for what the program sends or reads
// in a locale of that charset.
inline std::string Latin2(std::string utf8) {
  iconv_t cd = iconv_open("ISO-8859-2", "UTF-8");
  std::string out(utf8.size(), '\0');
  char* in = utf8.data();
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  EXPECT_NE(iconv(cd, &in, &in_left, &at, &out_left), static_cast<std::size_t>(-1)) << utf8;
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}
// In a forked child: becomes `argv` with exactly `environment`; exit code 127
// when that fails.
[[noreturn]] inline void ExecProgram(std::vector<std::string> argv,
                                     std::vector<std::string> environment) {
  std::vector<char*> args, env;
  for (auto& a : argv) args.push_back(a.data());
  for (auto& e : environment) env.push_back(e.data());
  args.push_back(nullptr);
  env.push_back(nullptr);
  execve(args[0], args.data(), env.data());
  _exit(127);
}
using e2e::CursorPos;
using e2e::ExitStatus;
using e2e::PtyOptions;
using e2e::PtyTerminal;

inline const std::string kRecord = HASHDEMO_TEST_DATA "/standard_run.screens";
inline constexpr int kWaits = 65;

inline const std::vector<RecordedScreen>& Record() {
  static const std::vector<RecordedScreen> record = ReadScreenRecord(kRecord);
  return record;
}

// Each test runs the program in its own scratch directory.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hashdemo-e2e-XXXXXX";
    scratch_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // `limits`: bash commands (ulimit ...) run before the program replaces the
  // shell; bash counts a file size in KiB.
  void Start(PtyOptions options = {}, const std::string& limits = "") {
    StartOn(terminal_, options, limits);
    wait_ = 0;
  }
  void StartOn(PtyTerminal& terminal, PtyOptions options = {}, const std::string& limits = "") {
    options.WorkingDirectory = scratch_;
    bool locale_set = false;
    for (const auto& [name, value] : options.Env) locale_set |= name == "LC_ALL";
    if (!locale_set) options.Env.push_back({"LC_ALL", "C.UTF-8"});
    if (limits.empty()) {
      terminal.Start({HASHDEMO_PROGRAM}, options);
    } else {
      terminal.Start({"/bin/bash", "-c", limits + "; exec \"$0\"", HASHDEMO_PROGRAM}, options);
    }
    ASSERT_TRUE(terminal.WaitForKeyWait()) << terminal.ScreenText();
  }
  // Presses a key at each wait until the program waits at `wait` (0-based).
  void AdvanceTo(int wait) {
    for (; wait_ < wait; ++wait_) {
      terminal_.SendKeys(" ");
      ASSERT_TRUE(terminal_.WaitForKeyWait()) << terminal_.ScreenText();
    }
  }
  // The terminal shows rows first..last of the recorded screen at `wait`
  // from its row `at` on.
  void ExpectRecordedRows(int wait, int first, int last, int at = 1, int columns = 80) {
    for (int r = first; r <= last; ++r) {
      EXPECT_EQ(terminal_.Row(at + r - first), Clip(Record()[wait].Rows[r - 1], columns))
          << "wait " << wait + 1 << ", row " << r << "\n"
          << terminal_.ScreenText();
    }
  }
  void ExpectRecordedScreen(int wait) {
    ExpectRecordedRows(wait, 1, 25);
    EXPECT_EQ(terminal_.Cursor(),
              (CursorPos{Record()[wait].CursorRow, Record()[wait].CursorColumn}));
  }
  std::string NamesFile() const {
    std::ifstream in(scratch_ / "_GenNev_.tmp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path scratch_;
  PtyTerminal terminal_;
  int wait_ = 0;
};

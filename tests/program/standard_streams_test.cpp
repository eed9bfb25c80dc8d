// The transcript on standard streams that are pipes another program drives,
// or closed: run in a session of its own with no controlling terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "case_names.h"
#include "program_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string kTranscript = [] {
  std::ifstream in(HASHDEMO_TEST_DATA "/standard_run.transcript", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}();

// The smallest pipe Linux makes: the program has to wait for its reader
// early in the run.
constexpr int kSmallPipe = 4096;

class StandardStreamsTest : public ProgramTest {
 protected:
  // Starts the program with standard input and output on pipes (standard
  // output of `pipe_size` bytes, when given) and standard error on a pipe,
  // but for the descriptors in `closed`.
  void Spawn(const std::vector<std::string>& arguments, int pipe_size = 0,
             const std::vector<int>& closed = {}) {
    int in[2], out[2], err[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    if (pipe_size) {
      ASSERT_EQ(fcntl(out[0], F_SETPIPE_SZ, pipe_size), pipe_size);
    }
    std::vector<std::string> argv = {HASHDEMO_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      signal(SIGPIPE, SIG_DFL);
      if (chdir(scratch_.c_str()) != 0) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : closed) close(fd);
      ExecProgram(argv, environment);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  void TearDown() override {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_}) {
      if (fd >= 0) close(fd);
    }
    ProgramTest::TearDown();
  }

  void Send(std::string_view text) {
    ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reads what comes on standard output; false at its end or after five
  // seconds of silence.
  bool ReadMore() {
    struct pollfd ready = {out_, POLLIN, 0};
    if (poll(&ready, 1, 5000) <= 0) return false;
    char bytes[4096];
    ssize_t n = read(out_, bytes, sizeof bytes);
    if (n <= 0) return false;
    out_text_.append(bytes, static_cast<std::size_t>(n));
    return true;
  }
  bool ReadUntil(std::string_view end) {
    while (!out_text_.ends_with(end)) {
      if (!ReadMore()) return false;
    }
    return true;
  }
  // Everything written to standard output, to its end.
  const std::string& ReadToEnd() {
    while (ReadMore()) {
    }
    return out_text_;
  }
  // Waits up to five seconds for the program to end.
  std::optional<ExitStatus> WaitExit() {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(milliseconds(5));
    }
    status_ = ExitStatus::FromWaitStatus(status);
    return status_;
  }
  // What the program wrote on standard error, once it has ended.
  std::string Errors() {
    std::string text;
    char bytes[4096];
    for (ssize_t n; (n = read(err_, bytes, sizeof bytes)) > 0;) {
      text.append(bytes, static_cast<std::size_t>(n));
    }
    return text;
  }
  // Waits until the program waits for its reader: the pipe holds text, and
  // the same for 200 ms (a whole run takes a few). The bytes it holds.
  int WaitForTheReader() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int queued = 0;
    for (int last = -1, same = 0; same < 40 && Clock::now() < deadline; ++same) {
      std::this_thread::sleep_for(milliseconds(5));
      ioctl(out_, FIONREAD, &queued);
      if (queued != last || queued == 0) same = 0;
      last = queued;
    }
    EXPECT_GT(queued, 0) << "nothing written in 10 seconds";
    return queued;
  }
  bool NamesFileExists() const { return fs::exists(scratch_ / "_GenNev_.tmp"); }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string out_text_;
  std::optional<ExitStatus> status_;
};

struct ClosedCase {
  const char* Name;
  std::vector<int> Closed;
  const char* Errors;
};

class ClosedStream : public StandardStreamsTest, public testing::WithParamInterface<ClosedCase> {};

// A closed standard output gets a descriptor that cannot be written to, not
// the names file: the run finds the transcript lost, and says so where it can.
TEST_P(ClosedStream, ATranscriptToAClosedStandardOutputFails) {
  Spawn({"--transcript"}, 0, GetParam().Closed);
  EXPECT_EQ(WaitExit(), ExitStatus::Exited(1));
  EXPECT_EQ(Errors(), GetParam().Errors);
  EXPECT_FALSE(NamesFileExists());
}

// The help and the version likewise: not written is not done.
class InfoToClosedOutput : public StandardStreamsTest,
                           public testing::WithParamInterface<const char*> {};

TEST_P(InfoToClosedOutput, Fails) {
  Spawn({GetParam()}, 0, {1});
  EXPECT_EQ(WaitExit(), ExitStatus::Exited(1));
  EXPECT_EQ(Errors(), "hashdemo: a szabványos kimenetre nem lehetett írni\n");
}

INSTANTIATE_TEST_SUITE_P(Streams, InfoToClosedOutput, testing::Values("--help", "--version"),
                         [](const testing::TestParamInfo<const char*>& given) {
                           return std::string(given.param[2] == 'h' ? "Help" : "Version");
                         });

INSTANTIATE_TEST_SUITE_P(
    Streams, ClosedStream,
    testing::Values(
        ClosedCase{"Output", {1}, "hashdemo: a szöveget nem lehetett a szabványos kimenetre írni\n"},
        ClosedCase{"OutputAndError", {1, 2}, ""}),
    CaseName());

// Nothing is said and the names file goes: the program ends by SIGPIPE, as a
// filter does.
TEST_F(StandardStreamsTest, WhenTheReaderGoesTheTranscriptEndsAtOnceQuietly) {
  Spawn({"--transcript"}, kSmallPipe);
  WaitForTheReader();
  close(out_);
  out_ = -1;
  EXPECT_EQ(WaitExit(), ExitStatus::KilledBy(SIGPIPE));
  EXPECT_EQ(Errors(), "");
  EXPECT_FALSE(NamesFileExists());
}

// SIGINT while the program waits for a slow reader: the piece it was writing
// still comes, then the run ends as at Ctrl-C, leaving the records so far.
TEST_F(StandardStreamsTest, ABreakWritesTheTextSoFarThenEndsWith255) {
  Spawn({"--transcript"}, kSmallPipe);
  const int queued = WaitForTheReader();
  kill(pid_, SIGINT);
  const std::string out = ReadToEnd();
  EXPECT_EQ(WaitExit(), ExitStatus::Exited(255));
  EXPECT_GT(out.size(), static_cast<std::size_t>(queued));
  EXPECT_LT(out.size(), kTranscript.size());
  EXPECT_EQ(out, kTranscript.substr(0, out.size()));
  EXPECT_EQ(Errors(), "");
  EXPECT_TRUE(NamesFileExists());
}

const std::string kHelpEnd = "fel/le: korábbiak.\n";
const std::string kInsertAnswer =
    "> f Kiss Anna\n"
    "Fölveszem \"Kiss Anna\"-t\n"
    "  a(z) 2. listába, ahol a következô 0 db elem van:\n"
    "  ->\n";

// A program that sends a command and reads its answer before the next one.
TEST_F(StandardStreamsTest, TheLabAnswersEachCommandBeforeItReadsTheNext) {
  Spawn({"--lab", "--transcript"});
  ASSERT_TRUE(ReadUntil(kHelpEnd)) << out_text_;
  Send("f Kiss Anna\n");
  ASSERT_TRUE(ReadUntil(kHelpEnd + kInsertAnswer)) << out_text_;
  Send("k Kiss Anna\n");
  ASSERT_TRUE(ReadUntil(" Eddig: 1 keresés, 1 sikeres, 2 kulcshasonlítás\n")) << out_text_;
  Send("v\n");
  EXPECT_EQ(WaitExit(), ExitStatus::Exited(0));
}

// The next line may never come: the break ends the wait for it, and the
// session written so far is all there is.
TEST_F(StandardStreamsTest, ABreakWhileTheLabWaitsForALineEndsItWith255) {
  Spawn({"--lab", "--transcript"});
  Send("f Kiss Anna\n");
  ASSERT_TRUE(ReadUntil(kInsertAnswer)) << out_text_;
  const std::string answered = out_text_;
  kill(pid_, SIGINT);
  EXPECT_EQ(WaitExit(), ExitStatus::Exited(255));
  EXPECT_EQ(ReadToEnd(), answered);
}

}  // namespace

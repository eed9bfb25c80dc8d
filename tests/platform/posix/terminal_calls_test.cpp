// The terminal device opened on a pseudo-terminal in this process, with a
// fault put into one of its system calls through the table they go through.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal.h"

namespace {

// The device ending the process by a signal, caught instead.
struct Died {
  int Signal;
};

int RaiseOrThrow(int signal_number) {
  throw Died{signal_number};
}

int write_calls = 0;

ssize_t InterruptedOnce(int fd, const void* bytes, std::size_t size) {
  if (write_calls++ == 0) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, bytes, size);
}

ssize_t AtMostSevenBytes(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size < 7 ? size : 7);
}

// A signal that comes after the device looked at its flags and before it
// started to wait.
int SignalJustBefore(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  pthread_kill(pthread_self(), SIGTERM);
  return ::ppoll(fds, count, timeout, mask);
}

int mode_calls = 0;

// Every other change of the terminal's mode is interrupted first.
int ModeInterruptedEveryOtherTime(int fd, int when, const termios* mode) {
  if (mode_calls++ % 2 == 0) {
    errno = EINTR;
    return -1;
  }
  return ::tcsetattr(fd, when, mode);
}

int read_calls = 0;

ssize_t ReadInterruptedOnce(int fd, void* bytes, std::size_t size) {
  if (read_calls++ == 0) {
    errno = EINTR;
    return -1;
  }
  return ::read(fd, bytes, size);
}

// A terminal that has no room for a moment, as a non-blocking one says.
ssize_t NoRoomOnce(int fd, const void* bytes, std::size_t size) {
  if (write_calls++ == 0) {
    errno = EAGAIN;
    return -1;
  }
  return ::write(fd, bytes, size);
}

int SizeUnknown(int fd, unsigned long request, void* argument) {
  if (request == TIOCGWINSZ) {
    errno = EIO;
    return -1;
  }
  return ::ioctl(fd, request, argument);
}

// The device's clock, set by the test; how often it was asked.
std::atomic<int64_t> clock_ms = 0;
std::atomic<int> clock_asked = 0;

int SetClock(clockid_t, timespec* now) {
  const int64_t ms = clock_ms.load();
  now->tv_sec = static_cast<time_t>(ms / 1000);
  now->tv_nsec = static_cast<long>(ms % 1000 * 1000000);
  ++clock_asked;
  return 0;
}

// Runs `wait` while a key is typed after a long while, in case nothing else
// ends it; true when `wait` ended without that key.
template <typename Wait>
bool EndsWithoutAKey(int master, Wait wait) {
  std::atomic<bool> done = false;
  std::atomic<bool> typed = false;
  std::thread typist([&] {
    for (int step = 0; step < 200 && !done; ++step) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!done) {
      typed = true;
      [[maybe_unused]] ssize_t ignored = write(master, "x", 1);
    }
  });
  wait();
  done = true;
  typist.join();
  return !typed;
}

class TerminalCallsTest : public testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    saved_ = terminal_calls;
    terminal_calls.Raise = RaiseOrThrow;
    write_calls = 0;
  }
  void TearDown() override {
    device_.reset();
    terminal_calls = saved_;
    close(slave_);
    close(master_);
  }
  // What the terminal sends within `timeout_ms`, at least the first bytes.
  bool BytesWithin(int timeout_ms) {
    pollfd master{master_, POLLIN, 0};
    return poll(&master, 1, timeout_ms) > 0;
  }
  std::string Modes() {
    termios mode{};
    tcgetattr(slave_, &mode);
    return std::string(reinterpret_cast<const char*>(&mode), sizeof mode);
  }
  void Open() {
    TerminalError error;
    device_ = OpenTerminalOn(slave_, error);
    ASSERT_TRUE(device_) << static_cast<int>(error.Kind) << " " << error.Detail;
  }
  // What the terminal received until it stays silent for a while.
  std::string Received() {
    std::string bytes;
    pollfd master{master_, POLLIN, 0};
    while (poll(&master, 1, 100) > 0) {
      char chunk[4096];
      ssize_t count = read(master_, chunk, sizeof chunk);
      if (count <= 0) break;
      bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
  }
  // Opens the device, shows a screen of `text`, closes the device: every byte
  // sent.
  std::string ShowAndClose(std::string_view text = "hello\r\nworld") {
    Open();
    if (!device_) return "";
    Screen screen;
    screen.Write(text);
    try {
      device_->Show(screen);
      device_->Close(screen, 0);
    } catch (const Died& died) {
      ADD_FAILURE() << "the device ended by signal " << died.Signal;
    }
    device_.reset();
    return Received();
  }

  int master_ = -1;
  int slave_ = -1;
  TerminalCalls saved_{};
  std::unique_ptr<ConsoleDevice> device_;
};

TEST_F(TerminalCallsTest, AnInterruptedWriteIsWrittenAgain) {
  const std::string plain = ShowAndClose();
  terminal_calls.Write = InterruptedOnce;
  EXPECT_EQ(ShowAndClose(), plain);
  EXPECT_GT(write_calls, 1);
}

TEST_F(TerminalCallsTest, AShortWriteIsFollowedByTheRest) {
  const std::string plain = ShowAndClose();
  ASSERT_NE(plain.find("world"), std::string::npos);
  terminal_calls.Write = AtMostSevenBytes;
  EXPECT_EQ(ShowAndClose(), plain);
}

TEST_F(TerminalCallsTest, ASignalJustBeforeTheWaitEndsIt) {
  Open();
  terminal_calls.Ppoll = SignalJustBefore;
  Screen screen;
  int key = 0;
  int died_by = 0;
  EXPECT_TRUE(EndsWithoutAKey(master_, [&] {
    try {
      key = device_->ReadKey(screen);
    } catch (const Died& died) {
      died_by = died.Signal;
    }
  })) << "the wait went on until a key came";
  EXPECT_EQ(died_by, SIGTERM) << "ended with key " << key;
}

// Asking for a break only asks: an ending signal is acted on where the
// console writes next.
TEST_F(TerminalCallsTest, BreakNotedOnlyAsks) {
  Open();
  Screen screen;
  pthread_kill(pthread_self(), SIGTERM);
  bool noted = true;
  EXPECT_NO_THROW(noted = device_->BreakNoted());
  EXPECT_FALSE(noted);
  int died_by = 0;
  try {
    device_->BeginWrite(screen);
  } catch (const Died& died) {
    died_by = died.Signal;
  }
  EXPECT_EQ(died_by, SIGTERM);
}

// A mode change or a read that a signal interrupts is made again.
TEST_F(TerminalCallsTest, AnInterruptedModeChangeIsMadeAgain) {
  const std::string found = Modes();
  mode_calls = 0;
  terminal_calls.Tcsetattr = ModeInterruptedEveryOtherTime;
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_NE(Modes(), found) << "raw mode not set";
  Screen screen;
  device_->Close(screen, 0);
  EXPECT_EQ(Modes(), found) << "the mode found not put back";
  EXPECT_EQ(mode_calls, 4);
}

TEST_F(TerminalCallsTest, AnInterruptedReadIsMadeAgain) {
  read_calls = 0;
  terminal_calls.Read = ReadInterruptedOnce;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(write(master_, "q", 1), 1);
  Screen screen;
  int key = 0;
  EXPECT_NO_THROW(key = device_->ReadKey(screen));
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(read_calls, 2);
}

// A non-blocking terminal with no room: the frame waits for room, not for a
// key.
TEST_F(TerminalCallsTest, AFrameWithNoRoomGoesOutOnceThereIsRoom) {
  const std::string plain = ShowAndClose();
  terminal_calls.Write = NoRoomOnce;
  std::string sent;
  EXPECT_TRUE(EndsWithoutAKey(master_, [&] { sent = ShowAndClose(); }));
  EXPECT_EQ(sent, plain);
}

// A terminal that cannot tell its size is drawn on as one of 80x25.
TEST_F(TerminalCallsTest, AnUnknownSizeIsTakenFor80x25) {
  // Below what 10 rows show.
  const std::string text = std::string(15, '\n') + "hello";
  const std::string on80x25 = ShowAndClose(text);
  winsize small{};
  small.ws_row = 10;
  small.ws_col = 40;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &small), 0);
  ASSERT_NE(ShowAndClose(text), on80x25) << "10x40 is drawn on as 80x25 anyway";
  terminal_calls.Ioctl = SizeUnknown;
  EXPECT_EQ(ShowAndClose(text), on80x25);
}

struct StartFault {
  const char* Name;
  void (*Plant)(TerminalCalls& calls);
  TerminalFailure Kind;
  std::string Detail;
};
void PrintTo(const StartFault& fault, std::ostream* out) {
  *out << fault.Name;
}

class StartFaultTest : public TerminalCallsTest, public testing::WithParamInterface<StartFault> {};

// The device does not open, says why (the program words it after "needs a
// terminal: " and exits 1), and leaves the terminal and the signals as found.
TEST_P(StartFaultTest, GivesTheReasonAndLeavesEverythingAsFound) {
  const std::string found = Modes();
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  GetParam().Plant(terminal_calls);
  TerminalError error;
  EXPECT_EQ(OpenTerminalOn(slave_, error), nullptr);
  EXPECT_EQ(error.Kind, GetParam().Kind);
  EXPECT_EQ(error.Detail, GetParam().Detail);
  EXPECT_EQ(error.Code, 0u);
  EXPECT_EQ(Modes(), found);
  EXPECT_FALSE(BytesWithin(0)) << "the terminal was written to";
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(fcntl(slave_, F_GETFL) & O_NONBLOCK, 0);
  // Nor is the one device the process may have left taken.
  terminal_calls = saved_;
  terminal_calls.Raise = RaiseOrThrow;
  Open();
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StartFaultTest,
    testing::Values(StartFault{"Isatty",
                               [](TerminalCalls& calls) { calls.Isatty = [](int) { return 0; }; },
                               TerminalFailure::kNotATerminal, ""},
                    StartFault{"Tcgetattr",
                               [](TerminalCalls& calls) {
                                 calls.Tcgetattr = [](int, termios*) {
                                   errno = EIO;
                                   return -1;
                                 };
                               },
                               TerminalFailure::kCannotReadTerminalMode, "Input/output error"},
                    StartFault{"Tcsetattr",
                               [](TerminalCalls& calls) {
                                 calls.Tcsetattr = [](int, int, const termios*) {
                                   errno = EIO;
                                   return -1;
                                 };
                               },
                               TerminalFailure::kCannotSetTerminalMode, "Input/output error"}),
    [](const testing::TestParamInfo<StartFault>& param) { return std::string(param.param.Name); });

// Text the run leaves standing is painted by the prompt thread once 15 ms
// have passed on the device's clock since the change, and not before.
TEST_F(TerminalCallsTest, TextLeftStandingIsPaintedAfter15Milliseconds) {
  clock_ms = 1000;
  terminal_calls.ClockGettime = SetClock;
  ASSERT_NO_FATAL_FAILURE(Open());
  Screen screen;
  device_->Show(screen);
  Received();
  device_->BeginWrite(screen);
  screen.Write("late");
  device_->EndWrite();

  clock_ms = 1014;
  // The thread looks at the clock again and again while it waits.
  const int asked = clock_asked;
  for (int step = 0; step < 5000 && clock_asked < asked + 3 && !BytesWithin(0); ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(BytesWithin(0)) << "painted 14 ms after the change";
  EXPECT_GE(clock_asked, asked + 3);

  clock_ms = 1015;
  ASSERT_TRUE(BytesWithin(5000)) << "not painted 15 ms after the change";
  EXPECT_NE(Received().find("late"), std::string::npos);
}

// The device keeps the descriptor non-blocking while it is open and gives it
// back as it found it.
TEST_F(TerminalCallsTest, TheDescriptorIsGivenBackBlocking) {
  Open();
  EXPECT_NE(fcntl(slave_, F_GETFL) & O_NONBLOCK, 0);
  Screen screen;
  device_->Close(screen, 0);
  EXPECT_EQ(fcntl(slave_, F_GETFL) & O_NONBLOCK, 0);
}

// A descriptor past what select could take.
TEST_F(TerminalCallsTest, ATerminalOnAHighDescriptorReadsItsKeys) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  const int high = FD_SETSIZE + 100;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= static_cast<rlim_t>(high)) {
    GTEST_SKIP() << "no descriptor above " << FD_SETSIZE << " to be had";
  }
  const rlimit saved = limit;
  limit.rlim_cur = static_cast<rlim_t>(high) + 1;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  ASSERT_EQ(dup2(slave_, high), high);
  TerminalError error;
  auto device = OpenTerminalOn(high, error);
  ASSERT_TRUE(device) << error.Detail;
  ASSERT_EQ(write(master_, "q", 1), 1);
  Screen screen;
  EXPECT_EQ(device->ReadKey(screen), 'q');
  device.reset();
  close(high);
  setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace

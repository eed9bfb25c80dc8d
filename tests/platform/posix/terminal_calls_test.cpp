// The terminal device opened on a pseudo-terminal in this process, with a
// fault put into one of its system calls through the table they go through.

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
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
  void Open() {
    std::string error;
    device_ = OpenTerminalOn(slave_, error);
    ASSERT_TRUE(device_) << error;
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
  // Opens the device, shows a screen, closes the device: every byte sent.
  std::string ShowAndClose() {
    Open();
    if (!device_) return "";
    Screen screen;
    screen.Write("hello\r\nworld");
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
  // Should the signal not end the wait, a key does, after a while.
  std::atomic<bool> done = false;
  std::atomic<bool> typed = false;
  std::thread typist([&] {
    for (int step = 0; step < 200 && !done; ++step) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!done) {
      typed = true;
      [[maybe_unused]] ssize_t ignored = write(master_, "x", 1);
    }
  });
  Screen screen;
  int key = 0;
  int died_by = 0;
  try {
    key = device_->ReadKey(screen);
  } catch (const Died& died) {
    died_by = died.Signal;
  }
  done = true;
  typist.join();
  EXPECT_FALSE(typed) << "the wait went on until a key came";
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
  std::string error;
  auto device = OpenTerminalOn(high, error);
  ASSERT_TRUE(device) << error;
  ASSERT_EQ(write(master_, "q", 1), 1);
  Screen screen;
  EXPECT_EQ(device->ReadKey(screen), 'q');
  device.reset();
  close(high);
  setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace

#include "platform/posix/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix/locale_charset.h"
#include "platform/posix/terminal_calls.h"
#include "platform/posix/terminal_device.h"

namespace {

bool device_open = false;

}  // namespace

TerminalDevice::TerminalDevice(int fd, bool owns_fd)
    : fd_(fd), owns_fd_(owns_fd), charset_(LocaleCharset()), renderer_(charset_), decoder_(charset_) {}

bool TerminalDevice::Start(TerminalError& error) {
  if (owns_fd_) undo_.Push(&TerminalDevice::CloseFd);
  if (device_open) {
    error = {TerminalFailure::kDeviceOpen};
    return false;
  }
  if (!terminal_calls.Isatty(fd_)) {
    error = {TerminalFailure::kNotATerminal};
    return false;
  }
  // Nothing is changed before the modes are known: without them the terminal
  // could not be given back as found.
  if (terminal_calls.Tcgetattr(fd_, &saved_mode_) != 0) {
    error = {TerminalFailure::kCannotReadTerminalMode, std::strerror(errno)};
    return false;
  }
  raw_mode_ = RawMode(saved_mode_);

  device_open = true;
  undo_.Push(&TerminalDevice::CloseDevice);
  // Non-blocking, so that no write waits anywhere but in a wait for room that
  // an ending signal ends (a crash's handler writes without waiting at all).
  saved_flags_ = terminal_calls.Fcntl(fd_, F_GETFL, 0);
  if (saved_flags_ < 0 || terminal_calls.Fcntl(fd_, F_SETFL, saved_flags_ | O_NONBLOCK) != 0) {
    error = {TerminalFailure::kCannotSetTerminalMode, std::strerror(errno)};
    return false;
  }
  undo_.Push(&TerminalDevice::PutBackFlags);
  InstallHandlers(saved_handlers_);
  undo_.Push(&TerminalDevice::PutBackHandlers);
  StartPromptThread();

  QuerySize();
  // Reserved once, as large as a frame can be: painting never allocates, so
  // the last frame still goes out when the heap is exhausted.
  frame_.reserve(renderer_.MaxFrameBytes());
  modes_depth_ = undo_.Depth();
  if (!EnterModes()) {
    error = {TerminalFailure::kCannotSetTerminalMode, std::strerror(errno)};
    return false;
  }
  return true;
}

void TerminalDevice::CloseFd() {
  terminal_calls.Close(fd_);
}

void TerminalDevice::PutBackFlags() {
  terminal_calls.Fcntl(fd_, F_SETFL, saved_flags_);
}

void TerminalDevice::CloseDevice() {
  device_open = false;
}

void TerminalDevice::PutBackHandlers() {
  RestoreHandlers(saved_handlers_);
}

void TerminalDevice::RestoreMode() {
  DisarmEmergencyRestore();
  SetMode(fd_, saved_mode_);
}

void TerminalDevice::RestoreAutowrap() {
  SendQuietly(kAutowrapOn);
}

// A frame cut short may have left the cursor hidden or elsewhere.
void TerminalDevice::LeaveCursor() {
  char bytes[kEmergencyBytes];
  std::size_t length = CursorMove(bytes);
  SendQuietly(std::string_view(bytes, length));
}

// From a background process group the first tcsetattr stops the process
// (SIGTTOU keeps its default action) until it is brought to the foreground.
bool TerminalDevice::EnterModes() {
  if (!SetMode(fd_, raw_mode_)) return false;
  undo_.Push(&TerminalDevice::RestoreMode);
  ArmEmergencyRestore(fd_, saved_mode_);
  PrepareEmergencyRestore();
  if (!Send(kTakeTerminal, SendMode::kRestore)) return false;
  undo_.Push(&TerminalDevice::RestoreAutowrap);
  undo_.Push(&TerminalDevice::LeaveCursor);
  return true;
}

// After a stop the device did not ask for, the shell may have reset the modes.
void TerminalDevice::ApplyModesAgain() {
  if (undo_.Depth() == modes_depth_) {
    if (!EnterModes()) RestoreAndDieBy(SIGHUP);
    return;
  }
  if (!SetMode(fd_, raw_mode_) || !Send(kTakeTerminal, SendMode::kRestore)) {
    RestoreAndDieBy(SIGHUP);
  }
}

// A terminal that cannot tell its size keeps the one known before: 80x25 at
// the start, so the screen is drawn as if the terminal had that size.
void TerminalDevice::QuerySize() {
  winsize size{};
  if (terminal_calls.Ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

void TerminalDevice::Close(const Screen& screen, int) {
  ConsoleInDevice inside(*this);
  Paint(screen);
  Restore();
}

void TerminalDevice::RestoreAndDieBy(int signal_number) {
  Restore();
  TakeDefaultAction(signal_number);
  // Only if the signal's default action let the process live on.
  _exit(128 + signal_number);
}

std::unique_ptr<ConsoleDevice> OpenTerminal(TerminalError& error) {
  int fd = terminal_calls.Open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    // ENXIO: the process has no controlling terminal (a service, a cron job).
    error = errno == ENXIO ? TerminalError{TerminalFailure::kNoControllingTerminal}
                           : TerminalError{TerminalFailure::kCannotOpenTty, std::strerror(errno)};
    return nullptr;
  }
  auto device = std::make_unique<TerminalDevice>(fd, true);
  if (!device->Start(error)) return nullptr;
  return device;
}

std::unique_ptr<ConsoleDevice> OpenTerminalOn(int fd, TerminalError& error) {
  auto device = std::make_unique<TerminalDevice>(fd, false);
  if (!device->Start(error)) return nullptr;
  return device;
}

#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/posix/write_all.h"

namespace {

int Fd(const PlatformFile& file) {
  return static_cast<int>(file.Handle);
}

// An advisory lock on the whole file, held until the descriptor is closed:
// the mark of a running copy. False when another open file holds one.
bool LockWhole(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

void OpenEmptyFile(const char* name, PlatformFile& file) {
  file = PlatformFile{};
  struct stat before;
  if (lstat(name, &before) == 0 && !S_ISREG(before.st_mode)) return;
  // O_NOFOLLOW refuses a link put in its place since; O_NONBLOCK keeps a pipe
  // put there from ever blocking the open.
  int fd = open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // A file with another link is another file's content under this name too: it
  // is left as it is. So is another running copy's file, which is locked. The
  // run then goes on without a file. Nothing is emptied before these checks.
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink > 1 ||
      !LockWhole(fd) || ftruncate(fd, 0) != 0) {
    close(fd);
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.Handle = fd;
  file.Volume = static_cast<std::uint64_t>(opened.st_dev);
  file.Id = static_cast<std::uint64_t>(opened.st_ino);
}

bool WriteBytes(PlatformFile& file, const void* bytes, std::size_t size) {
  if (file.Handle < 0) return false;
  return WriteAll(Fd(file), bytes, size);
}

std::size_t ReadBytes(PlatformFile& file, void* bytes, std::size_t size) {
  if (file.Handle < 0) return 0;
  char* next = static_cast<char*>(bytes);
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = read(Fd(file), next + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void SeekTo(PlatformFile& file, std::int32_t offset) {
  if (file.Handle < 0) return;
  lseek(Fd(file), offset, SEEK_SET);
}

void CloseFile(PlatformFile& file) {
  if (file.Handle < 0) return;
  close(Fd(file));
  file.Handle = -1;
}

// The lock went with the close, so the file is opened and locked again for
// the delete: a copy started since that has taken the file over keeps it.
void DeleteOpenedFile(const char* name, PlatformFile& file) {
  if (file.Id == 0) return;
  int fd = open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat now;
  if (fd >= 0 && fstat(fd, &now) == 0 && S_ISREG(now.st_mode) &&
      static_cast<std::uint64_t>(now.st_dev) == file.Volume &&
      static_cast<std::uint64_t>(now.st_ino) == file.Id && LockWhole(fd)) {
    unlink(name);
  }
  if (fd >= 0) close(fd);
  file.Volume = 0;
  file.Id = 0;
}

#include "run/names_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

void CreateNamesFile(NamesFile& file) {
  file.Fd = -1;
  struct stat before;
  if (lstat(kNamesFileName, &before) == 0 && !S_ISREG(before.st_mode)) return;
  // O_NOFOLLOW refuses a link put in its place since; O_NONBLOCK keeps a pipe
  // put there from ever blocking the open.
  int fd = open(kNamesFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.Fd = fd;
  file.Device = opened.st_dev;
  file.Inode = opened.st_ino;
}

void AppendRecord(NamesFile& file, const NameString& record) {
  if (file.Fd < 0) return;
  const char* bytes = reinterpret_cast<const char*>(&record);
  std::size_t written = 0;
  while (written < sizeof record) {
    ssize_t n = write(file.Fd, bytes + written, sizeof record - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the disk is full: the file ends early
    written += static_cast<std::size_t>(n);
  }
}

void SeekRecord(NamesFile& file, int16_t record_number) {
  if (file.Fd < 0) return;
  // The offset is a 32-bit value.
  int32_t offset = static_cast<int32_t>(kRecordSize) * record_number;
  lseek(file.Fd, offset, SEEK_SET);
}

void ReadRecord(NamesFile& file, NameString& record) {
  if (file.Fd < 0) return;
  char* bytes = reinterpret_cast<char*>(&record);
  std::size_t got = 0;
  while (got < sizeof record) {
    ssize_t n = read(file.Fd, bytes + got, sizeof record - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    got += static_cast<std::size_t>(n);
  }
}

void CloseNamesFile(NamesFile& file) {
  if (file.Fd < 0) return;
  close(file.Fd);
  file.Fd = -1;
}

void DeleteNamesFile(NamesFile& file) {
  if (file.Inode == 0) return;
  struct stat now;
  if (lstat(kNamesFileName, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == file.Device &&
      now.st_ino == file.Inode) {
    unlink(kNamesFileName);
  }
  file.Inode = 0;
}

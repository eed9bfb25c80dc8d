// The names file's calls on Windows, case by case in a scratch directory given
// as the argument. Prints each failed check; exit code 0 when all held.

#include <windows.h>

#include <cstdio>
#include <string>

#include "check.h"
#include "platform/file.h"

namespace {

bool Exists(const char* name) {
  return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES;
}

void WriteFileWith(const char* name, const std::string& bytes) {
  HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD done = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(handle);
}

std::string Contents(const char* name) {
  HANDLE handle =
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return "(unreadable)";
  char bytes[256];
  DWORD done = 0;
  ReadFile(handle, bytes, sizeof bytes, &done, nullptr);
  CloseHandle(handle);
  return std::string(bytes, done);
}

void NewFileIsUsedAndDeleted() {
  PlatformFile file;
  OpenEmptyFile("names.tmp", file);
  Check(file.Handle != -1, "a new file is created");
  Check(WriteBytes(file, "abcdef", 6), "a write reaches the file");
  Check(Contents("names.tmp") == "abcdef", "a written record is with the system at once");
  SeekTo(file, 2);
  char back[4] = {};
  Check(ReadBytes(file, back, 4) == 4 && std::string(back, 4) == "cdef", "reads at the offset");
  Check(ReadBytes(file, back, 4) == 0, "a read past the end reads nothing");
  CloseFile(file);
  DeleteOpenedFile("names.tmp", file);
  Check(!Exists("names.tmp"), "the final delete removes the file");
}

void ExistingFileIsEmptied() {
  WriteFileWith("old.tmp", "left over from before");
  PlatformFile file;
  OpenEmptyFile("old.tmp", file);
  Check(file.Handle != -1, "an existing file is opened");
  Check(Contents("old.tmp").empty(), "an existing file is emptied");
  CloseFile(file);
  DeleteOpenedFile("old.tmp", file);
}

void DevicesAndDirectoriesAreRefused() {
  for (const char* device : {"NUL", "CON", "nul", "COM1", "CONIN$", "nul.tmp"}) {
    PlatformFile file;
    OpenEmptyFile(device, file);
    Check(file.Handle == -1, (std::string("a device name is refused: ") + device).c_str());
  }
  CreateDirectoryA("folder.tmp", nullptr);
  PlatformFile file;
  OpenEmptyFile("folder.tmp", file);
  Check(file.Handle == -1, "a directory is refused");
  DeleteOpenedFile("folder.tmp", file);
  Check(Exists("folder.tmp"), "a refused directory stays");
}

void AHardLinkIsRefused() {
  WriteFileWith("notes.tmp", "a learner's notes");
  Check(CreateHardLinkA("linked.tmp", "notes.tmp", nullptr) != 0, "a hard link is made");
  PlatformFile file;
  OpenEmptyFile("linked.tmp", file);
  Check(file.Handle == -1, "a file with another link is refused");
  CloseFile(file);
  DeleteOpenedFile("linked.tmp", file);
  Check(Contents("notes.tmp") == "a learner's notes", "the other name's content stays");
}

void ASecondOpenNeverChangesTheFirstOnesFile() {
  PlatformFile first;
  OpenEmptyFile("shared.tmp", first);
  WriteBytes(first, "first", 5);
  PlatformFile second;
  OpenEmptyFile("shared.tmp", second);
  Check(second.Handle == -1, "a second open of a file in use fails");
  DeleteOpenedFile("shared.tmp", second);
  Check(Contents("shared.tmp") == "first", "the first open's file stays as written");
  CloseFile(first);
  DeleteOpenedFile("shared.tmp", first);
}

// Until the final delete no one may rename or replace the file, so nothing
// else of its name can be deleted in its place.
void OnlyTheOpenedFileIsDeleted() {
  PlatformFile file;
  OpenEmptyFile("moved.tmp", file);
  WriteBytes(file, "run", 3);
  CloseFile(file);
  Check(!MoveFileA("moved.tmp", "kept.tmp"), "a closed file cannot be renamed before its delete");
  WriteFileWith("moved.tmp", "another file");
  Check(Contents("moved.tmp") == "run", "a closed file cannot be replaced before its delete");
  DeleteOpenedFile("moved.tmp", file);
  Check(!Exists("moved.tmp") && !Exists("kept.tmp"), "the delete removes the file opened");
}

// An indexer or a virus scanner that opens the file after the run has closed
// it (sharing reading, writing and deleting, as such programs do) does not
// keep the delete from happening: the file is gone once they let it go.
void AnotherProgramsHandleDoesNotStopTheDelete() {
  PlatformFile file;
  OpenEmptyFile("watched.tmp", file);
  WriteBytes(file, "run", 3);
  CloseFile(file);
  HANDLE other = CreateFileA("watched.tmp", GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  Check(other != INVALID_HANDLE_VALUE, "another program may read the file");
  DeleteOpenedFile("watched.tmp", file);
  CloseHandle(other);
  Check(!Exists("watched.tmp"), "the file is deleted though another program had it open");
}

// A run that ends before its delete leaves the file with what it wrote: the
// system closes the handle, and nothing marked it for deleting.
void AnEarlyEndLeavesTheFile() {
  PlatformFile file;
  OpenEmptyFile("left.tmp", file);
  WriteBytes(file, "so far", 6);
  CloseHandle(reinterpret_cast<HANDLE>(file.Handle));  // as the end of the process does
  Check(Contents("left.tmp") == "so far", "a run ended early leaves its file");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !SetCurrentDirectoryA(argv[1])) {
    std::printf("usage: file_rules SCRATCH-DIRECTORY\n");
    return 2;
  }
  NewFileIsUsedAndDeleted();
  ExistingFileIsEmptied();
  DevicesAndDirectoriesAreRefused();
  AHardLinkIsRefused();
  ASecondOpenNeverChangesTheFirstOnesFile();
  OnlyTheOpenedFileIsDeleted();
  AnotherProgramsHandleDoesNotStopTheDelete();
  AnEarlyEndLeavesTheFile();
  return ReportChecks();
}

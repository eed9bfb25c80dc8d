#include "platform/file.h"

#include <windows.h>

#include <string>

#include "platform/windows/write_all.h"

namespace {

HANDLE Native(const PlatformFile& file) {
  return reinterpret_cast<HANDLE>(file.Handle);
}

std::wstring Wide(const char* name) {
  int length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

// A name that the system takes for a device (CON, NUL, COM1, "nul.txt" ...)
// has the device namespace as its full path.
bool IsDeviceName(const std::wstring& name) {
  wchar_t full[MAX_PATH];
  DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return true;
  return std::wstring_view(full, length).starts_with(L"\\\\.\\");
}

// The handle names a plain file on a disk: no directory, no reparse point
// (symbolic link, junction, ...), no device or pipe.
bool IsRegularFile(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  return (info.dwFileAttributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

std::uint64_t FileId(const BY_HANDLE_FILE_INFORMATION& info) {
  return std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
}

// FileDispositionInfoEx (Windows 10 1607), which mingw-w64's headers name only
// for a later _WIN32_WINNT.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);

// Opens the name itself, never what a reparse point leads to.
HANDLE OpenName(const std::wstring& name, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileW(name.c_str(), access, share, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

void OpenEmptyFile(const char* name, PlatformFile& file) {
  file = PlatformFile{};
  const std::wstring wide = Wide(name);
  if (wide.empty() || IsDeviceName(wide)) return;
  // Readers may look, but no one else may write, delete or rename the file
  // while this run holds it: a second copy of the program finds it taken and
  // runs without a names file of its own.
  HANDLE handle =
      OpenName(wide, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, OPEN_ALWAYS);
  if (handle == INVALID_HANDLE_VALUE) return;
  // A file with another link (a hard link) is another name's content too:
  // emptying it would empty that other name.
  BY_HANDLE_FILE_INFORMATION info{};
  if (!IsRegularFile(handle, info) || info.nNumberOfLinks > 1 || !SetEndOfFile(handle)) {
    CloseHandle(handle);
    return;
  }
  file.Handle = reinterpret_cast<std::intptr_t>(handle);
  file.Volume = info.dwVolumeSerialNumber;
  file.Id = FileId(info);
}

// No buffering of our own: each WriteFile hands the bytes to the system, so a
// run that is killed keeps every record written before.
bool WriteBytes(PlatformFile& file, const void* bytes, std::size_t size) {
  if (file.Handle == -1) return false;
  return WriteAll(Native(file), bytes, size);
}

std::size_t ReadBytes(PlatformFile& file, void* bytes, std::size_t size) {
  if (file.Handle == -1) return 0;
  char* next = static_cast<char*>(bytes);
  std::size_t got = 0;
  while (got < size) {
    DWORD done = 0;
    if (!ReadFile(Native(file), next + got, static_cast<DWORD>(size - got), &done, nullptr) ||
        done == 0) {
      break;
    }
    got += done;
  }
  return got;
}

void SeekTo(PlatformFile& file, std::int32_t offset) {
  if (file.Handle == -1) return;
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  SetFilePointerEx(Native(file), to, nullptr, FILE_BEGIN);
}

// The system's handle stays open for the final delete: the file is deleted
// through it, so no other program's handle, taken since, can make the delete
// fail, and nothing that took the name meanwhile can be deleted instead (while
// it is held, no one may rename or delete the file). A run that ends before
// the delete leaves the file as written: the system closes the handle.
void CloseFile(PlatformFile& file) {
  if (file.Handle == -1) return;
  file.KeptForDelete = file.Handle;
  file.Handle = -1;
}

void DeleteOpenedFile(const char* /*name*/, PlatformFile& file) {
  if (file.KeptForDelete == -1) return;
  HANDLE handle = reinterpret_cast<HANDLE>(file.KeptForDelete);
  // The name goes at once where the system can (Windows 10 1607 and later, on
  // NTFS), even while another program still has the file open; elsewhere the
  // file goes when the last handle to it closes.
  FILE_DISPOSITION_INFO_EX at_once{};
  at_once.Flags = FILE_DISPOSITION_FLAG_DELETE | FILE_DISPOSITION_FLAG_POSIX_SEMANTICS;
  if (!SetFileInformationByHandle(handle, kFileDispositionInfoEx, &at_once, sizeof at_once)) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
  }
  CloseHandle(handle);
  file.KeptForDelete = -1;
  file.Volume = 0;
  file.Id = 0;
}

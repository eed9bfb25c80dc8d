#pragma once
// The few file calls the names file needs, one implementation per platform.
// Only a regular file is ever opened, emptied, used or deleted: a symbolic
// link is never followed, and a directory, pipe, device or socket of the name
// counts as a file that cannot be created, as does a file with another link
// (a hard link: emptying it would empty that other name). So does a file that
// another running copy has open: it is locked while open, and never emptied,
// changed or deleted by another copy.

#include <cstddef>
#include <cstdint>

struct PlatformFile {
  // The platform's open file; -1 when none is open.
  std::intptr_t Handle = -1;
  // Which file was opened (its volume and its number there), so that the
  // final delete removes only that file; both 0 when none was.
  std::uint64_t Volume = 0;
  std::uint64_t Id = 0;
  // Where the platform deletes through the handle it opened (Windows): that
  // handle, kept from the close to the final delete; -1 when none is kept.
  std::intptr_t KeptForDelete = -1;
};

// Creates `name` in the current directory, or empties an existing regular
// file of that name, and opens it for reading and writing at offset 0.
// Leaves `file` closed when that cannot be done.
void OpenEmptyFile(const char* name, PlatformFile& file);
// Writes all of `bytes` at the current offset, straight to the operating
// system; false when not all of them could be written.
bool WriteBytes(PlatformFile& file, const void* bytes, std::size_t size);
// Reads up to `size` bytes at the current offset; the number read.
std::size_t ReadBytes(PlatformFile& file, void* bytes, std::size_t size);
void SeekTo(PlatformFile& file, std::int32_t offset);
void CloseFile(PlatformFile& file);
// Deletes `name` if it is still the file `file` opened.
void DeleteOpenedFile(const char* name, PlatformFile& file);

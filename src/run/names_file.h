#pragma once
// The temporary names file "_GenNev_.tmp" in the current directory: one
// 41-byte record per generated name, each the whole NameString buffer byte
// for byte, read back through the same open handle.
//
// No outcome is examined or reported. When the file cannot be created every
// later operation does nothing. Only a regular file of that name is ever
// emptied, used or deleted: a symbolic link is never followed, and a
// directory, pipe, device or socket of that name, or a file with another link
// (a hard link), counts as a file that cannot be created.

#include <cstdint>

#include "names/name_string.h"
#include "platform/file.h"

constexpr const char* kNamesFileName = "_GenNev_.tmp";
constexpr int kRecordSize = sizeof(NameString);

struct NamesFile {
  PlatformFile File;
};

// Creates the file, or empties an existing regular file, open for reading
// and writing at record 0.
void CreateNamesFile(NamesFile& file);
// Writes the whole buffer as the next record; it reaches the operating system
// at once, so a run killed at any moment leaves every record written before.
void AppendRecord(NamesFile& file, const NameString& record);
void SeekRecord(NamesFile& file, int16_t record_number);
// Reads up to 41 bytes into the whole buffer; a short read replaces only the
// bytes read, a read at or past the end changes nothing.
void ReadRecord(NamesFile& file, NameString& record);
void CloseNamesFile(NamesFile& file);
// Deletes the file by its name, if it is still the file this run used.
void DeleteNamesFile(NamesFile& file);

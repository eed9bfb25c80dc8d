#include "run/names_file.h"

void CreateNamesFile(NamesFile& file) {
  OpenEmptyFile(kNamesFileName, file.File);
}

void AppendRecord(NamesFile& file, const NameString& record) {
  // A record that cannot be written whole (the disk is full) ends the file
  // early; nothing is reported.
  WriteBytes(file.File, &record, sizeof record);
}

void SeekRecord(NamesFile& file, int16_t record_number) {
  // The offset is a 32-bit value.
  SeekTo(file.File, static_cast<int32_t>(kRecordSize) * record_number);
}

void ReadRecord(NamesFile& file, NameString& record) {
  // The bytes read replace the first bytes of the buffer; the rest keep theirs.
  ReadBytes(file.File, &record, sizeof record);
}

void CloseNamesFile(NamesFile& file) {
  CloseFile(file.File);
}

void DeleteNamesFile(NamesFile& file) {
  DeleteOpenedFile(kNamesFileName, file.File);
}

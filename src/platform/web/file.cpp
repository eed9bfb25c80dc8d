// The names file in the page: held in the run's own memory, as every run is a
// fresh instance of the program and nothing of it outlives the run. Without
// it the program would carry a whole file system for this one file.

#include "platform/file.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct MemoryFile {
  std::string Name;
  std::vector<unsigned char> Bytes;
  std::size_t Offset = 0;
  bool Open = false;
  bool Deleted = false;
};

// Never shrinks, so that a handle (an index) stays valid; a deleted file
// keeps its place.
std::vector<MemoryFile>& Files() {
  static std::vector<MemoryFile> files;
  return files;
}

MemoryFile* Opened(const PlatformFile& file) {
  if (file.Handle < 0 || static_cast<std::size_t>(file.Handle) >= Files().size()) return nullptr;
  MemoryFile& opened = Files()[static_cast<std::size_t>(file.Handle)];
  return opened.Open ? &opened : nullptr;
}

}  // namespace

// A file of the name that is open already counts as another copy's, as a
// locked file does elsewhere: it is left as it is.
void OpenEmptyFile(const char* name, PlatformFile& file) {
  file = PlatformFile{};
  auto& files = Files();
  auto found = std::find_if(files.begin(), files.end(),
                            [name](const MemoryFile& f) { return !f.Deleted && f.Name == name; });
  if (found == files.end()) {
    files.push_back(MemoryFile{name, {}, 0, false, false});
    found = files.end() - 1;
  }
  if (found->Open) return;
  found->Bytes.clear();
  found->Offset = 0;
  found->Open = true;
  const auto index = static_cast<std::size_t>(found - files.begin());
  file.Handle = static_cast<std::intptr_t>(index);
  file.Volume = 1;
  file.Id = index + 1;
}

bool WriteBytes(PlatformFile& file, const void* bytes, std::size_t size) {
  MemoryFile* opened = Opened(file);
  if (opened == nullptr) return false;
  if (opened->Bytes.size() < opened->Offset + size) opened->Bytes.resize(opened->Offset + size);
  if (size > 0) std::memcpy(opened->Bytes.data() + opened->Offset, bytes, size);
  opened->Offset += size;
  return true;
}

std::size_t ReadBytes(PlatformFile& file, void* bytes, std::size_t size) {
  MemoryFile* opened = Opened(file);
  if (opened == nullptr || opened->Offset >= opened->Bytes.size()) return 0;
  const std::size_t got = std::min(size, opened->Bytes.size() - opened->Offset);
  std::memcpy(bytes, opened->Bytes.data() + opened->Offset, got);
  opened->Offset += got;
  return got;
}

void SeekTo(PlatformFile& file, std::int32_t offset) {
  MemoryFile* opened = Opened(file);
  if (opened == nullptr || offset < 0) return;
  opened->Offset = static_cast<std::size_t>(offset);
}

void CloseFile(PlatformFile& file) {
  if (MemoryFile* opened = Opened(file)) opened->Open = false;
  file.Handle = -1;
}

void DeleteOpenedFile(const char* name, PlatformFile& file) {
  if (file.Id == 0) return;
  auto& files = Files();
  const std::size_t index = static_cast<std::size_t>(file.Id - 1);
  if (index < files.size() && !files[index].Deleted && !files[index].Open &&
      files[index].Name == name) {
    files[index].Deleted = true;
    files[index].Bytes = {};
  }
  file.Volume = 0;
  file.Id = 0;
}

#include "standard_run.h"

#include <unistd.h>
#include <fstream>
#include <iterator>

#include "names/name_generator.h"
#include "texts/languages.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the screens and takes a copy of the names file at the first listing's
// first wait (the 18th wait of the run: 17 before it in the fill phase).
class RecordingDevice : public ScriptedDevice {
 public:
  std::string file_copy;
  int ReadKey(const Screen& screen) override {
    if (Waits.size() == 17) file_copy = ReadFile(kNamesFileName);
    return ScriptedDevice::ReadKey(screen);
  }
};

}  // namespace

std::filesystem::path RunInScratchDirectory(ScriptedDevice& device) {
  auto previous = std::filesystem::current_path();
  char pattern[] = "/tmp/hashdemo-run-XXXXXX";
  std::filesystem::path scratch = mkdtemp(pattern);
  std::filesystem::current_path(scratch);
  AttachConsole(device);
  ResetRunState();
  try {
    RunDemo();
  } catch (...) {
    std::filesystem::current_path(previous);
    throw;
  }
  std::filesystem::current_path(previous);
  return scratch;
}

namespace {

void AppendScreen(std::string& record, const std::string& header, const Screen& screen) {
  record += header + " cursor " + std::to_string(screen.Row() + 1) + "," +
            std::to_string(screen.Column() + 1) + "\n";
  for (const std::string& row : ScreenRows(screen)) record += row + "\n";
}

}  // namespace

std::string ScreenRecord(const StandardRun& run) {
  std::string record;
  for (std::size_t i = 0; i < run.Waits.size(); ++i) {
    AppendScreen(record, "=== wait " + std::to_string(i + 1), run.Waits[i]);
  }
  AppendScreen(record, "=== end", run.Final);
  return record;
}

namespace {

StandardRun Record(Language language) {
  RecordingDevice device;
  SelectLanguage(language);
  auto scratch = RunInScratchDirectory(device);
  SelectLanguage(Language::kHungarian);
  StandardRun result;
  result.Waits = device.Waits;
  result.Final = device.Last;
  result.Sleeps = device.Sleeps;
  result.FileAtFirstListing = device.file_copy;
  result.FileLeftBehind = std::filesystem::exists(scratch / kNamesFileName);
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace

// Each run when first asked for, so that a test of one plays only that one.
const StandardRun& StandardRun::Get(Language language) {
  if (language == Language::kEnglish) {
    static const StandardRun english = Record(Language::kEnglish);
    return english;
  }
  static const StandardRun hungarian = Record(Language::kHungarian);
  return hungarian;
}

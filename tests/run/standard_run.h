#pragma once
// The standard run played once on a scripted console in a scratch directory;
// every wait keeps its screen.

#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "run/run.h"
#include "texts/texts.h"

struct StandardRun {
  std::vector<Screen> Waits;
  Screen Final;
  // The names file as it stood when the second listing began.
  std::string FileAtFirstListing;
  bool FileLeftBehind = true;
  std::vector<unsigned> Sleeps;

  // In Hungarian, or in the language given.
  static const StandardRun& Get(Language language = Language::kHungarian);
};

// The screens of the run as the checked-in record holds them: a block per key
// wait and one for the end, each a header with the cursor (1-based row,
// column) and 25 UTF-8 rows with trailing blanks trimmed.
std::string ScreenRecord(const StandardRun& run);

// Runs the whole program in a fresh scratch directory with `device`, and
// restores the working directory afterwards. Returns the directory.
std::filesystem::path RunInScratchDirectory(ScriptedDevice& device);

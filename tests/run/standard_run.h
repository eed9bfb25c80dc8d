#pragma once
// The standard run played once on a scripted console in a scratch directory;
// every wait keeps its screen.

#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "run/run.h"

struct StandardRun {
  std::vector<Screen> Waits;
  Screen Final;
  // The names file as it stood when the second listing began.
  std::string FileAtFirstListing;
  bool FileLeftBehind = true;
  std::vector<unsigned> Sleeps;

  static const StandardRun& Get();
};

// Runs the whole program in a fresh scratch directory with `device`, and
// restores the working directory afterwards. Returns the directory.
std::filesystem::path RunInScratchDirectory(ScriptedDevice& device);

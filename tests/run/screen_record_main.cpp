// Prints the screen record of the standard run (without the header of the
// checked-in file): how tests/data/standard_run.screens is made, and with
// --lang en tests/data/standard_run_en.screens.

#include <cstdio>
#include <string_view>

#include "standard_run.h"
#include "texts/languages.h"

int main(int argc, char** argv) {
  Language language = Language::kHungarian;
  bool named =
      argc == 3 && std::string_view(argv[1]) == "--lang" && LanguageNamed(argv[2], language);
  if (argc != 1 && !named) {
    std::fputs("usage: screen_record [--lang hu|en]\n", stderr);
    return 2;
  }
  std::fputs(ScreenRecord(StandardRun::Get(language)).c_str(), stdout);
  return 0;
}

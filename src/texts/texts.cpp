/*
 * Switches the table that Text() returns and maps language codes to Language values.
 */
#include "texts/texts.h"

void SelectLanguage(Language language) {
  CurrentTexts = language == Language::kEnglish ? &kEnglishTexts : &kHungarianTexts;
}

bool LanguageNamed(std::string_view name, Language& language) {
  if (name == "hu") {
    language = Language::kHungarian;
  } else if (name == "en") {
    language = Language::kEnglish;
  } else {
    // The caller's language keeps its value.
    return false;
  }
  return true;
}

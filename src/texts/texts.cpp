/*
 * Switches the program's texts by pointing three shared pointers, one per kind of table, at a
 * single registry entry, and turns a --lang value into its Language.
 */
#include "texts/languages.h"

void SelectLanguage(Language language) {
  // The enum value is the index, which InOrder proves at compile time. at() throws
  // std::out_of_range for kCount, before any pointer has changed, so the three never point into
  // different languages.
  const LanguageEntry& entry = kLanguages.at(static_cast<std::size_t>(language));
  CurrentTexts = entry.Texts;
  CurrentDesignTexts = entry.Design;
  CurrentFaultTexts = entry.Faults;
}

// The match is exact and case-sensitive: "en" gives kEnglish, while "EN", "english" and an empty
// value give false and leave `language` as the caller set it.
bool LanguageNamed(std::string_view name, Language& language) {
  for (const LanguageEntry& entry : kLanguages) {
    if (entry.Name == name) {
      language = entry.Code;
      return true;
    }
  }
  return false;
}

#pragma once
// The one registry of the program's languages: each one's --lang code and
// its tables of texts, the run's and the lab's (texts.h) and the
// workbench's (design_texts.h) and the faulty tables' exercise's
// (fault_texts.h). Everything that chooses a language reads
// it; a language is added here and in the enum Language, and a table it
// lacks fails to compile.

#include <array>
#include <string_view>

#include "texts/design_texts.h"
#include "texts/fault_texts.h"
#include "texts/texts.h"

struct LanguageEntry {
  Language Code;
  std::string_view Name;  // as --lang takes it
  const TextTable* Texts;
  const DesignTexts* Design;
  const FaultTexts* Faults;
};

inline constexpr std::array kLanguages = {
    LanguageEntry{Language::kHungarian, "hu", &kHungarianTexts, &kHungarianDesignTexts,
                  &kHungarianFaultTexts},
    LanguageEntry{Language::kEnglish, "en", &kEnglishTexts, &kEnglishDesignTexts, &kEnglishFaultTexts},
};

// Each language stands at its own place, so that Language indexes the table.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (static_cast<std::size_t>(kLanguages[i].Code) != i) return false;
  }
  return true;
}
static_assert(InOrder(), "kLanguages lists each Language at its own place");
static_assert(kLanguages.size() == static_cast<std::size_t>(Language::kCount),
              "every Language has its entry in kLanguages");

// Every text from now on in `language`.
void SelectLanguage(Language language);

// The language a --lang value names ("hu", "en"); false for anything else,
// which is an error for the caller to report: no language is chosen for it.
bool LanguageNamed(std::string_view name, Language& language);

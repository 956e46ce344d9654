/*
 * Maps language values to the names the configuration page shows and the words the options file
 * holds, and back, and picks a first-start language from locale variables. Every lookup by value
 * checks the range first and gives "" outside it.
 */
#include "save/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Both tables are indexed by the Language enum's values, so their order must follow it.
constexpr const char* kMenuNames[kLanguageCount] = {"JAPANESE", "ENGLISH"};
constexpr const char* kFileWords[kLanguageCount] = {"japanese", "english"};

bool IsLanguage(int32_t language) { return language >= 0 && language < kLanguageCount; }

}  // namespace

const char* LanguageMenuName(int32_t language) { return IsLanguage(language) ? kMenuNames[language] : ""; }

const char* LanguageFileWord(int32_t language) { return IsLanguage(language) ? kFileWords[language] : ""; }

int32_t LanguageOfFileWord(const char* word) {
  for (int32_t language = 0; language < kLanguageCount; ++language) {
    if (std::strcmp(word, kFileWords[language]) == 0) return language;
  }
  return -1;
}

// The locale variables in the order the C library lets them override each other for
// messages; an empty one counts as unset.
int32_t LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    // Only the first set variable decides: "ja_JP.UTF-8" gives Japanese, "en_US" English.
    return std::strncmp(value, "ja", 2) == 0 ? Language::Japanese : Language::English;
  }
  return Language::English;
}

int32_t SystemLanguage() {
  return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

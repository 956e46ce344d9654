// The language the story and the ending are told in. Menus, the HUD and the staff roll use
// the bitmap font's capitals and read the same in both.
#pragma once

#include <cstdint>

namespace Language {
enum : int32_t { Japanese = 0, English = 1 };
}
constexpr int32_t kLanguageCount = 2;

// The language's name as the configuration page shows it ("JAPANESE", "ENGLISH"), or "" for
// a value that names no language.
const char* LanguageMenuName(int32_t language);

// The word the options file writes ("japanese", "english"); "" for no language.
const char* LanguageFileWord(int32_t language);
// The language a word of the options file names, or -1 for a word that names none.
int32_t LanguageOfFileWord(const char* word);

// The first start's language, from the system locale: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides; one beginning "ja" gives Japanese, anything else
// (none set, "C", "POSIX" included) English. A null pointer stands for an unset variable.
int32_t LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
int32_t SystemLanguage();

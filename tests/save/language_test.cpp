// The story's language: its default from the system locale, and its line in the player's
// options file.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "save/language.h"
#include "save/player_options.h"
#include "test_support.h"

namespace {

// One row of locale variables, passed in LC_ALL, LC_MESSAGES, LANG order, with the language it
// should give.
struct LocaleCase {
  const char* lcAll;  // nullptr: not set
  const char* lcMessages;
  const char* lang;
  int32_t language;
};

TEST(LanguageTest, TheFirstLocaleVariableSetDecidesAndOnlyJapaneseLocalesGiveJapanese) {
  const LocaleCase cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, "ja", Language::Japanese},
      {nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "POSIX", Language::English},
      {nullptr, nullptr, "C.UTF-8", Language::English},
      {nullptr, nullptr, "de_DE.UTF-8", Language::English},
      {nullptr, "ja_JP.eucJP", "en_US.UTF-8", Language::Japanese},  // LC_MESSAGES before LANG
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", Language::English},
      {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Language::Japanese},  // LC_ALL before both
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},  // "C" is set, so it decides
      {"", "", "ja_JP.UTF-8", Language::Japanese},  // empty counts as unset
      {"", "ja_JP.UTF-8", "", Language::Japanese},
      {"", "", "", Language::English},
      {nullptr, nullptr, "JA_JP", Language::English},  // locale names are case-sensitive
      {nullptr, nullptr, "en_JA", Language::English},  // it must begin with "ja"
  };
  for (const LocaleCase& c : cases) {
    // The message names all three values, so a failing row can be found among the rows.
    EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
        << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcMessages ? c.lcMessages : "(unset)") << " / "
        << (c.lang ? c.lang : "(unset)");
  }
}

// Sets the locale variables for one test and puts them back after it.
class LocaleEnvironment {
 public:
  // Saves and then unsets all three variables, so LC_MESSAGES is always unset inside a test and
  // only LC_ALL and LANG can be given.
  LocaleEnvironment(const char* lcAll, const char* lang) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    if (lcAll) setenv("LC_ALL", lcAll, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  // saved_ has one entry per name in kNames order, pushed by the constructor, so index i restores
  // kNames[i] as it was, set or unset.
  ~LocaleEnvironment() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

class LanguageOptionTest : public ::testing::Test {
 protected:
  // Moves into the scratch folder so that the options file, used by its bare name, is read and
  // written there and not in the real working folder.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    // Puts the global Options back to fixed values after each test, so a language loaded here does
    // not carry over into later tests.
    Options = PlayerOptions{{0x2C, 0x2D, 0x2E, 0x39}, 0, 0, Language::Japanese, 1};
  }
  ScratchDir dir_{"language"};
  std::filesystem::path previous_;
};

// A file's line wins; a missing or bad line leaves the locale's language.
TEST_F(LanguageOptionTest, TheFileSaysTheLanguageAndWithoutAGoodLineTheLocaleDoes) {
  const struct {
    const char* file;  // nullptr: no file
    const char* lang;
    int32_t language;
  } cases[] = {
      {"language english\n", "ja_JP.UTF-8", Language::English},
      {"language japanese\n", "en_US.UTF-8", Language::Japanese},
      {"keys 0x2C 0x2D 0x2E 0x39\nlanguage japanese\r\nwindow-scale 2\n", "C", Language::Japanese},
      {"language English\n", "ja_JP.UTF-8", Language::Japanese},  // not a word the file uses
      {"language klingon\n", "C", Language::English},
      {"language\n", "ja_JP.UTF-8", Language::Japanese},
      {"languages english\n", "C", Language::English},
      {"language englishman\n", "ja_JP.UTF-8", Language::Japanese},
      {"keys 0x2C 0x2D 0x2E 0x39\n", "ja_JP.UTF-8", Language::Japanese},
      {nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, "C", Language::English},
      {nullptr, nullptr, Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.file ? c.file : "(no file)") << " with LANG " << (c.lang ? c.lang : "unset"));
    // Scoped to one loop pass, so each case's LANG is put back before the next case sets its own.
    const LocaleEnvironment locale(nullptr, c.lang);
    // Clears the previous case's file; the rows with a null file then run with no options file at
    // all.
    std::filesystem::remove(kPlayerOptionsFileName);
    if (c.file) WriteFile(kPlayerOptionsFileName, c.file);
    // -1 is no language any row expects, so a load that left the field alone fails the check and
    // cannot pass by chance.
    Options.language = -1;
    LoadPlayerOptions();
    EXPECT_EQ(Options.language, c.language);
  }
}

TEST_F(LanguageOptionTest, SavingWritesTheLanguageLineThatLoadingReadsBack) {
  // LC_ALL gives Japanese, so English coming back in the loop can only have come from the file's
  // line.
  const LocaleEnvironment locale("ja_JP.UTF-8", nullptr);
  for (const int32_t language : {Language::English, Language::Japanese}) {
    Options.language = language;
    SavePlayerOptions();
    // The leading newline means the language line must start a line after some earlier line, not
    // sit at the very start of the file.
    const std::string expected = std::string("\nlanguage ") + LanguageFileWord(language) + "\n";
    EXPECT_NE(ReadFile(kPlayerOptionsFileName).find(expected), std::string::npos) << ReadFile(kPlayerOptionsFileName);
    Options.language = -1;
    LoadPlayerOptions();
    EXPECT_EQ(Options.language, language);
  }
}

}  // namespace

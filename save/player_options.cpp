#include "save/player_options.h"

#include <cstdio>
#include <cstring>

#include "platform/harness.h"
#include "save/language.h"
#include "save/regular_file.h"
#include "save/save_writer.h"
#include "services/input.h"

PlayerOptions Options = {{0x2C, 0x2D, 0x2E, 0x39}, 0, Language::Japanese};
bool PlayerKeysFixedToDefaults = false;
bool WindowScaleFromCommandLine = false;

namespace {

struct NamedKey {
  int32_t scanCode;
  const char* name;
};

// Letters, digits and the keys around them that a player might reach for.
constexpr NamedKey kNamedKeys[] = {
    {0x02, "1"},      {0x03, "2"},     {0x04, "3"},      {0x05, "4"},      {0x06, "5"},
    {0x07, "6"},      {0x08, "7"},     {0x09, "8"},      {0x0A, "9"},      {0x0B, "0"},
    {0x0F, "TAB"},    {0x10, "Q"},     {0x11, "W"},      {0x12, "E"},      {0x13, "R"},
    {0x14, "T"},      {0x15, "Y"},     {0x16, "U"},      {0x17, "I"},      {0x18, "O"},
    {0x19, "P"},      {0x1C, "ENTER"}, {0x1D, "LCTRL"},  {0x1E, "A"},      {0x1F, "S"},
    {0x20, "D"},      {0x21, "F"},     {0x22, "G"},      {0x23, "H"},      {0x24, "J"},
    {0x25, "K"},      {0x26, "L"},     {0x2A, "LSHIFT"}, {0x2C, "Z"},      {0x2D, "X"},
    {0x2E, "C"},      {0x2F, "V"},     {0x30, "B"},      {0x31, "N"},      {0x32, "M"},
    {0x36, "RSHIFT"}, {0x38, "LALT"},  {0x39, "SPACE"},  {0x9D, "RCTRL"},  {0xB8, "RALT"},
};

void SetDefaults() {
  for (int i = 0; i < 4; ++i) Options.keys[i] = kDefaultActionKeys[i];
  Options.windowScale = 0;
  Options.language = SystemLanguage();
}

bool KeysAreDistinct(const int32_t (&keys)[4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  return true;
}

void ReadLine(const char* line, int32_t (&keys)[4]) {
  int a = 0, b = 0, c = 0, d = 0, scale = 0;
  char word[16] = "";
  if (std::sscanf(line, "keys %i %i %i %i", &a, &b, &c, &d) == 4) {
    const int read[4] = {a, b, c, d};
    bool valid = true;
    for (int value : read) valid = valid && IsAssignableKey(value);
    if (valid) {
      for (int i = 0; i < 4; ++i) keys[i] = read[i];
    }
  } else if (std::sscanf(line, "window-scale %i", &scale) == 1 && scale >= 0 && scale <= kLargestWindowScale) {
    Options.windowScale = scale;
  } else if (std::sscanf(line, "language %15s", word) == 1 && LanguageOfFileWord(word) >= 0) {
    Options.language = LanguageOfFileWord(word);
  }
}

void ReadOptionsFile() {
  std::FILE* file = OpenRegularFileForRead(kPlayerOptionsFileName);
  if (file == nullptr) return;
  int32_t keys[4] = {kDefaultActionKeys[0], kDefaultActionKeys[1], kDefaultActionKeys[2], kDefaultActionKeys[3]};
  char line[256];
  for (int lines = 0; lines < 64 && std::fgets(line, sizeof line, file) != nullptr; ++lines) ReadLine(line, keys);
  std::fclose(file);
  if (KeysAreDistinct(keys)) {
    for (int i = 0; i < 4; ++i) Options.keys[i] = keys[i];
  }
}

}  // namespace

bool IsAssignableKey(int32_t scanCode) { return KeyName(scanCode)[0] != '\0'; }

const char* KeyName(int32_t scanCode) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.scanCode == scanCode) return key.name;
  }
  return "";
}

void LoadPlayerOptions() {
  SetDefaults();
  ReadOptionsFile();
  Options.language = static_cast<int32_t>(FilterPageRead(PageReadLanguage, static_cast<uint32_t>(Options.language)));
  if (LanguageMenuName(Options.language)[0] == '\0') Options.language = Language::Japanese;
}

void ApplyPlayerKeys() {
  for (int i = 0; i < 4; ++i) Input.key[i] = PlayerKeysFixedToDefaults ? kDefaultActionKeys[i] : Options.keys[i];
}

void ApplyPlayerWindowScale() {
  if (!WindowScaleFromCommandLine) KitSetWindowScale(Options.windowScale);
}

void SavePlayerOptions() {
  char text[384];
  const int length = std::snprintf(text, sizeof text,
                                   "# VORTANE player options: keys of SUB WEAPON, MAIN WEAPON, BARRIER and PAUSE\n"
                                   "# (DirectInput scan codes), the window size (0: the largest that fits)\n"
                                   "# and the story's language (japanese or english)\n"
                                   "keys 0x%02X 0x%02X 0x%02X 0x%02X\nwindow-scale %d\nlanguage %s\n",
                                   Options.keys[0], Options.keys[1], Options.keys[2], Options.keys[3],
                                   Options.windowScale, LanguageFileWord(Options.language));
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) return;
  WriteWholeSaveFile(kPlayerOptionsFileName, text, static_cast<size_t>(length));
}

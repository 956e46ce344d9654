/*
 * Keeps the player's options in the global Options and moves them between a line-based text file
 * and the game. LoadPlayerOptions fills every field with its default, then lets each recognised
 * file line override one field if its value is in range; the four keys are taken only as a
 * distinct set. The Apply functions push the loaded values to input and window. SavePlayerOptions
 * writes every field back in the forms the reader accepts, and NoteStageReached saves a new
 * furthest stage without saving the rest of memory.
 */
#include "save/player_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "facts/stage_facts.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "save/language.h"
#include "save/regular_file.h"
#include "save/save_folder.h"
#include "save/save_writer.h"
#include "services/input.h"

// The values before LoadPlayerOptions runs: the default keys, the largest fitting scale, a window,
// Japanese and stage 1.
PlayerOptions Options = {{0x2C, 0x2D, 0x2E, 0x39}, 0, 0, Language::Japanese, 1};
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

// Unlike the initial Options, the language default here comes from the system locale.
void SetDefaults() {
  for (int i = 0; i < 4; ++i) Options.keys[i] = kDefaultActionKeys[i];
  Options.windowScale = 0;
  Options.fullScreen = 0;
  Options.language = SystemLanguage();
  Options.reachedStage = 1;
}

bool KeysAreDistinct(const int32_t (&keys)[4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  return true;
}

// A key as the file names it: its name ("Z", "SPACE"), or, as files written before names
// were used hold, its scan code in hexadecimal or decimal.
bool ReadKey(const char* word, int32_t* scanCode) {
  for (const NamedKey& key : kNamedKeys) {
    if (std::strcmp(word, key.name) == 0) {
      *scanCode = key.scanCode;
      return true;
    }
  }
  char* end = nullptr;
  // Base 0 takes "0x2C" as hexadecimal and "44" as decimal, a leading 0 as octal; the whole word
  // must be the number, within 0 to 0xFF.
  const long number = std::strtol(word, &end, 0);
  if (end == word || *end != '\0' || number < 0 || number > 0xFF) return false;
  *scanCode = static_cast<int32_t>(number);
  return true;
}

// "keys K K K K": four keys, each assignable, or the line counts for nothing.
void ReadKeysLine(const char* values, int32_t (&keys)[4]) {
  char words[5][16] = {};
  // A fifth word is read only to detect it: "keys Z X C V B" scans 5 and is ignored, as is a line
  // of three keys.
  if (std::sscanf(values, "%15s %15s %15s %15s %15s", words[0], words[1], words[2], words[3], words[4]) != 4) return;
  int32_t read[4] = {};
  // One unknown or unassignable key discards the whole line, so the keys from earlier lines stay.
  for (int i = 0; i < 4; ++i) {
    if (!ReadKey(words[i], &read[i]) || !IsAssignableKey(read[i])) return;
  }
  for (int i = 0; i < 4; ++i) keys[i] = read[i];
}

void ReadLine(const char* line, int32_t (&keys)[4]) {
  int scale = 0;
  char mode[16] = {};
  // Each pattern matches only after its exact leading word; a value out of range, such as
  // window-scale 4, falls through the later patterns, which fail too, and the field keeps its
  // value.
  if (std::strncmp(line, "keys ", 5) == 0) {
    ReadKeysLine(line + 5, keys);
  } else if (std::sscanf(line, "window-scale %i", &scale) == 1 && scale >= 0 && scale <= kLargestWindowScale) {
    Options.windowScale = scale;
  } else if (std::sscanf(line, "window-mode %15s", mode) == 1) {
    if (std::strcmp(mode, "full-screen") == 0) Options.fullScreen = 1;
    if (std::strcmp(mode, "window") == 0) Options.fullScreen = 0;
  } else if (std::sscanf(line, "language %15s", mode) == 1 && LanguageOfFileWord(mode) >= 0) {
    Options.language = LanguageOfFileWord(mode);
  } else if (std::sscanf(line, "reached-stage %i", &scale) == 1 && scale >= 1 && scale <= kStageCount) {
    Options.reachedStage = scale;
  }
}

// Every key the options hold has a name; should one not, its scan code still reads back.
std::string KeyFileName(int32_t scanCode) {
  const char* name = KeyName(scanCode);
  if (name[0] != '\0') return name;
  char number[8];
  // Only the low byte is written, which ReadKey's 0 to 0xFF range reads back.
  std::snprintf(number, sizeof number, "0x%02X", static_cast<unsigned>(scanCode) & 0xFFu);
  return number;
}

}  // namespace

bool IsAssignableKey(int32_t scanCode) { return KeyName(scanCode)[0] != '\0'; }

const char* KeyName(int32_t scanCode) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.scanCode == scanCode) return key.name;
  }
  return "";
}

namespace {

void ReadOptionsFile() {
  std::FILE* file = OpenRegularFileForRead(SaveFilePath(SaveFile::PlayerOptions));
  if (file == nullptr) return;
  int32_t keys[4] = {kDefaultActionKeys[0], kDefaultActionKeys[1], kDefaultActionKeys[2], kDefaultActionKeys[3]};
  char line[256];
  // At most 64 lines of up to 255 characters are read; fgets splits a longer line into pieces,
  // each counted and read as a line of its own.
  for (int lines = 0; lines < 64 && std::fgets(line, sizeof line, file) != nullptr; ++lines) ReadLine(line, keys);
  std::fclose(file);
  // Distinctness is judged once on the final set, so a later keys line can repair an earlier
  // clash; a clash left at the end keeps the defaults both callers put in Options first.
  if (KeysAreDistinct(keys)) {
    for (int i = 0; i < 4; ++i) Options.keys[i] = keys[i];
  }
}

}  // namespace

void LoadPlayerOptions() {
  SetDefaults();
  ReadOptionsFile();
  // The language is replaced after the file is read, so whatever FilterPageRead returns wins over
  // file and locale; a value naming no language then becomes Japanese, not the locale's choice.
  Options.language = static_cast<int32_t>(FilterPageRead(PageReadLanguage, static_cast<uint32_t>(Options.language)));
  if (LanguageMenuName(Options.language)[0] == '\0') Options.language = Language::Japanese;
}

void ApplyPlayerKeys() {
  for (int i = 0; i < 4; ++i) Input.key[i] = PlayerKeysFixedToDefaults ? kDefaultActionKeys[i] : Options.keys[i];
}

void ApplyPlayerWindowScale() {
  if (!WindowScaleFromCommandLine) KitSetWindowScale(Options.windowScale);
}

void ApplyPlayerWindowMode() {
  if (Options.fullScreen != 0) ChangeWindowMode(0);
}

void SavePlayerOptions() {
  std::string text =
      "# VORTANE player options\n"
      "# keys of SUB WEAPON, MAIN WEAPON, BARRIER and PAUSE, by name as the KEYBOARD page shows them\n"
      "keys";
  for (const int32_t key : Options.keys) text += " " + KeyFileName(key);
  text += "\n# window size in multiples of 640x480 (0: the largest that fits, at most 2)\n";
  text += "window-scale " + std::to_string(Options.windowScale) + "\n";
  text += "# window or full-screen\n";
  text += std::string("window-mode ") + (Options.fullScreen != 0 ? "full-screen" : "window") + "\n";
  text += "# the story's language: japanese or english\n";
  text += std::string("language ") + LanguageFileWord(Options.language) + "\n";
  text += "# the furthest stage a game has reached: PRACTICE offers the stages up to it\n";
  text += "reached-stage " + std::to_string(Options.reachedStage) + "\n";
  WriteWholeSaveFile(SaveFilePath(SaveFile::PlayerOptions), text.data(), text.size());
}

void NoteStageReached(int32_t stage) {
  if (stage <= Options.reachedStage || stage > kStageCount) return;
  // The options in use are set aside and the file's own contents reloaded, so only the stage
  // changes in what is written; afterwards the set-aside options return with the new stage.
  const PlayerOptions inUse = Options;
  SetDefaults();
  ReadOptionsFile();
  Options.reachedStage = stage;
  SavePlayerOptions();
  Options = inUse;
  Options.reachedStage = stage;
}

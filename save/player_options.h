// The player's options beyond the settings file, whose layout is fixed: the keyboard keys
// of the four configurable actions, the window size, whether the game is full screen and
// the story's language. They live in a small text file of the game's own,
// "vortane_options.txt", beside the settings file.
#pragma once

#include <cstdint>

constexpr const char* kPlayerOptionsFileName = "vortane_options.txt";

struct PlayerOptions {
  int32_t keys[4];      // scan codes of SubWeapon, MainWeapon, Barrier, Pause
  int32_t windowScale;  // 0 the largest that fits (at most 2), else 1 to 3
  int32_t fullScreen;   // 1 full screen, 0 a window
  int32_t language;     // Language::Japanese or Language::English (save/language.h)
  int32_t reachedStage; // the furthest stage a game from START has reached here, 1 to 6
};

extern PlayerOptions Options;

constexpr int32_t kDefaultActionKeys[4] = {0x2C, 0x2D, 0x2E, 0x39};  // Z, X, C, Space
constexpr int32_t kLargestWindowScale = 3;

// Reads the file; a missing file, a bad line or a bad value gives that value's default.
// Two actions never share a key: a file that says so gets the defaults for all four keys.
// The language's default is the system locale's (save/language.h); the language read
// passes through the replay filter (services/input.h), so a replay keeps its own.
void LoadPlayerOptions();

// Puts the loaded keys into the input state, unless the keys are held at their defaults
// (a replay plays with the keys it was recorded with: the defaults).
void ApplyPlayerKeys();
extern bool PlayerKeysFixedToDefaults;

// Sizes the window as the options say, unless the command line chose the size: then the
// player's stored size waits for a run without that choice.
void ApplyPlayerWindowScale();
extern bool WindowScaleFromCommandLine;

// Goes full screen when the options say so (the game starts in a window).
void ApplyPlayerWindowMode();

// Writes the whole file the way every save file is written (save_writer.h); unlike the
// save_data files it is created when missing, being the game's own.
void SavePlayerOptions();

// A game from START has begun `stage`: the furthest stage reached is kept in the file at
// once, beside what the file already holds (changes of the configuration page that were
// left unsaved stay unsaved). PRACTICE offers the stages reached.
void NoteStageReached(int32_t stage);

// True for keys a player may give to an action: not Esc (which always leaves), not the
// cursor keys (which always steer), and only keys the game knows by name.
bool IsAssignableKey(int32_t scanCode);

// The key's name as the key-setting page shows it ("Z", "SPACE", "LSHIFT"), or "" for a key
// without a name.
const char* KeyName(int32_t scanCode);

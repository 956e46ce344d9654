// The player's configuration (pad buttons, barrier type, blade assistance, difficulty)
// and the settings file "save_data.dat" in the save folder (save_folder.h) that keeps it.
#pragma once

#include <cstdint>
#include <cstdio>

// The option values. Plain int constants, because the fields below hold whatever
// number the file gave and the game does arithmetic with the difficulty.
namespace BarrierType {
enum : int32_t { Switch = 0, Trigger = 1 };
}
namespace BladeAuto {
enum : int32_t { Off = 0, Half = 1, Full = 2 };
}
namespace Difficulty {
enum : int32_t { Easy = 1, Normal = 2, Hard = 3, Arcade = 4 };
}

struct GameSettings {
  int32_t barrierType;  // a BarrierType value
  int32_t bladeAuto;    // a BladeAuto value
  int32_t difficulty;   // a Difficulty value; a file may hold numbers outside 1..4
};

// All zero until the title scene first loads the file.
extern GameSettings Settings;

constexpr const char* kSettingsFileName = "save_data.dat";

// Reads both blocks of the file; a block that is missing, flagged invalid or cut short
// gives its defaults (pad buttons 5, 6, 7, 8; SWITCH, OFF, NORMAL).
void LoadGameSettings();
// Each writes one block into the existing file; without a file nothing is saved.
void SavePadButtons();
void SaveOptions();

// One 32-bit little-endian value at an absolute byte offset of an open file.
// The read gives false, leaving *value alone, when the file ends before the value does.
bool ReadInt32At(std::FILE* file, long offset, int32_t* value);
bool WriteInt32At(std::FILE* file, long offset, int32_t value);

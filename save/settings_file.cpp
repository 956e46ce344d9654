// Loading and saving the settings file, block by block at fixed byte offsets.
#include "save/settings_file.h"

#include "save/regular_file.h"
#include "save/save_folder.h"
#include "save/save_writer.h"
#include "services/input.h"

GameSettings Settings;

namespace {

constexpr long kPadBlockFlagOffset = 4;
constexpr long kPadButtonOffsets[4] = {14, 18, 22, 26};
constexpr long kOptionsFlagOffset = 90;
constexpr long kBarrierTypeOffset = 94;
constexpr long kBladeAutoOffset = 98;
constexpr long kDifficultyOffset = 102;

// True when the block flag at `flagOffset` can be read and is nonzero.
bool BlockIsValid(std::FILE* file, long flagOffset) {
  int32_t flag = 0;
  return ReadInt32At(file, flagOffset, &flag) && flag != 0;
}

// Reads `count` values; false as soon as one of them lies past the end of the file.
bool ReadInt32s(std::FILE* file, const long* offsets, int count, int32_t* values) {
  for (int i = 0; i < count; ++i) {
    if (!ReadInt32At(file, offsets[i], &values[i])) return false;
  }
  return true;
}

void SetDefaultPadButtons() {
  for (int i = 0; i < 4; ++i) Input.padButton[i] = kDefaultPadButtons[i];
}

void SetDefaultOptions() {
  Settings.barrierType = BarrierType::Switch;
  Settings.bladeAuto = BladeAuto::Off;
  Settings.difficulty = Difficulty::Normal;
}

// The stored buttons are taken as they are; input treats unknown numbers as no button.
void LoadPadButtonBlock() {
  std::FILE* file = OpenRegularFileForRead(SaveFilePath(SaveFile::Settings));
  if (file == nullptr) {
    SetDefaultPadButtons();
    return;
  }
  int32_t buttons[4] = {};
  if (BlockIsValid(file, kPadBlockFlagOffset) && ReadInt32s(file, kPadButtonOffsets, 4, buttons)) {
    for (int i = 0; i < 4; ++i) Input.padButton[i] = buttons[i];
  } else {
    SetDefaultPadButtons();
  }
  std::fclose(file);
}

// A stored difficulty of 0 (a file that never had one saved) means NORMAL; any other
// number is kept, and the code that shows or ranks by difficulty copes with it.
void LoadOptionsBlock() {
  std::FILE* file = OpenRegularFileForRead(SaveFilePath(SaveFile::Settings));
  if (file == nullptr) {
    SetDefaultOptions();
    return;
  }
  constexpr long offsets[3] = {kBarrierTypeOffset, kBladeAutoOffset, kDifficultyOffset};
  int32_t options[3] = {};
  if (BlockIsValid(file, kOptionsFlagOffset) && ReadInt32s(file, offsets, 3, options)) {
    Settings.barrierType = options[0];
    Settings.bladeAuto = options[1];
    Settings.difficulty = options[2] == 0 ? Difficulty::Normal : options[2];
  } else {
    SetDefaultOptions();
  }
  std::fclose(file);
}

}  // namespace

bool ReadInt32At(std::FILE* file, long offset, int32_t* value) {
  unsigned char bytes[4];
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, 4, file) != 4) return false;
  const uint32_t bits = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                        uint32_t{bytes[3]} << 24;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool WriteInt32At(std::FILE* file, long offset, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
      static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  return std::fwrite(bytes, 1, 4, file) == 4;
}

void LoadGameSettings() {
  LoadPadButtonBlock();
  LoadOptionsBlock();
}

// Only the block's own bytes change (see save_writer.h for how); without a file nothing is
// saved (the file is never created).
void SavePadButtons() {
  const Int32Patch patches[] = {
      {kPadBlockFlagOffset, 1},
      {kPadButtonOffsets[0], Input.padButton[0]},
      {kPadButtonOffsets[1], Input.padButton[1]},
      {kPadButtonOffsets[2], Input.padButton[2]},
      {kPadButtonOffsets[3], Input.padButton[3]},
  };
  PatchSaveFile(SaveFilePath(SaveFile::Settings), patches, 5);
}

void SaveOptions() {
  const Int32Patch patches[] = {
      {kOptionsFlagOffset, 1},
      {kBarrierTypeOffset, Settings.barrierType},
      {kBladeAutoOffset, Settings.bladeAuto},
      {kDifficultyOffset, Settings.difficulty},
  };
  PatchSaveFile(SaveFilePath(SaveFile::Settings), patches, 4);
}

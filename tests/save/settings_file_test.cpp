// The settings file: exact bytes written, blocks falling back independently, short files.
#include "save/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "save/save_file_fixture.h"

namespace {

using save_test::Bytes;
using save_test::PatternBytes;
using save_test::PutInt32;
using save_test::ReadBytes;
using save_test::WriteBytes;

// Adds nothing to the save fixture, so every test here runs in the environment that fixture sets
// up.
class SettingsFileTest : public save_test::SaveFileTest {};

// A complete file, 106 bytes, with both flags and every value set as given.
Bytes SettingsFile(int32_t padFlag, const int32_t (&buttons)[4], int32_t optionsFlag,
                   int32_t barrierType, int32_t bladeAuto, int32_t difficulty) {
  // Zero fill leaves every byte outside the written fields at zero. The length is 106 because the
  // last value starts at 102 and takes four bytes.
  Bytes bytes(106, 0);
  PutInt32(bytes, 4, padFlag);
  // Buttons sit at 14, 18, 22 and 26, so the pad block ends at byte 30. The short-file test relies
  // on that boundary.
  for (int i = 0; i < 4; ++i) PutInt32(bytes, 14 + 4 * i, buttons[i]);
  PutInt32(bytes, 90, optionsFlag);
  PutInt32(bytes, 94, barrierType);
  PutInt32(bytes, 98, bladeAuto);
  PutInt32(bytes, 102, difficulty);
  return bytes;
}

// Values nothing would load by accident, so a load that leaves them alone shows.
void FillWithJunk() {
  // Each button gets a different value, so a load that skips just one button still fails.
  for (int i = 0; i < 4; ++i) Input.padButton[i] = 1000 + i;
  // Fields go in the order barrier type, blade auto, difficulty, the same order the saves write at
  // 94, 98 and 102.
  Settings = {77, 78, 79};
}

void ExpectPadButtons(const int32_t (&expected)[4]) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Input.padButton[i], expected[i]) << "button " << i;
}

void ExpectOptions(int32_t barrierType, int32_t bladeAuto, int32_t difficulty) {
  EXPECT_EQ(Settings.barrierType, barrierType);
  EXPECT_EQ(Settings.bladeAuto, bladeAuto);
  EXPECT_EQ(Settings.difficulty, difficulty);
}

constexpr int32_t kStoredButtons[4] = {12, 5, 20, 9};
constexpr int32_t kDefaultButtons[4] = {5, 6, 7, 8};

TEST_F(SettingsFileTest, SavesWriteOnlyTheirOwnBlockInPlace) {
  Input.padButton[0] = 17;
  Input.padButton[1] = 0x12345678;
  Input.padButton[2] = -2;
  Input.padButton[3] = 5;
  // The expected bytes below store Trigger as 1 and Full as 2.
  Settings = {BarrierType::Trigger, BladeAuto::Full, 0x01020304};

  // The pattern is longer than a full settings file. A save that truncates the file, or touches
  // any byte outside its own block, changes the result.
  const Bytes original = PatternBytes(140);
  Bytes padOnly = original;
  // A save also sets its block's flag to 1, alongside the values.
  PutInt32(padOnly, 4, 1);
  PutInt32(padOnly, 14, 17);
  PutInt32(padOnly, 18, 0x12345678);
  PutInt32(padOnly, 22, -2);
  PutInt32(padOnly, 26, 5);
  Bytes optionsOnly = original;
  PutInt32(optionsOnly, 90, 1);
  PutInt32(optionsOnly, 94, 1);
  PutInt32(optionsOnly, 98, 2);
  PutInt32(optionsOnly, 102, 0x01020304);

  WriteBytes(kSettingsFileName, original);
  SavePadButtons();
  EXPECT_EQ(ReadBytes(kSettingsFileName), padOnly);

  // Starting again from the original means this comparison sees only what SaveOptions wrote.
  WriteBytes(kSettingsFileName, original);
  SaveOptions();
  EXPECT_EQ(ReadBytes(kSettingsFileName), optionsOnly);
}

TEST_F(SettingsFileTest, EachBlockFallsBackOnItsOwnFlag) {
  struct Case {
    int32_t padFlag;
    int32_t optionsFlag;
  };
  // Any non-zero flag is valid as stored: not only 1, and not judged by its low byte.
  const Case cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0x100}, {2, -1}, {0x100, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pad flag " << c.padFlag << ", options flag " << c.optionsFlag);
    // Stored options 1, 2, 3 are expected to load as Trigger, Full and Hard.
    WriteBytes(kSettingsFileName, SettingsFile(c.padFlag, kStoredButtons, c.optionsFlag, 1, 2, 3));
    FillWithJunk();
    LoadGameSettings();
    ExpectPadButtons(c.padFlag != 0 ? kStoredButtons : kDefaultButtons);
    if (c.optionsFlag != 0) {
      ExpectOptions(BarrierType::Trigger, BladeAuto::Full, Difficulty::Hard);
    } else {
      ExpectOptions(BarrierType::Switch, BladeAuto::Off, Difficulty::Normal);
    }
  }
}

TEST_F(SettingsFileTest, StoredValuesLoadUncheckedExceptDifficultyZero) {
  struct Case {
    int32_t storedDifficulty;
    int32_t loadedDifficulty;
  };
  // Only a stored 0 is replaced, by 2. Every other value, negatives included, loads unchanged.
  const Case cases[] = {{0, 2}, {1, 1}, {4, 4}, {7, 7}, {-3, -3}};
  const int32_t oddButtons[4] = {0, 21, -1, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored difficulty " << c.storedDifficulty);
    // Odd button numbers, and options like 5 and -4, still load exactly as stored.
    WriteBytes(kSettingsFileName, SettingsFile(1, oddButtons, 1, 5, -4, c.storedDifficulty));
    FillWithJunk();
    LoadGameSettings();
    ExpectPadButtons(oddButtons);
    ExpectOptions(5, -4, c.loadedDifficulty);
  }
}

TEST_F(SettingsFileTest, WithoutAFileLoadsDefaultsAndSavesNothing) {
  FillWithJunk();
  LoadGameSettings();
  ExpectPadButtons(kDefaultButtons);
  ExpectOptions(BarrierType::Switch, BladeAuto::Off, Difficulty::Normal);

  // With no file present, neither save creates one.
  SavePadButtons();
  SaveOptions();
  EXPECT_FALSE(std::filesystem::exists(kSettingsFileName));
}

// A block whose flag or any value lies past the end of the file loads its defaults whole.
TEST_F(SettingsFileTest, ShortFileLoadsDefaultsForBlocksItCannotHoldWhole) {
  const Bytes full = SettingsFile(1, kStoredButtons, 1, 1, 1, 4);
  // The sizes bracket each boundary. 7 and 8 fall on either side of the end of the pad flag, 29
  // and 30 on either side of the last button, and 105 and 106 on either side of the last option
  // value.
  const size_t sizes[] = {0, 7, 8, 20, 29, 30, 100, 105, 106};
  for (size_t size : sizes) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    WriteBytes(kSettingsFileName, Bytes(full.begin(), full.begin() + static_cast<long>(size)));
    FillWithJunk();
    LoadGameSettings();
    ExpectPadButtons(size >= 30 ? kStoredButtons : kDefaultButtons);
    if (size >= 106) {
      // Stored 1, 1, 4 are expected to load as Trigger, Half and Arcade.
      ExpectOptions(BarrierType::Trigger, BladeAuto::Half, Difficulty::Arcade);
    } else {
      ExpectOptions(BarrierType::Switch, BladeAuto::Off, Difficulty::Normal);
    }
  }
}

TEST_F(SettingsFileTest, FileOfZeroBytesLoadsDefaults) {
  // Both flags are zero, so each block uses its defaults, whatever values follow the flags.
  WriteBytes(kSettingsFileName, Bytes(106, 0));
  FillWithJunk();
  LoadGameSettings();
  ExpectPadButtons(kDefaultButtons);
  ExpectOptions(BarrierType::Switch, BladeAuto::Off, Difficulty::Normal);
}

}  // namespace

// With a save folder set (an installed game), every save file is read from it and written
// into it, and the same-named files of the current folder (the installation's data) are
// neither read nor touched.
#include "save/save_folder.h"

#include <filesystem>
#include <string>

#include "save/player_options.h"
#include "save/save_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using save_test::Bytes;

// Byte sizes of the settings and ranking files, and the offsets of the 32-bit little-endian fields
// this test sets and checks.
constexpr size_t kSettingsBytes = 106;
constexpr size_t kRankingBytes = 1254;
constexpr size_t kOptionsFlagAt = 90;
constexpr size_t kDifficultyAt = 102;
constexpr size_t kRankingFlagAt = 4;
constexpr size_t kEasyFirstPlaceAt = 14;

class SaveFolderFilesTest : public save_test::SaveFileTest {
 protected:
  void SetUp() override {
    SaveFileTest::SetUp();
    savedOptions_ = Options;
    fs::create_directory("own");
    // Made absolute so the save folder does not depend on the working directory.
    folder_ = fs::absolute("own").string();
  }
  void TearDown() override {
    // The save folder is cleared before the base fixture restores the working directory, so later
    // tests read and write the current folder again.
    SetSaveFolder("");
    Options = savedOptions_;
    SaveFileTest::TearDown();
  }
  std::string Own(const char* name) const { return folder_ + "/" + name; }

  std::string folder_;
  PlayerOptions savedOptions_{};
};

TEST_F(SaveFolderFilesTest, EverySaveFileIsReadAndWrittenInTheSaveFolder) {
  // The current folder holds different data under the same names; the last three checks require
  // these files to stay byte for byte as written here.
  const Bytes emptySettings(kSettingsBytes, 0);
  const Bytes emptyRanking(kRankingBytes, 0);
  save_test::WriteBytes(kSettingsFileName, emptySettings);
  save_test::WriteBytes(kRankingFileName, emptyRanking);
  WriteFile(kPlayerOptionsFileName, "keys 0x10 0x11 0x12 0x13\n");

  Bytes settings(kSettingsBytes, 0);
  save_test::PutInt32(settings, kOptionsFlagAt, 1);
  save_test::PutInt32(settings, kDifficultyAt, Difficulty::Hard);
  save_test::WriteBytes(Own(kSettingsFileName).c_str(), settings);
  Bytes ranking(kRankingBytes, 0);
  save_test::PutInt32(ranking, kRankingFlagAt, 1);
  save_test::PutInt32(ranking, kEasyFirstPlaceAt, 500);
  save_test::WriteBytes(Own(kRankingFileName).c_str(), ranking);
  WriteFile(Own(kPlayerOptionsFileName), "keys 0x1E 0x2D 0x2E 0x39\n");
  // Asserted because, without a save folder, the loads below would read the current-folder files
  // and every later check would test the wrong thing.
  ASSERT_TRUE(SetSaveFolder(folder_));

  LoadGameSettings();
  LoadRanking();
  LoadPlayerOptions();
  EXPECT_EQ(Settings.difficulty, Difficulty::Hard);
  EXPECT_EQ(RankingScore(Difficulty::Easy, 1), 500);
  EXPECT_EQ(Options.keys[0], 0x1E);

  Settings.difficulty = Difficulty::Arcade;
  SaveOptions();
  Settings.difficulty = Difficulty::Easy;
  // Returns 1 because 700 is above the 500 stored in first place on Easy.
  EXPECT_EQ(InsertScore(700), 1);  // saves the ranking
  Options.windowScale = 2;
  SavePlayerOptions();

  EXPECT_EQ(save_test::ReadBytes(Own(kSettingsFileName).c_str())[kDifficultyAt], Difficulty::Arcade);
  // Only the low byte is compared: 700 & 0xFF is 188.
  EXPECT_EQ(save_test::ReadBytes(Own(kRankingFileName).c_str())[kEasyFirstPlaceAt], 700 & 0xFF);
  EXPECT_NE(ReadFile(Own(kPlayerOptionsFileName)).find("window-scale 2"), std::string::npos);
  EXPECT_EQ(save_test::ReadBytes(kSettingsFileName), emptySettings);
  EXPECT_EQ(save_test::ReadBytes(kRankingFileName), emptyRanking);
  EXPECT_EQ(ReadFile(kPlayerOptionsFileName), "keys 0x10 0x11 0x12 0x13\n");
}

}  // namespace

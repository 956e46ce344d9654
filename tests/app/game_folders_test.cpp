// Where the game looks for its data and keeps its saves: the rules by which a build
// folder, a given folder and an installation are told apart, the player's save folder, and
// how that folder is first filled.
#include "app/game_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "save/save_folder.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// An absolute XDG_DATA_HOME wins, with any trailing slash dropped. Otherwise an absolute HOME
// gives .local/share/vortane under it. With neither, the result is empty rather than a relative
// folder.
TEST(GameFoldersTest, TheSaveFolderFollowsTheBaseDirectoryRules) {
  const struct {
    const char* xdgDataHome;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/vortane"},
      {"/srv/data/", "/home/ann", "/srv/data/vortane"},
      {nullptr, "/home/ann", "/home/ann/.local/share/vortane"},
      {"", "/home/ann", "/home/ann/.local/share/vortane"},          // empty counts as unset
      {"data/here", "/home/ann", "/home/ann/.local/share/vortane"},  // relative: ignored
      {"/srv/data", nullptr, "/srv/data/vortane"},
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"data/here", "home/ann", ""},  // a relative HOME is no folder either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PlayerSaveFolder(c.xdgDataHome, c.home), c.expected);
  }
}

// A prefix with bin/ and share/vortane/, where the tests put archives or leave them out.
class FolderChoiceTest : public ::testing::Test {
 protected:
  // The three folders are made empty. Each test then writes, or leaves out, the archive files it
  // needs.
  void SetUp() override {
    fs::create_directories(bin());
    fs::create_directories(shared());
    fs::create_directories(given());
  }
  std::string bin() const { return prefix_.File("bin"); }
  std::string shared() const { return prefix_.File("share/vortane"); }
  std::string given() const { return prefix_.File("elsewhere"); }

  ScratchDir prefix_{"prefix"};
};

TEST_F(FolderChoiceTest, TheFirstFolderWithArchivesDecides) {
  // Bit values let one case put archives in several folders at once, for example kBin | kShared =
  // 3.
  enum Where { kNowhere = 0, kBin = 1, kShared = 2, kGiven = 4 };
  const struct {
    const char* name;
    int archivesIn;
    bool dataOption;
    FolderLayout layout;
    int dataFolder;
  } cases[] = {
      {"build folder", kBin, false, FolderLayout::BuildFolder, kBin},
      {"installed", kShared, false, FolderLayout::Installed, kShared},
      {"beside the program wins", kBin | kShared, false, FolderLayout::BuildFolder, kBin},
      {"given folder", kGiven | kBin | kShared, true, FolderLayout::GivenFolder, kGiven},
      // A given folder without archives is not made up for by the others.
      {"given folder, empty", kBin | kShared, true, FolderLayout::NoArchives, kGiven},
      {"none", kNowhere, false, FolderLayout::NoArchives, kBin},
  };
  const auto folderOf = [this](int where) { return where == kBin ? bin() : where == kShared ? shared() : given(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Data02.dat is first removed from all three folders so that the previous case's archives do
    // not carry over. Any one archive name is enough to mark a folder.
    for (int where : {kBin, kShared, kGiven}) {
      fs::remove(fs::path(folderOf(where)) / "Data02.dat");
      if ((c.archivesIn & where) != 0) WriteFile(folderOf(where) + "/Data02.dat", "");
    }
    // Only bin() is passed, yet share/vortane is still searched: it sits beside bin under the same
    // prefix. In the "none" case the data folder reported is still bin().
    const GameFolders folders = ChooseGameFolders(c.dataOption ? given() : "", bin());
    EXPECT_EQ(folders.layout, c.layout);
    EXPECT_EQ(fs::path(folders.dataFolder), fs::path(folderOf(c.dataFolder)));
  }
}

TEST_F(FolderChoiceTest, OnlyRegularFilesNamedAsTheArchivesCount) {
  // A folder with an archive's name, a name outside 01 to 03, and a name with a different case
  // each fail to count. The three cases below show that each name on its own does count, even as
  // an empty file.
  fs::create_directory(fs::path(bin()) / "Data01.dat");
  WriteFile(bin() + "/Data04.dat", "");
  WriteFile(bin() + "/data01.dat", "");
  EXPECT_FALSE(HoldsGameArchives(bin()));
  for (const char* name : {"Data01.dat", "Data02.dat", "Data03.dat"}) {
    SCOPED_TRACE(name);
    const ScratchDir folder("one-archive");
    WriteFile(folder.File(name), "");
    EXPECT_TRUE(HoldsGameArchives(folder.path().string()));
  }
}

TEST_F(FolderChoiceTest, TheMessageNamesEveryArchiveAndEveryFolderLookedIn) {
  const GameFolders folders = ChooseGameFolders("", bin());
  ASSERT_EQ(folders.layout, FolderLayout::NoArchives);
  const std::string message = MissingArchivesMessage(folders);
  for (const std::string& text :
       {std::string("Data01.dat"), std::string("Data02.dat"), std::string("Data03.dat"), bin(), shared()}) {
    EXPECT_NE(message.find(text), std::string::npos) << text << " in: " << message;
  }
  // The share folder is named as a plain path without "..", and the message stays on one line for
  // standard error.
  EXPECT_EQ(message.find("/../"), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;

  const GameFolders given = ChooseGameFolders(this->given(), bin());
  const std::string givenMessage = MissingArchivesMessage(given);
  // With a given folder, only that folder is named, since the others are not searched.
  EXPECT_NE(givenMessage.find(this->given()), std::string::npos) << givenMessage;
  EXPECT_EQ(givenMessage.find(bin()), std::string::npos) << givenMessage;
}

// The folder the shipped save files come from, and the player's folder they go to.
class SaveFolderPreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two shipped files with different sizes and fill bytes, so a swapped or cut-off copy shows
    // up. The player's folder starts absent, three levels deep.
    WriteFile(shipped_.File("save_data.dat"), std::string(106, '\0'));
    WriteFile(shipped_.File("save_data99.dat"), std::string(1254, '\x01'));
  }
  std::string Own(const char* name) const { return (fs::path(saveFolder_) / name).string(); }

  ScratchDir shipped_{"shipped"};
  ScratchDir home_{"home"};
  std::string saveFolder_ = home_.File(".local/share/vortane");
  std::string error_;
};

TEST_F(SaveFolderPreparationTest, MakesTheFolderPrivateAndCopiesTheShippedFiles) {
  // A mask of 022 would leave new folders at 0755. The expected 0700 shows the folders are made
  // private whatever the mask, while the copied file comes out 0644.
  const mode_t oldMask = ::umask(022);
  ASSERT_TRUE(PrepareSaveFolder(saveFolder_, shipped_.path().string(), &error_)) << error_;
  ::umask(oldMask);
  EXPECT_EQ(ReadFile(Own("save_data.dat")), std::string(106, '\0'));
  EXPECT_EQ(ReadFile(Own("save_data99.dat")), std::string(1254, '\x01'));
  EXPECT_FALSE(fs::exists(Own("vortane_options.txt")));  // not shipped: the game makes it
  for (const char* folder : {".local", ".local/share", ".local/share/vortane"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(fs::status(home_.File(folder)).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_EQ(fs::status(Own("save_data.dat")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SaveFolderPreparationTest, NeverReplacesWhatThePlayerHas) {
  fs::create_directories(saveFolder_);
  WriteFile(Own("save_data.dat"), "the player's settings");
  // A dangling link still counts as the player's file. It is neither replaced nor followed, which
  // is why "nowhere" must not appear.
  fs::create_symlink("nowhere", Own("save_data99.dat"));  // dangling: still the player's
  WriteFile(shipped_.File("vortane_options.txt"), "keys 0x2C 0x2D 0x2E 0x39\n");
  ASSERT_TRUE(PrepareSaveFolder(saveFolder_, shipped_.path().string(), &error_)) << error_;
  EXPECT_EQ(ReadFile(Own("save_data.dat")), "the player's settings");
  EXPECT_TRUE(fs::is_symlink(Own("save_data99.dat")));
  EXPECT_FALSE(fs::exists(Own("nowhere")));
  EXPECT_EQ(ReadFile(Own("vortane_options.txt")), "keys 0x2C 0x2D 0x2E 0x39\n");
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(saveFolder_)) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  // Exactly three entries shows that nothing else is left in the folder, such as a half-written
  // copy.
  EXPECT_EQ(entries, (std::vector<std::string>{"save_data.dat", "save_data99.dat", "vortane_options.txt"}));
}

TEST_F(SaveFolderPreparationTest, AFolderThatCannotBeMadeIsReported) {
  // A plain file where .local should be stops the folder from being made. The error must name the
  // full save folder, not just the part that failed.
  WriteFile(home_.File(".local"), "a file where a folder should be");
  EXPECT_FALSE(PrepareSaveFolder(saveFolder_, shipped_.path().string(), &error_));
  EXPECT_NE(error_.find(saveFolder_), std::string::npos) << error_;
}

class SaveFolderTest : public ::testing::Test {
 protected:
  // Resets to the bare names so that a folder set here does not reach later tests.
  void TearDown() override { SetSaveFolder(""); }
};

TEST_F(SaveFolderTest, SaveFilesAreNamedInTheSaveFolder) {
  // With no folder set, the names stand alone and resolve from the working directory.
  EXPECT_STREQ(SaveFilePath(SaveFile::Settings), "save_data.dat");
  ASSERT_TRUE(SetSaveFolder("/home/ann/.local/share/vortane"));
  EXPECT_STREQ(SaveFilePath(SaveFile::Settings), "/home/ann/.local/share/vortane/save_data.dat");
  EXPECT_STREQ(SaveFilePath(SaveFile::Ranking), "/home/ann/.local/share/vortane/save_data99.dat");
  EXPECT_STREQ(SaveFilePath(SaveFile::PlayerOptions), "/home/ann/.local/share/vortane/vortane_options.txt");
  // A trailing slash is not doubled when the name is joined on.
  ASSERT_TRUE(SetSaveFolder("/srv/"));
  EXPECT_STREQ(SaveFilePath(SaveFile::Ranking), "/srv/save_data99.dat");
  // A folder too long for any path leaves the paths as they were.
  EXPECT_FALSE(SetSaveFolder(std::string(PATH_MAX, 'a')));
  EXPECT_STREQ(SaveFilePath(SaveFile::Ranking), "/srv/save_data99.dat");
  ASSERT_TRUE(SetSaveFolder(""));
  EXPECT_STREQ(SaveFilePath(SaveFile::PlayerOptions), "vortane_options.txt");
}

}  // namespace

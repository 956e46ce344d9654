// The program laid out as an installation lays it out (bin/vortane, share/vortane/),
// started as a player would start it: it finds its data from where it lies, keeps the
// player's saves in the player's own folder and writes nothing where it is installed, also
// after the installation has been moved. Empty files stand in for the data archives, so
// this runs in builds without content too.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kSettingsBytes = 106;
constexpr size_t kRankingBytes = 1254;
constexpr size_t kOptionsFlagAt = 90;
constexpr size_t kDifficultyAt = 102;

constexpr uintmax_t kLargestComparedContents = 1 << 20;  // the program itself: its size and time do

// Every file and folder under `root`: its kind, size, change time and (small files) contents.
std::map<std::string, std::string> Listing(const fs::path& root) {
  std::map<std::string, std::string> listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    std::string facts = entry.is_directory() ? "folder" : "file " + std::to_string(entry.file_size());
    facts += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
    if (entry.is_regular_file() && entry.file_size() <= kLargestComparedContents) {
      facts += " " + ReadFile(entry.path().string());
    }
    listing[name] = facts;
  }
  return listing;
}

// Title: PUSH Z, CONFIG, difficulty NORMAL to EASY, down to EXIT (which saves), then Esc.
std::string ConfigureAndLeaveScript() {
  std::string script = "0 -\n";
  int frame = 10;
  // Into CONFIG, EASY, then up past the top row to EXIT, which saves.
  const std::vector<const char*> keys = {"Z", "DOWN", "Z", "LEFT", "UP", "Z"};
  for (const char* key : keys) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " -\n";
    frame += 4;
  }
  return script + std::to_string(frame + 4) + " ESC\n";
}

class InstalledGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(prefix() / "bin");
    fs::create_directories(data());
    fs::create_directories(home_.path());
    // The kernel names the program by its own file, so a link would not do: a second name
    // for the same file (or a copy) makes it live in this prefix.
    const fs::path program = prefix() / "bin" / "vortane";
    if (::link(VORTANE_EXE, program.c_str()) != 0) fs::copy_file(VORTANE_EXE, program);
    WriteFile(scratch_.File("in.txt"), ConfigureAndLeaveScript());
  }

  fs::path prefix() const { return scratch_.path() / "usr"; }
  fs::path data() const { return prefix() / "share" / "vortane"; }
  fs::path saves() const { return home_.path() / ".local" / "share" / "vortane"; }

  void ShipDataAndSaves() {
    WriteFile((data() / "Data01.dat").string(), "");
    WriteFile((data() / "save_data.dat").string(), std::string(kSettingsBytes, '\0'));
    WriteFile((data() / "save_data99.dat").string(), std::string(kRankingBytes, '\0'));
  }

  GameRun Run(const std::vector<std::string>& arguments, const std::string& environment) const {
    return RunProgram((prefix() / "bin" / "vortane").string(), arguments, environment);
  }
  std::string PlayerEnvironment() const { return "env -u XDG_DATA_HOME HOME=" + home_.path().string(); }

  ScratchDir scratch_{"install"};
  ScratchDir home_{"home"};
};

TEST_F(InstalledGameTest, SavesGoToThePlayersFolderAndNothingInstalledChangesEvenAfterAMove) {
  ShipDataAndSaves();
  const std::map<std::string, std::string> installed = Listing(prefix());
  const GameRun configured = Run({"--headless", "--frames", "300", "--input", scratch_.File("in.txt")},
                                 PlayerEnvironment());
  ASSERT_EQ(configured.exitCode, 0) << configured.standardError;
  const std::string settings = ReadFile((saves() / "save_data.dat").string());
  ASSERT_EQ(settings.size(), kSettingsBytes);
  EXPECT_EQ(settings[kOptionsFlagAt], 1);
  EXPECT_EQ(settings[kDifficultyAt], 1);  // EASY
  EXPECT_EQ(ReadFile((saves() / "save_data99.dat").string()), std::string(kRankingBytes, '\0'));
  EXPECT_TRUE(fs::is_regular_file(saves() / "vortane_options.txt"));
  EXPECT_EQ(Listing(prefix()), installed);

  // Moved elsewhere, it finds its data again and keeps the player's saves as they are.
  const fs::path moved = scratch_.path() / "opt" / "vortane";
  fs::create_directories(moved.parent_path());
  fs::rename(prefix(), moved);
  const std::map<std::string, std::string> saved = Listing(saves());
  const GameRun again = RunProgram((moved / "bin" / "vortane").string(), {"--headless", "--frames", "3"},
                                   PlayerEnvironment());
  ASSERT_EQ(again.exitCode, 0) << again.standardError;
  EXPECT_EQ(Listing(moved), installed);
  EXPECT_EQ(Listing(saves()), saved);
}

TEST_F(InstalledGameTest, TheSaveFolderComesFromXdgDataHomeThenHome) {
  ShipDataAndSaves();
  const ScratchDir xdg("xdg");
  const struct {
    std::string environment;
    fs::path saveFolder;
  } cases[] = {
      {"HOME=" + home_.path().string() + " XDG_DATA_HOME=" + xdg.path().string(), xdg.path() / "vortane"},
      {"HOME=" + home_.path().string() + " XDG_DATA_HOME=relative/data", saves()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    fs::remove_all(xdg.path() / "vortane");
    fs::remove_all(home_.path() / ".local");
    const GameRun run = Run({"--headless", "--frames", "3"}, c.environment);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(ReadFile((c.saveFolder / "save_data.dat").string()), std::string(kSettingsBytes, '\0'));
    const bool xdgUsed = c.saveFolder == xdg.path() / "vortane";
    EXPECT_EQ(fs::exists(saves()), !xdgUsed);
    EXPECT_EQ(fs::exists(xdg.path() / "vortane"), xdgUsed);
  }
}

TEST_F(InstalledGameTest, WithoutAnyFolderForSavesItSaysSoAndDoesNotStart) {
  ShipDataAndSaves();
  const std::map<std::string, std::string> installed = Listing(prefix());
  const GameRun run = Run({"--headless", "--frames", "3"}, "env -u XDG_DATA_HOME -u HOME");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.standardError.find("XDG_DATA_HOME"), std::string::npos) << run.standardError;
  EXPECT_NE(run.standardError.find("HOME"), std::string::npos) << run.standardError;
  EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
  EXPECT_EQ(Listing(prefix()), installed);
}

TEST_F(InstalledGameTest, WithoutArchivesItNamesThemAndWhereItLooked) {
  const GameRun run = Run({"--headless", "--frames", "3"}, PlayerEnvironment());
  EXPECT_EQ(run.exitCode, 2);
  for (const std::string& text : {std::string("Data01.dat"), std::string("Data02.dat"), std::string("Data03.dat"),
                                  (prefix() / "bin").string(), data().string()}) {
    EXPECT_NE(run.standardError.find(text), std::string::npos) << text << " in: " << run.standardError;
  }
  EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
  EXPECT_FALSE(fs::exists(home_.path() / ".local"));

  // A folder given with --data is the only place looked in.
  const GameRun given = Run({"--headless", "--frames", "3", "--data", scratch_.path().string()}, PlayerEnvironment());
  EXPECT_EQ(given.exitCode, 2);
  EXPECT_NE(given.standardError.find(scratch_.path().string() + " ("), std::string::npos) << given.standardError;
  EXPECT_EQ(given.standardError.find(data().string()), std::string::npos) << given.standardError;

  // Asked to, it runs without them, in its own folder.
  const GameRun allowed = Run({"--headless", "--frames", "3", "--allow-no-archives"}, PlayerEnvironment());
  EXPECT_EQ(allowed.exitCode, 0) << allowed.standardError;
}

// Archives beside the program make its folder the game folder, as the build's is: data
// and saves there, nothing in the player's folder.
TEST_F(InstalledGameTest, ArchivesBesideTheProgramMakeItsFolderTheGameFolder) {
  ShipDataAndSaves();
  const fs::path bin = prefix() / "bin";
  WriteFile((bin / "Data01.dat").string(), "");
  WriteFile((bin / "save_data.dat").string(), std::string(kSettingsBytes, '\0'));
  const GameRun run = Run({"--headless", "--frames", "300", "--input", scratch_.File("in.txt")}, PlayerEnvironment());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(ReadFile((bin / "save_data.dat").string())[kDifficultyAt], 1);
  EXPECT_TRUE(fs::exists(bin / "vortane_options.txt"));
  EXPECT_FALSE(fs::exists(home_.path() / ".local"));
  EXPECT_EQ(ReadFile((data() / "save_data.dat").string()), std::string(kSettingsBytes, '\0'));
}

}  // namespace

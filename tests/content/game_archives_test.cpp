// The game folder the build prepares: its archives hold exactly the members the game
// loads, and the game starts on its real title picture from them.
#include <array>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "facts/image_table.h"
#include "test_support.h"

#ifdef VORTANE_CONTENT_BUILT

namespace {

const std::string kGameDir = VORTANE_GAME_DIR;

// Member names as the packer lists them: lines of size, stored size and name.
std::set<std::string> MembersOf(const std::string& archive) {
  const std::string command = std::string(VORTANE_TOOLS_DIR) + "/vortane_pack list '" + kGameDir + "/" + archive + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::set<std::string> members;
  if (pipe == nullptr) return members;
  std::array<char, 512> line;
  while (std::fgets(line.data(), line.size(), pipe) != nullptr) {
    std::istringstream words(line.data());
    std::string size, stored, name;
    const auto numeric = [](const std::string& word) {
      return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
    };
    if (words >> size >> stored >> name && numeric(size) && numeric(stored)) {
      members.insert(name);
    }
  }
  pclose(pipe);
  return members;
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find('/') + 1); }

TEST(GameArchivesTest, HoldExactlyTheMembersTheGameLoads) {
  std::set<std::string> pictures;
  for (const auto& sheet : image_table::kSheets) pictures.insert(FileNameOf(sheet.path));
  for (const char* stageSheet : image_table::kStageSheets) pictures.insert(FileNameOf(stageSheet));
  EXPECT_EQ(MembersOf("Data01.dat"), pictures);

  const std::set<std::string> effects = {"Sys04.wav", "Shot01.wav", "Shot02.wav", "Hit01.wav",
                                         "Hit02.wav", "Shot04.wav", "Exp01.wav",  "Exp02.wav",
                                         "Exp03.wav", "Exp04.wav",  "Exp05.wav"};
  EXPECT_EQ(MembersOf("Data02.dat"), effects);

  const std::set<std::string> tracks = {"BGM01.mp3", "BGM02.mp3", "BGM03.mp3", "BGM04.mp3", "BGM05.mp3",
                                        "BGM07.mp3", "BGM08.mp3", "BGM09.mp3", "BGM10.mp3"};
  EXPECT_EQ(MembersOf("Data03.dat"), tracks);
}

TEST(GameArchivesTest, TheStageMapsAndSaveFilesLieBesideTheProgram) {
  for (int stage = 1; stage <= 6; ++stage) {
    EXPECT_GE(ReadFile(kGameDir + "/save_data0" + std::to_string(stage) + ".dat").size(), 77201u) << stage;
  }
  EXPECT_EQ(ReadFile(kGameDir + "/save_data.dat").size() >= 106u, true);
  EXPECT_EQ(ReadFile(kGameDir + "/save_data99.dat").size() >= 1254u, true);
}

// The title picture comes out of Data01.dat: the first frame is far from black.
TEST(GameArchivesTest, TheTitleShowsItsPictureFromTheArchive) {
  const ScratchDir dir("title");
  const ScratchDir data("data");
  for (const char* name : {"Data01.dat", "Data02.dat", "Data03.dat"}) {
    WriteFile(data.File(name), ReadFile(kGameDir + "/" + name));
  }
  const GameRun run = RunGame({"--headless", "--frames", "2", "--screenshot", "1:" + dir.File("title.png"), "--data",
                               data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // A compressed PNG of an all-black 640x480 screen is a few kilobytes; the picture is far more.
  EXPECT_GT(ReadFile(dir.File("title.png")).size(), 100000u);
}

}  // namespace

#endif

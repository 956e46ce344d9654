// Save files that are not regular files: a FIFO, a folder or a device under a save
// file's name counts as a missing file, and nothing waits on it.
#include "save/regular_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "save/player_options.h"
#include "save/save_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using save_test::Bytes;
using save_test::HeldFifo;
using save_test::PatternBytes;
using save_test::PutInt32;

class RegularFileTest : public save_test::SaveFileTest {};

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Settings with both blocks flagged valid and a ranking file with a valid flag, so that
// a loader that read them would load something other than its defaults.
Bytes ValidSettings() {
  Bytes bytes = PatternBytes(106);
  PutInt32(bytes, 4, 1);
  PutInt32(bytes, 90, 1);
  return bytes;
}

Bytes ValidRanking() {
  Bytes bytes = PatternBytes(1254);
  PutInt32(bytes, 4, 1);
  return bytes;
}

bool IsOpenable(std::FILE* (*open)(const char*), const char* path) {
  std::FILE* file = open(path);
  if (file != nullptr) std::fclose(file);
  return file != nullptr;
}

TEST_F(RegularFileTest, OnlyRegularFilesOpen) {
  save_test::WriteBytes("plain", Bytes{1, 2, 3});
  fs::create_symlink("plain", "link-to-plain");
  fs::create_directory("folder");
  fs::create_symlink("/dev/null", "device");
  const HeldFifo fifo("fifo", "");
  struct Case {
    const char* path;
    bool regular;
  };
  const Case cases[] = {{"plain", true},  {"link-to-plain", true}, {"missing", false},
                        {"folder", false}, {"device", false},      {"fifo", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsRegularFile(c.path), c.regular);
    EXPECT_EQ(IsOpenable(OpenRegularFileForRead, c.path), c.regular);
    EXPECT_EQ(IsOpenable(OpenRegularFileForUpdate, c.path), c.regular);
  }
  std::FILE* update = OpenRegularFileForUpdate("plain");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(std::fputc('x', update), 'x');
  std::fclose(update);
  EXPECT_EQ(save_test::ReadBytes("plain"), (Bytes{'x', 2, 3}));
}

// Each kind of non-file stands under the names of both save files and the options file.
// Loading leaves the defaults and the ranking as they were (a loader that opened them would
// find no valid flag and clear the tables), saving writes nothing, not even the options file
// the game otherwise creates, and a FIFO's bytes stay unread.
TEST_F(RegularFileTest, SaveFilesThatAreNotRegularFilesCountAsMissing) {
  const std::function<void(const char*)> makers[] = {
      [](const char* name) { fs::create_directory(name); },
      [](const char* name) { fs::create_symlink("/dev/null", name); },
  };
  const std::string optionsText = "keys 0x1E 0x2D 0x2E 0x39\n";
  for (size_t kind = 0; kind <= std::size(makers); ++kind) {
    SCOPED_TRACE(kind == std::size(makers) ? "fifo" : kind == 0 ? "folder" : "device");
    for (const char* name : {kSettingsFileName, kRankingFileName, kPlayerOptionsFileName}) {
      std::error_code ignored;
      fs::remove(name, ignored);
    }
    std::unique_ptr<HeldFifo> settingsFifo, rankingFifo, optionsFifo;
    if (kind < std::size(makers)) {
      makers[kind](kSettingsFileName);
      makers[kind](kRankingFileName);
      makers[kind](kPlayerOptionsFileName);
    } else {
      settingsFifo = std::make_unique<HeldFifo>(kSettingsFileName, AsString(ValidSettings()));
      rankingFifo = std::make_unique<HeldFifo>(kRankingFileName, AsString(ValidRanking()));
      optionsFifo = std::make_unique<HeldFifo>(kPlayerOptionsFileName, optionsText);
    }
    for (int i = 0; i < 4; ++i) Input.padButton[i] = 1000 + i;
    Settings = {77, 78, 79};
    for (int d = 1; d <= 4; ++d) {
      for (int p = 1; p <= 10; ++p) Ranking.scores[d - 1][p - 1] = 100 * d + p;
    }
    LoadGameSettings();
    LoadRanking();
    LoadPlayerOptions();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Input.padButton[i], kDefaultPadButtons[i]);
    EXPECT_EQ(Settings.difficulty, Difficulty::Normal);
    EXPECT_EQ(RankingScore(4, 10), 410);
    EXPECT_EQ(Options.keys[0], kDefaultActionKeys[0]);

    Settings.difficulty = Difficulty::Easy;
    EXPECT_EQ(InsertScore(500), 1);
    SavePadButtons();
    SaveOptions();
    SaveRanking();
    SavePlayerOptions();
    if (settingsFifo) {
      EXPECT_EQ(settingsFifo->Remaining(), AsString(ValidSettings()));
      EXPECT_EQ(rankingFifo->Remaining(), AsString(ValidRanking()));
      EXPECT_EQ(optionsFifo->Remaining(), optionsText);
    }
    for (const char* name : {kSettingsFileName, kRankingFileName, kPlayerOptionsFileName}) {
      EXPECT_FALSE(fs::is_regular_file(name)) << name;
    }
  }
}

// The game itself starts and ends normally with FIFOs nobody writes to as save files and
// as the player options file.
TEST(SaveFileProgramTest, AGameWithFifoSaveFilesRunsWithoutWaiting) {
  const ScratchDir dir("fifo-game");
  for (const char* name : {kSettingsFileName, kRankingFileName, kPlayerOptionsFileName}) {
    ASSERT_EQ(::mkfifo(dir.File(name).c_str(), 0600), 0) << name;
  }
  const GameRun run = RunGame({"--headless", "--frames", "3", "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
}

}  // namespace

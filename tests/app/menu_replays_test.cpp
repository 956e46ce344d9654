// Games from the title are kept as replays that play back, from the REPLAY list and with
// --replay, to the same trace as the game itself.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "save/replay_file.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// PUSH Z, START, TYPE-A, OFFENSIVE; play with the beam charging and the ship moving; pause,
// RETURN TO TITLE, YES; then the title again.
constexpr const char* kGameFromTheTitle =
    "0 -\n30 Z\n32 -\n40 Z\n42 -\n50 Z\n52 -\n60 Z\n62 -\n100 Z+LEFT\n200 Z+UP\n300 -\n"
    "400 SPACE\n402 -\n410 DOWN\n412 -\n416 DOWN\n418 -\n430 Z\n432 -\n450 Z\n452 -\n";

// PUSH Z, four times down to REPLAY, Z for the list, Z for its newest replay.
constexpr const char* kWatchTheNewest = "0 -\n30 Z\n32 -\n40 DOWN\n42 -\n44 DOWN\n46 -\n48 DOWN\n50 -\n"
                                        "52 DOWN\n54 -\n60 Z\n62 -\n70 Z\n72 -\n";

// A trace line without its frame number, which counts from the start of the run.
std::string WithoutFrame(const std::string& line) { return line.substr(line.find(',') + 1); }

// The lines of the first game in a trace: from its first play frame, `count` of them.
std::vector<std::string> GameLines(const std::vector<std::string>& trace, size_t count) {
  const auto first = std::find_if(trace.begin(), trace.end(),
                                  [](const std::string& line) { return line.find("\"loop\":\"play\"") != std::string::npos; });
  std::vector<std::string> lines;
  for (auto it = first; it != trace.end() && lines.size() < count; ++it) lines.push_back(WithoutFrame(*it));
  return lines;
}

std::vector<std::string> Stripped(const std::vector<std::string>& trace) {
  std::vector<std::string> lines;
  for (const std::string& line : trace) lines.push_back(WithoutFrame(line));
  return lines;
}

std::vector<fs::path> ReplaysIn(const ScratchDir& dir) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir.path() / "replays", ignored)) files.push_back(entry.path());
  return files;
}

class MenuReplaysTest : public ::testing::Test {
 protected:
  std::vector<std::string> Run(const ScratchDir& dir, const std::string& script, int frames) {
    WriteFile(dir.File("in.txt"), script);
    const GameRun run = RunGame({"--headless", "--seed", "11", "--frames", std::to_string(frames), "--input",
                                 dir.File("in.txt"), "--trace", dir.File("t.jsonl"), "--allow-no-archives", "--data",
                                 dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return ReadLines(dir.File("t.jsonl"));
  }

  ScratchDir played_{"played"};
  ScratchDir replayed_{"replayed"};
};

TEST_F(MenuReplaysTest, AGameFromTheTitleIsKeptAndPlaysBackToTheSameTrace) {
  const std::vector<std::string> game = Run(played_, kGameFromTheTitle, 520);
  const std::vector<fs::path> kept = ReplaysIn(played_);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].filename().string().ends_with(".replay")) << kept[0];
  Replay replay;
  std::string error;
  ASSERT_TRUE(LoadReplay(kept[0].string(), &replay, &error)) << error;
  EXPECT_EQ(replay.startArguments.substr(0, 8), "--stage ");
  EXPECT_TRUE(replay.hasStartInput);
  EXPECT_EQ(replay.startHeld.subWeapon, 1);  // the Z that chose OFFENSIVE is still down
  EXPECT_EQ(replay.startLatch.subWeapon, 1);
  EXPECT_EQ(replay.resultStage, 1);
  ASSERT_GT(replay.frames, 300);
  const std::vector<std::string> original = GameLines(game, static_cast<size_t>(replay.frames));
  ASSERT_EQ(original.size(), static_cast<size_t>(replay.frames));

  // --replay: the game alone, from its first frame.
  const GameRun run = RunGame({"--headless", "--replay", kept[0].string(), "--trace", replayed_.File("r.jsonl"),
                               "--allow-no-archives", "--data", replayed_.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Stripped(ReadLines(replayed_.File("r.jsonl"))), original);

  // From the list, in the folder that kept it: the same lines, then back to the list.
  const std::vector<std::string> watched = Run(played_, kWatchTheNewest, 75 + replay.frames + 5);
  EXPECT_EQ(GameLines(watched, static_cast<size_t>(replay.frames)), original);
  EXPECT_NE(watched.back().find("\"loop\":\"title\""), std::string::npos) << watched.back();
  EXPECT_EQ(ReplaysIn(played_).size(), 1u);  // watching keeps no new replay
}

// The back key ends a playback at once and the list is there again; a replay that cannot be
// read is never played.
TEST_F(MenuReplaysTest, TheBackKeyLeavesAPlaybackAndADamagedReplayDoesNotPlay) {
  Run(played_, kGameFromTheTitle, 520);
  const std::string cutShort = std::string(kWatchTheNewest) + "150 X\n152 -\n";
  const std::vector<std::string> watched = Run(played_, cutShort, 200);
  const auto plays = std::count_if(watched.begin(), watched.end(),
                                   [](const std::string& line) { return line.find("\"loop\":\"play\"") != std::string::npos; });
  EXPECT_GT(plays, 60);
  EXPECT_LT(plays, 90);
  EXPECT_NE(watched.back().find("\"loop\":\"title\""), std::string::npos);
  EXPECT_NE(watched.back().find("\"music\":0"), std::string::npos);  // the stage's track stopped

  fs::create_directories(replayed_.path() / "replays");
  WriteFile(replayed_.File("replays/broken.replay"), "VORTANE-REPLAY 4\nseed 1\nstart --stage 9\n");
  const std::vector<std::string> refused = Run(replayed_, kWatchTheNewest, 120);
  for (const std::string& line : refused) ASSERT_NE(line.find("\"loop\":\"title\""), std::string::npos) << line;
}

}  // namespace

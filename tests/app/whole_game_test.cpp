// The whole game as a player goes through it, unattended: from the title through the menus,
// stages 1 to 6 with every boss and conversation, the stage-clear screens, the ending, the
// staff roll and the ranking, back to the title, on each difficulty. The ship is
// invincible, so the run never ranks; a shorter run without it enters a real score.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "save/ranking_file.h"
#include "test_support.h"
#include "trace_reader.h"

namespace {

[[maybe_unused]] std::string LoopOf(const std::string& line) {
  const size_t start = line.find("\"loop\":\"") + 8;
  return line.substr(start, line.find('"', start) - start);
}

// A settings file whose block is valid and holds `difficulty`, and an empty ranking file.
[[maybe_unused]] void WriteSaveFiles(const ScratchDir& dir, int difficulty) {
  std::string settings(106, '\0');
  settings[90] = 1;  // the options block is valid
  settings[102] = static_cast<char>(difficulty);
  WriteFile(dir.File("save_data.dat"), settings);
  std::string ranking(1254, '\0');
  ranking[4] = 1;
  WriteFile(dir.File("save_data99.dat"), ranking);
}

[[maybe_unused]] void CopyArchives(const ScratchDir& dir) {
#ifdef VORTANE_CONTENT_BUILT
  for (const char* archive : {"Data01.dat", "Data02.dat", "Data03.dat"}) {
    std::filesystem::copy_file(std::string(VORTANE_GAME_DIR) + "/" + archive, dir.File(archive));
  }
#else
  (void)dir;
#endif
}

// Z now and then picks START, TYPE-B and OFFENSIVE, then fires, moves every conversation,
// screen and line of the ending on; it is let go in between, so each press is a new one.
[[maybe_unused]] std::string PlayerScript(int untilFrame) {
  std::string script = "0 -\n";
  const auto press = [&script](int frame, const char* key) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " -\n";
  };
  press(30, "Z");     // the title's PUSH Z
  press(40, "Z");     // START
  press(50, "DOWN");  // TYPE-B
  press(60, "Z");
  press(70, "Z");  // OFFENSIVE
  for (int frame = 100; frame < untilFrame; frame += 4) {
    script += std::to_string(frame) + " Z\n" + std::to_string(frame + 2) + " -\n";
  }
  return script;
}

// The "score" object's own "score" field (a name the generic reader cannot tell apart).
[[maybe_unused]] long long ScoreOf(const std::string& line) {
  const std::string key = "\"score\":{\"score\":";
  const size_t at = line.find(key);
  return at == std::string::npos ? -1 : std::strtoll(line.c_str() + at + key.size(), nullptr, 10);
}

struct StageSeen {
  bool boss = false, cleared = false;
  long long residentKbAtClear = 0;
  long long cacheKbAtClear = 0;  // the pool of rotated pictures, resident by design
};

class WholeGameTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeGameTest, FromTheTitleThroughSixStagesAndTheEndingBackToTheTitle) {
#ifndef VORTANE_CONTENT_BUILT
  GTEST_SKIP() << "needs the game's content, and takes too long under the sanitizers";
#else
  const int difficulty = GetParam();
  const ScratchDir dir("whole-game");
  CopyArchives(dir);
  WriteSaveFiles(dir, difficulty);
  WriteFile(dir.File("in.txt"), PlayerScript(76000));
  // A game takes about 72 000 frames with every boss timed out; the frames after the
  // return to the title start another game, which is not looked at.
  const GameRun run = RunGame({"--headless", "--seed", "11", "--invincible", "--input", dir.File("in.txt"),
                               "--frames", "75000", "--trace", dir.File("t.jsonl"), "--trace-memory", "--data",
                               dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  StageSeen stages[7];
  std::set<int> conversations;
  std::vector<std::string> afterTheLastStage;  // the loops, each once in a row
  bool leftTheTitle = false, lastStageCleared = false;
  int stagePlayed = 0;  // the stage-clear screen already shows the next stage
  for (const std::string& line : lines) {
    const std::string loop = LoopOf(line);
    if (loop == "title" && leftTheTitle && afterTheLastStage.empty()) ADD_FAILURE() << "back at the title too early";
    if (loop != "title") leftTheTitle = true;
    if (lastStageCleared) {
      if (afterTheLastStage.empty() || afterTheLastStage.back() != loop) afterTheLastStage.push_back(loop);
      if (loop == "title") break;
      continue;
    }
    if (line.find("\"play\":{") == std::string::npos) continue;
    EXPECT_NE(line.find("\"invincible\":1"), std::string::npos);
    const int stage = static_cast<int>(TraceNumber(line, "play", "stage"));
    ASSERT_TRUE(stage >= 1 && stage <= 6) << line.substr(0, 120);
    if (loop == "play") stagePlayed = stage;
    StageSeen& seen = stages[loop == "stageclear" ? stagePlayed : stage];
    if (TraceNumber(line, "play", "bossActive") == 1) seen.boss = true;
    if (loop == "conversation") conversations.insert(static_cast<int>(TraceNumber(line, "play", "conversation")));
    if (loop == "stageclear" && !seen.cleared) {
      seen.cleared = true;
      seen.residentKbAtClear = static_cast<long long>(TraceNumber(line, "memory", "rssKb"));
      seen.cacheKbAtClear = static_cast<long long>(TraceNumber(line, "memory", "rotationCacheKb"));
      if (stagePlayed == 6) lastStageCleared = true;
    }
  }
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE(stage);
    EXPECT_TRUE(stages[stage].boss);
    EXPECT_TRUE(stages[stage].cleared);
  }
  EXPECT_EQ(conversations, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  const std::vector<std::string> ending = {"stageclear", "narration", "staffroll", "ranking", "ending", "title"};
  EXPECT_EQ(afterTheLastStage, ending);

  // Memory stays flat: by stage 3 every kind of picture, sound and text has been used once;
  // from there to the end of the game what is resident on the stage-clear screens grows by
  // no more than a few percent (a music change decodes its whole track, and where the
  // allocator puts it moves the figure by a few MB), beside the fixed pool of rotated
  // pictures, which fills up to its bound as the game goes on. A leak of a few hundred
  // bytes a frame would add well over that in the 35 000 frames between.
  ASSERT_GT(stages[3].residentKbAtClear, 0);
  const long long apartFromThePool3 = stages[3].residentKbAtClear - stages[3].cacheKbAtClear;
  const long long apartFromThePool6 = stages[6].residentKbAtClear - stages[6].cacheKbAtClear;
  EXPECT_LE(apartFromThePool6, apartFromThePool3 * 108 / 100)
      << "stage 1: " << stages[1].residentKbAtClear << " KiB, pool " << stages[6].cacheKbAtClear << " KiB";
  EXPECT_LE(stages[6].cacheKbAtClear, 16 * 1024 + 1024);  // the pool's bound

  // An invincible game is never ranked.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Ranking = {};
  LoadRanking();
  std::filesystem::current_path(previous);
  EXPECT_EQ(BestScore(difficulty), 0);
#endif
}

std::string DifficultyName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"", "Easy", "Normal", "Hard", "Arcade"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Difficulties, WholeGameTest, ::testing::Values(1, 2, 3, 4), DifficultyName);

// Without --invincible the ship is lost under the ARCADE fire of stage 1, again and again
// (Z picks CONTINUE each time); the best of those scores goes into the ARCADE table.
TEST(RankedGameTest, AGameLostForRealEntersItsScore) {
#ifndef VORTANE_CONTENT_BUILT
  GTEST_SKIP() << "needs the game's content";
#else
  const ScratchDir dir("ranked-game");
  CopyArchives(dir);
  WriteSaveFiles(dir, 2);
  std::string script = "0 -\n";
  for (int frame = 10; frame < 3000; frame += 4) {
    script += std::to_string(frame) + " Z\n" + std::to_string(frame + 2) + " -\n";
  }
  WriteFile(dir.File("in.txt"), script);
  const GameRun run = RunGame({"--headless", "--seed", "7", "--stage", "1", "--difficulty", "4", "--weapon", "B",
                               "--input", dir.File("in.txt"), "--frames", "3000", "--trace", dir.File("t.jsonl"),
                               "--data", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The score a game ended with is on the last play frame before its game-over screen.
  long long best = 0, lastPlayScore = 0;
  int gameOvers = 0;
  std::string previousLoop;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
    const std::string loop = LoopOf(line);
    if (loop == "play") lastPlayScore = ScoreOf(line);
    if (loop == "gameover" && previousLoop != "gameover") {
      gameOvers += 1;
      best = std::max(best, lastPlayScore);
    }
    previousLoop = loop;
  }
  ASSERT_GE(gameOvers, 1);
  ASSERT_GT(best, 0);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Ranking = {};
  LoadRanking();
  std::filesystem::current_path(previous);
  EXPECT_EQ(RankingScore(4, 1), best);
  EXPECT_EQ(BestScore(2), 0);  // only the difficulty played
#endif
}

}  // namespace

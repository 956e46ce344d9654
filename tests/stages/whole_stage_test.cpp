// Whole stages played by the program itself: each stage from its first frame to the
// stage-clear screen and on, with an invincible ship firing TYPE-B and the shot key pressed
// every fourth frame, which also advances the conversations. The runs are the committed
// golden replays (tests/golden/, one a stage, at several difficulties); the trace tells the
// story, and its digest must be the committed one, so any drift in play shows. After a
// change of behaviour you meant, tests/golden/update_digests.sh writes the new digests.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "trace_reader.h"

namespace {

struct FrameView {
  std::string loop;
  int stage, section, conversation, entry, left, right, cooldown, music, bossActive, stageClearCounter;
};

[[maybe_unused]] std::string LoopOf(const std::string& line) {
  const size_t start = line.find("\"loop\":\"") + 8;
  return line.substr(start, line.find('"', start) - start);
}

[[maybe_unused]] FrameView ViewOf(const std::string& line) {
  FrameView v;
  v.loop = LoopOf(line);
  v.stage = static_cast<int>(TraceNumber(line, "play", "stage"));
  v.section = static_cast<int>(TraceNumber(line, "play", "section"));
  v.conversation = static_cast<int>(TraceNumber(line, "play", "conversation"));
  v.entry = static_cast<int>(TraceNumber(line, "play", "conversationEntry"));
  v.left = static_cast<int>(TraceNumber(line, "play", "leftPortrait"));
  v.right = static_cast<int>(TraceNumber(line, "play", "rightPortrait"));
  v.cooldown = static_cast<int>(TraceNumber(line, "player", "shotCooldown"));
  v.music = static_cast<int>(TraceTopNumber(line, "music"));
  v.bossActive = static_cast<int>(TraceNumber(line, "play", "bossActive"));
  v.stageClearCounter = static_cast<int>(TraceNumber(line, "play", "stageClearCounter"));
  return v;
}

struct StageCase {
  int stage;
  std::vector<int> sectionStarts;  // the frames on which the sections up to the pre-boss one begin
  int bossFrame;                   // the boss section's frame of the boss's arrival
  int before, after;               // the conversations; 0: none
  std::vector<int> entries;        // of each
  std::vector<std::pair<int, int>> portraitsBefore;  // (left, right) per entry
  int bossMusic;
};

const StageCase kCases[] = {
    {1, {1100, 2400, 3200, 4300}, 60, 1, 2, {10, 4},
     {{101, 0}, {101, 103}, {101, 103}, {101, 103}, {101, 0}, {101, 0}, {101, 103}, {101, 103}, {101, 103},
      {101, 103}}, 7},
    {2, {1200, 2600, 3800, 5600}, 60, 3, 4, {6, 6},
     {{101, 0}, {101, 105}, {101, 105}, {101, 105}, {101, 105}, {101, 105}}, 7},
    {3, {1200, 2400, 3900, 6700}, 30, 5, 6, {11, 6},
     {{0, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102}, {101, 102},
      {101, 102}, {101, 102}}, 7},
    {4, {1100, 2440, 3440, 5040, 6540}, 30, 7, 8, {2, 1}, {{101, 0}, {101, 0}}, 7},
    {5, {2000, 2900, 5000, 8100, 10100}, 30, 9, 10, {16, 19},
     {{101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104},
      {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}, {101, 104}}, 7},
    {6, {100}, 30, 11, 0, {3, 0}, {{0, 0}, {0, 0}, {0, 0}}, 8},
};

// The digest the committed digest file gives for this trace name; empty when it gives none.
[[maybe_unused]] std::string GoldenDigest(const std::string& traceName) {
  std::ifstream digests(std::string(VORTANE_GOLDEN_DIR) + "/digests.sha256");
  std::string digest, name;
  while (digests >> digest >> name) {
    if (name == traceName) return digest;
  }
  return {};
}

[[maybe_unused]] std::string Sha256Of(const std::string& path) {
  FILE* output = popen(("sha256sum '" + path + "'").c_str(), "r");
  if (output == nullptr) return {};
  char digest[65] = {};
  const bool read = std::fscanf(output, "%64s", digest) == 1;
  pclose(output);
  return read ? digest : "";
}

class WholeStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(WholeStageTest, PlaysFromTheFirstFrameToTheStageClearScreen) {
#ifndef VORTANE_CONTENT_BUILT
  GTEST_SKIP() << "needs the game's content (maps, pictures), and takes too long under the sanitizers";
#else
  const StageCase& c = GetParam();
  ScratchDir dir("whole-stage");
  const std::string name = "stage" + std::to_string(c.stage);
  const GameRun run = RunGame({"--headless", "--replay", std::string(VORTANE_GOLDEN_DIR) + "/" + name + ".replay",
                               "--trace", dir.File("t.jsonl"), "--data", VORTANE_GAME_DIR});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Sha256Of(dir.File("t.jsonl")), GoldenDigest(name + ".jsonl"))
      << "the trace of " << name << ".replay changed; if the change is meant, run tests/golden/update_digests.sh";
  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_EQ(lines.size(), 17000u);

  std::vector<int> sectionStarts, conversations;
  std::map<int, std::vector<std::pair<int, int>>> portraits;  // by conversation
  std::map<int, std::vector<int>> cooldowns;                  // at each entry's first frame
  const int preBossSection = static_cast<int>(c.sectionStarts.size()) + 1;
  const int bossSection = preBossSection + 1;
  int bossArrival = -1, bossSectionStart = -1, clearFrame = -1, musicAfterTalk = -1, lastSection = 1;
  for (size_t f = 0; f < lines.size() && clearFrame < 0; ++f) {
    const FrameView v = ViewOf(lines[f]);
    if (v.stage != c.stage) break;
    if (v.section != lastSection) {
      if (v.section <= preBossSection) sectionStarts.push_back(static_cast<int>(f));
      if (v.section == bossSection) bossSectionStart = static_cast<int>(f);
      lastSection = v.section;
    }
    if (v.loop == "conversation" && v.conversation != 0) {
      if (conversations.empty() || conversations.back() != v.conversation) conversations.push_back(v.conversation);
      auto& shown = portraits[v.conversation];
      if (static_cast<int>(shown.size()) < v.entry) {
        shown.push_back({v.left, v.right});
        cooldowns[v.conversation].push_back(v.cooldown);
      }
    }
    if (v.loop == "play" && v.section == bossSection && musicAfterTalk < 0) musicAfterTalk = v.music;
    if (v.bossActive == 1 && bossArrival < 0) bossArrival = static_cast<int>(f);
    if (v.loop == "stageclear") {
      clearFrame = static_cast<int>(f);
      EXPECT_EQ(v.stageClearCounter, 60);
    }
  }
  EXPECT_EQ(sectionStarts, c.sectionStarts);
  std::vector<int> told = {c.before};
  if (c.after != 0) told.push_back(c.after);
  EXPECT_EQ(conversations, told);
  EXPECT_EQ(portraits[c.before], c.portraitsBefore);
  EXPECT_EQ(static_cast<int>(portraits[c.after].size()), c.entries[1]);
  // Each entry advanced costs two frames of shot cooldown, and nothing else moves it.
  for (int conversation : told) {
    const std::vector<int>& seen = cooldowns[conversation];
    for (size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[0] + 2 * static_cast<int>(k)) << conversation;
  }
  EXPECT_EQ(musicAfterTalk, c.bossMusic);
  // The pre-boss section ends in its conversation's play frame, which is shown as the boss
  // section once the conversation is over; the boss section's counter sees 1 in the next frame.
  ASSERT_GT(bossSectionStart, 0);
  EXPECT_EQ(LoopOf(lines[static_cast<size_t>(bossSectionStart)]), "play");
  EXPECT_EQ(bossArrival, bossSectionStart + c.bossFrame);
  EXPECT_GT(clearFrame, bossArrival);
  // At the latest: the boss's time runs out, the counter runs to 60, and the closing
  // conversation takes four frames an entry.
  EXPECT_LE(clearFrame, bossArrival + 5939 + 60 + 60 + 4 * c.entries[1]);
#endif
}

INSTANTIATE_TEST_SUITE_P(Stages, WholeStageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                           return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace

namespace {

// A whole stage recorded once plays back to the very same trace, boss fight and random
// draws included; the final stage is the shortest whole one.
TEST(WholeStageReplayTest, ARecordedStageReplaysToTheSameTrace) {
#ifndef VORTANE_CONTENT_BUILT
  GTEST_SKIP() << "needs the game's content";
#else
  ScratchDir dir("stage-replay");
  std::string keys;
  for (int f = 0; f < 6400; f += 4) keys += std::to_string(f) + (f % 64 < 32 ? " Z+LEFT\n" : " Z+RIGHT\n") +
                                             std::to_string(f + 2) + " -\n";
  WriteFile(dir.File("keys.txt"), keys);
  const GameRun recorded = RunGame({"--headless", "--stage", "6", "--invincible", "--weapon", "B", "--difficulty",
                                    "3", "--input", dir.File("keys.txt"), "--frames", "6300", "--trace",
                                    dir.File("first.jsonl"), "--record", dir.File("stage6.replay"), "--data",
                                    VORTANE_GAME_DIR});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.standardError;
  const GameRun replayed = RunGame({"--headless", "--replay", dir.File("stage6.replay"), "--trace",
                                    dir.File("again.jsonl"), "--data", VORTANE_GAME_DIR});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.standardError;
  const std::vector<std::string> first = ReadLines(dir.File("first.jsonl"));
  const std::vector<std::string> again = ReadLines(dir.File("again.jsonl"));
  ASSERT_EQ(first.size(), 6300u);
  ASSERT_EQ(again.size(), first.size());
  // The stage was played out: the boss came and fell or ran out of time.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& line) {
    return line.find("\"loop\":\"stageclear\"") != std::string::npos;
  }));
  for (size_t f = 0; f < first.size(); ++f) ASSERT_EQ(again[f], first[f]) << "frame " << f;
#endif
}

}  // namespace

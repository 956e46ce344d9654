// The language changes only the words drawn: the same run in Japanese and in English gives
// the same trace, and the pictures differ only where the story is told.
#include <string>
#include <vector>

#include "save/player_options.h"
#include "test_support.h"

namespace {

// Stage 6 opens with the final enemy's three words, from frame 110; Z moves them on.
std::vector<std::string> RunStageSix(const ScratchDir& dir, const char* language) {
  WriteFile(dir.File(kPlayerOptionsFileName), std::string("language ") + language + "\n");
  WriteFile(dir.File("in.txt"), "0 -\n150 Z\n152 -\n190 Z\n192 -\n230 Z\n232 -\n");
  // The story's text is drawn by the kit's own font, so no archive is needed to see it.
  const GameRun run = RunGame({"--headless", "--allow-no-archives", "--seed", "5", "--stage", "6", "--invincible",
                               "--frames", "300",
                               "--input", dir.File("in.txt"), "--trace", dir.File("t.jsonl"), "--screenshot",
                               "100:" + dir.File("before.png"), "--screenshot", "120:" + dir.File("during.png"),
                               "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  return ReadLines(dir.File("t.jsonl"));
}

TEST(LanguageRunTest, AConversationGivesTheSameTraceInBothLanguages) {
  const ScratchDir japanese("japanese"), english("english");
  const std::vector<std::string> japaneseTrace = RunStageSix(japanese, "japanese");
  const std::vector<std::string> englishTrace = RunStageSix(english, "english");
  ASSERT_EQ(japaneseTrace.size(), 300u);
  ASSERT_NE(japaneseTrace[120].find("\"loop\":\"conversation\""), std::string::npos) << japaneseTrace[120];
  ASSERT_NE(japaneseTrace[240].find("\"loop\":\"play\""), std::string::npos) << japaneseTrace[240];
  EXPECT_EQ(englishTrace, japaneseTrace);
  EXPECT_EQ(ReadFile(english.File("before.png")), ReadFile(japanese.File("before.png")));
  EXPECT_NE(ReadFile(english.File("during.png")), ReadFile(japanese.File("during.png")));
}

}  // namespace

// The folder of kept replays: the names games are kept under, which of them are removed, and
// the order the list shows.
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/replay_folder.h"
#include "test_support.h"

namespace {

void WriteAt(const ScratchDir& dir, const std::string& name, std::time_t modified) {
  WriteFile(dir.File(name), "VORTANE-REPLAY 4\nseed 1\n");
  const utimbuf times{modified, modified};
  ASSERT_EQ(utime(dir.File(name).c_str(), &times), 0);
}

TEST(ReplayFolderTest, OnlyTheDatedNamesCountAsKept) {
  const struct {
    const char* name;
    bool kept;
  } cases[] = {
      {"2026-12-15_02-14-33.replay", true},  {"2026-12-15_02-14-33-2.replay", true},
      {"2026-12-15_02-14-33-17.replay", true}, {"2026-12-15_02-14-33-0.replay", false},
      {"2026-12-15_02-14-33-.replay", false},  {"2026-12-15_02-14-33-2a.replay", false},
      {"2026-12-15 02-14-33.replay", false},   {"2026-12-15_02-14-3.replay", false},
      {"2026-12-15_02-14-33.replay.txt", false}, {"best-2026-12-15_02-14-33.replay", false},
      {"2026-12-15_02-14-33", false},          {"best.replay", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsKeptReplayName(c.name), c.kept) << c.name;
}

TEST(ReplayFolderTest, AGameEndingInTheSameSecondGetsTheNextFreeName) {
  ScratchDir dir("replays");
  const std::time_t when = 1765764873;  // a fixed moment; the name uses local time
  const std::string first = KeptReplayName(dir.path().string(), when);
  EXPECT_TRUE(IsKeptReplayName(first)) << first;
  WriteFile(dir.File(first), "x");
  const std::string second = KeptReplayName(dir.path().string(), when);
  EXPECT_EQ(second, first.substr(0, 19) + "-2.replay");
  WriteFile(dir.File(second), "x");
  EXPECT_EQ(KeptReplayName(dir.path().string(), when), first.substr(0, 19) + "-3.replay");
}

// The last 20 games stay; a renamed replay and other files are never removed.
TEST(ReplayFolderTest, TheOldestKeptGamesBeyondTwentyGoAndRenamedOnesStay) {
  ScratchDir dir("replays");
  const std::time_t base = 1765764873;
  for (int i = 0; i < 23; ++i) {
    const std::string name = KeptReplayName(dir.path().string(), base + i * 60);
    WriteAt(dir, name, base + i * 60);
  }
  WriteAt(dir, "best.replay", base - 1000);  // older than all of them
  WriteAt(dir, "notes.txt", base - 1000);
  RemoveReplaysBeyondTheLast(dir.path().string());

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    kept += IsKeptReplayName(entry.path().filename().string()) ? 1 : 0;
  }
  EXPECT_EQ(kept, kKeptReplays);
  EXPECT_TRUE(std::filesystem::exists(dir.File("best.replay")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("notes.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File(KeptReplayName(dir.path().string(), base))));  // the oldest went

  const std::vector<ReplayFileEntry> newest = NewestReplayFiles(dir.path().string(), kKeptReplays);
  ASSERT_EQ(newest.size(), static_cast<size_t>(kKeptReplays));
  EXPECT_EQ(newest.front().modified, base + 22 * 60);
  for (size_t i = 1; i < newest.size(); ++i) EXPECT_GT(newest[i - 1].modified, newest[i].modified);
  // With room for all, the renamed one comes last, as the oldest; the text file never shows.
  const std::vector<ReplayFileEntry> all = NewestReplayFiles(dir.path().string(), 100);
  ASSERT_EQ(all.size(), static_cast<size_t>(kKeptReplays + 1));
  EXPECT_EQ(std::filesystem::path(all.back().path).filename(), "best.replay");
}

TEST(ReplayFolderTest, AMissingFolderListsNothing) {
  ScratchDir dir("replays");
  EXPECT_TRUE(NewestReplayFiles(dir.File("none"), kKeptReplays).empty());
  RemoveReplaysBeyondTheLast(dir.File("none"));  // nothing to do, nothing thrown
}

}  // namespace

// The title's PRACTICE and REPLAY pages: the stages offered, and the list of kept replays.
#include <filesystem>
#include <string>

#include "frontend/menu_games.h"
#include "frontend/title_game_pages.h"
#include "save/player_options.h"
#include "save/settings_file.h"
#include "test_support.h"

namespace {

class TitleGamePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    ResetMenu(menu_, 1, 1);
    Settings.difficulty = Difficulty::Normal;
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    Options.reachedStage = 1;
    PendingPractice = PracticeChoice{false, 1, 2};
  }

  // The stage the practice would start with.
  static int32_t ChosenStage() {
    ConfirmPracticeRow(3);
    return PendingPractice.stage;
  }

  // The stages the STAGE row steps through to the right, in order, from stage 1.
  std::string StagesOffered() {
    OpenPracticePage(menu_);
    for (int step = 0; step < 10 && ChosenStage() != 1; ++step) StepPracticeRow(1, +1);
    std::string seen;
    for (int step = 0; step < 7; ++step) {
      seen += std::to_string(ChosenStage());
      StepPracticeRow(1, +1);
    }
    return seen;
  }

  ScratchDir dir_{"title-game-pages"};
  std::filesystem::path previous_;
  MenuStack menu_{};
};

TEST_F(TitleGamePagesTest, PracticeOffersTheStagesReachedAndStageOneAlways) {
  const struct {
    int32_t reached;
    const char* offered;
  } cases[] = {{1, "1111111"}, {3, "1231231"}, {6, "1234561"}, {0, "1111111"}};
  for (const auto& c : cases) {
    Options.reachedStage = c.reached;
    EXPECT_EQ(StagesOffered(), c.offered) << c.reached;
  }
  // Left from stage 1 wraps to the furthest reached; START hands on stage and difficulty.
  Options.reachedStage = 4;
  StagesOffered();
  while (ChosenStage() != 1) StepPracticeRow(1, +1);
  StepPracticeRow(1, -1);
  StepPracticeRow(2, +1);
  PendingPractice.chosen = false;
  EXPECT_FALSE(ConfirmPracticeRow(1));
  ASSERT_TRUE(ConfirmPracticeRow(3));
  EXPECT_TRUE(PendingPractice.chosen);
  EXPECT_EQ(PendingPractice.stage, 4);
  EXPECT_EQ(PendingPractice.difficulty, 3);  // NORMAL, the settings' default, one step right
}

// Damaged files, a whole run from the title and files of other kinds share the folder with
// the games; only the games play, and the list never holds more than 20.
TEST_F(TitleGamePagesTest, TheListShowsAtMostTwentyAndPlaysOnlyTheGames) {
  std::filesystem::create_directory("replays");
  const std::string game = "VORTANE-REPLAY 4\nseed 5\nstart --stage 2 --weapon A --style offensive\n"
                           "start-input - -\nresult 3 1200\nend 100\n";
  WriteFile("replays/a-game.replay", game);
  WriteFile("replays/damaged.replay", "VORTANE-REPLAY 4\nseed x\n");
  WriteFile("replays/foreign.replay", std::string("\x89PNG\r\n\x1a\n", 8));
  WriteFile("replays/whole-run.replay", "VORTANE-REPLAY 3\nseed 5\n0 -\nend 10\n");
  WriteFile("replays/notes.txt", game);
  OpenReplayPage(menu_);
  ASSERT_EQ(ReplayPageItemCount(), 4);
  int playable = 0;
  for (int row = 1; row <= 4; ++row) {
    menu_.cursor[menu_.level] = row;
    if (ChooseReplay(menu_)) {
      ++playable;
      EXPECT_EQ(std::filesystem::path(ChosenReplayPath).filename(), "a-game.replay");
    }
  }
  EXPECT_EQ(playable, 1);

  for (int i = 0; i < 30; ++i) WriteFile("replays/g" + std::to_string(i) + ".replay", game);
  OpenReplayPage(menu_);
  EXPECT_EQ(ReplayPageItemCount(), kReplaysPerPage);
  TurnReplayPage(menu_, +1);
  EXPECT_EQ(ReplayPageItemCount(), kReplaysPerPage);  // 20 in all: two full pages
  TurnReplayPage(menu_, +1);
  EXPECT_EQ(menu_.cursor[menu_.level], 1);
  EXPECT_EQ(ReplayPageItemCount(), kReplaysPerPage);  // back to the first page
}

}  // namespace

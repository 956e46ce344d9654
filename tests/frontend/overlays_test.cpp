// The pause, game-over and stage-clear overlays: each choice and what it does to the game.
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "frontend/overlays.h"
#include "gameplay/collisions.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/score.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "save/player_options.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "scripted_screens.h"
#include "services/images.h"
#include "services/sounds.h"

namespace {

class OverlaysTest : public ScriptedScreenTest {
 protected:
  static constexpr int kTrackHandle = 4242;

  // The PlaySound calls of the track while `run` ran.
  template <typename Run>
  static int TrackResumes(Run run) {
    KitStartRecording();
    run();
    KitStopRecording();
    int resumes = 0;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "PlaySound" && call.args == std::vector<double>{kTrackHandle, 3, 0}) ++resumes;
    }
    return resumes;
  }

  void SetUp() override {
    ScriptedScreenTest::SetUp();
    WriteFile("save_data99.dat", std::string(1254, '\0'));
    Ranking = RankingTable{};
    Settings = GameSettings{0, 0, Difficulty::Normal};
    ResetPlayState(NewGame);
    Play.playEnd = 0;  // a game that an earlier test ended must not stay ended
    Play.stage = 3;
    Play.paused = 1;
    Play.frozen = 1;
    Score.score = 5000;
    Player.lives = 2.0f;
    CurrentMusic = MusicState{kTrackHandle, 3};  // stands for a loaded, stopped track
  }
  // The stage-clear screen after stage `cleared`, left with Z.
  void RunStageClearAfter(int cleared) {
    Scene = 0;
    Play.stage = cleared;
    Play.paused = 0;
    Play.frozen = 0;
    Play.stageClearCounter = 60;
    Script("0 -\n3 Z\n");
    RunStageClearOverlay();
    StopRunHarness();
  }

  void TearDown() override {
    CurrentMusic = MusicState{0, 0};
    InvincibleShip = false;
    PracticeGame = false;
    UnrankedGame = false;
    GameFromStart = false;
    ScriptedScreenTest::TearDown();
  }
};

TEST_F(OverlaysTest, PauseContinueResumesPlayAndItsMusicWhereItStopped) {
  Script("0 -\n3 Z\n");
  EXPECT_EQ(TrackResumes([] { RunPauseOverlay(); }), 1);
  EXPECT_EQ(Play.paused, 0);
  EXPECT_EQ(Play.frozen, 0);
  EXPECT_EQ(Play.playEnd, 0);
  EXPECT_EQ(CurrentMusic.id, 3);
  EXPECT_EQ(Play.stage, 3);
}

TEST_F(OverlaysTest, PauseContinueLeavesMusicStoppedForGoodStopped) {
  CurrentMusic.id = 0;  // as after a stage clear into silent stage 6
  Script("0 -\n3 Z\n");
  EXPECT_EQ(TrackResumes([] { RunPauseOverlay(); }), 0);
  EXPECT_EQ(Play.paused, 0);
}

TEST_F(OverlaysTest, RestartNoGoesBackAndYesStartsTheGameAgain) {
  // RESTART, NO (back on RESTART), RESTART again, YES.
  Script("0 -\n2 DOWN\n3 -\n4 Z\n5 -\n6 DOWN\n7 -\n8 Z\n9 -\n10 Z\n11 -\n12 Z\n");
  RunPauseOverlay();
  EXPECT_EQ(Play.stage, 1);
  EXPECT_EQ(Score.score, 0);
  EXPECT_EQ(Player.lives, 3.0f);
  EXPECT_EQ(Play.paused, 0);
  EXPECT_EQ(CurrentMusic.id, 1);
  EXPECT_EQ(KitPresentedFrameCount(), 13);
}

TEST_F(OverlaysTest, ReturnToTitleEndsTheGame) {
  Script("0 -\n2 UP\n3 -\n4 Z\n5 -\n6 Z\n");
  RunPauseOverlay();
  EXPECT_EQ(Scene, 2);
  EXPECT_EQ(Play.playEnd, 1);
  EXPECT_EQ(CurrentMusic.id, 0);
  EXPECT_EQ(Play.stage, 3);
  // A game given up from the pause is neither ranked nor followed by the ranking screen.
  EXPECT_EQ(RankingScore(Difficulty::Normal, 1), 0);
  EXPECT_EQ(ReadFile("save_data99.dat"), std::string(1254, '\0'));
  EXPECT_EQ(KitPresentedFrameCount(), 7);
}

TEST_F(OverlaysTest, BackAndLeftRightDoNothingInThePause) {
  Script("0 -\n2 X\n3 -\n6 LEFT\n7 -\n8 RIGHT\n9 -\n10 Z\n");
  RunPauseOverlay();
  EXPECT_EQ(Play.paused, 0);  // CONTINUE, still under the cursor
  EXPECT_EQ(Play.stage, 3);
  EXPECT_EQ(Play.playEnd, 0);
  EXPECT_EQ(KitPresentedFrameCount(), 11);  // only the Z ended the overlay
}

// The press that paused is still down as the overlay opens: only a new press continues, from
// any page, and the shared latch stays as the pausing press left it (the trace shows it).
TEST_F(OverlaysTest, ThePauseKeyPressedAgainContinuesFromAnyPage) {
  Input.held.pause = 1;
  Input.latch.pause = 1;
  Script("0 SPACE\n10 DOWN\n11 -\n12 Z\n13 -\n16 SPACE\n", 60);
  EXPECT_EQ(TrackResumes([] { RunPauseOverlay(); }), 1);
  EXPECT_EQ(Play.paused, 0);
  EXPECT_EQ(Play.frozen, 0);
  EXPECT_EQ(Play.stage, 3);  // the confirmation page did not restart the game
  EXPECT_EQ(KitPresentedFrameCount(), 17);
  EXPECT_EQ(Input.latch.pause, 1);
}

TEST_F(OverlaysTest, EnterConfirmsInThePause) {
  Script("0 -\n3 ENTER\n");
  RunPauseOverlay();
  EXPECT_EQ(Play.paused, 0);
  EXPECT_EQ(KitPresentedFrameCount(), 4);
}

TEST_F(OverlaysTest, AKeyHeldIntoTheOverlayConfirmsNothingUntilReleased) {
  Input.held.subWeapon = 1;
  Input.latch.subWeapon = 1;  // held for firing when the pause opened
  Script("0 Z\n20 -\n22 Z\n", 60);
  RunPauseOverlay();
  EXPECT_EQ(Play.paused, 0);
  EXPECT_EQ(KitPresentedFrameCount(), 23);
}

TEST_F(OverlaysTest, GameOverRanksTheScoreThenContinuesTheStage) {
  Script("0 -\n3 Z\n");
  RunGameOverOverlay();
  EXPECT_EQ(RankingScore(Difficulty::Normal, 1), 5000);
  EXPECT_EQ(Score.score, 0);
  EXPECT_EQ(Player.lives, 3.0f);
  EXPECT_EQ(Play.stage, 3);
  EXPECT_EQ(Play.section, 1);
  EXPECT_EQ(CurrentMusic.id, 3);
  EXPECT_EQ(Play.playEnd, 0);
}

TEST_F(OverlaysTest, GameOverReturnShowsTheRankingAndEndsTheGame) {
  InvincibleShip = true;  // an invincible run is never ranked
  Script("0 -\n2 DOWN\n3 -\n4 Z\n5 -\n8 X\n");
  RunGameOverOverlay();
  EXPECT_EQ(RankingScore(Difficulty::Normal, 1), 0);
  EXPECT_EQ(Scene, 2);
  EXPECT_EQ(Play.playEnd, 1);
  // The ranking screen ran inside the overlay's frame 4 and showed frames 4 to 8, until X;
  // then the overlay showed its frame.
  EXPECT_EQ(KitPresentedFrameCount(), 10);
}

TEST_F(OverlaysTest, TheRankLineShowsOnlyAScoreThatEnteredTheTable) {
  int32_t previous[kImageCount];
  std::copy(Images, Images + kImageCount, previous);
  for (int glyph = 201; glyph <= 239; ++glyph) Images[glyph] = MakeOffscreen(16, 32);
  const auto letter = [](char c) { return Images[201 + (c - 'A')]; };
  const auto digit = [](int d) { return Images[230 + d]; };
  const std::vector<std::pair<int, int>> rankInNo = {{140, letter('R')}, {153, letter('A')}, {166, letter('N')},
                                                     {179, letter('K')}, {205, letter('I')}, {218, letter('N')},
                                                     {244, letter('N')}, {257, letter('O')}};
  const struct {
    int higherScores;  // places already holding more than the game's 5000
    std::vector<std::pair<int, int>> rankDigits;
  } cases[] = {
      {0, {{285, digit(1)}}},
      {4, {{285, digit(5)}}},
      {9, {{285, digit(1)}, {298, digit(0)}}},
      {10, {}},
  };
  for (const auto& c : cases) {
    Ranking = RankingTable{};
    for (int place = 0; place < c.higherScores; ++place) Ranking.scores[Difficulty::Normal - 1][place] = 9000;
    Score.score = 5000;
    Script("0 -\n2 Z\n");
    KitStartRecording();
    RunGameOverOverlay();
    KitStopRecording();
    StopRunHarness();
    // Every image drawn on the rank line's row, glyphs sitting 4 pixels above it.
    std::vector<std::pair<int, int>> drawn;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawImage" && call.args[1] == 236) {
        drawn.emplace_back(static_cast<int>(call.args[0]), static_cast<int>(call.args[2]));
      }
      if (call.operation == "PresentFrame") break;
    }
    std::vector<std::pair<int, int>> expected;
    if (!c.rankDigits.empty()) {
      expected = rankInNo;
      expected.insert(expected.end(), c.rankDigits.begin(), c.rankDigits.end());
    }
    EXPECT_EQ(drawn, expected) << c.higherScores << " higher scores";
  }
  std::copy(previous, previous + kImageCount, Images);
}

TEST_F(OverlaysTest, StageClearGoesOnByTheStageThatWasCleared) {
  const struct {
    int cleared;
    int stageAfter;
    int musicAfter;
    int sceneAfter;
    int playEnd;
    int32_t ranked;
  } cases[] = {
      {3, 4, 4, 0, 0, 0},
      {5, 6, 0, 0, 0, 0},  // stage 6 begins silent, and is not the ending
      {6, 6, 0, 5, 1, 5000},
  };
  for (const auto& c : cases) {
    SetUp();
    Play.section = 7;
    Play.scroll = 1234.0f;
    Player.x = 100;
    Score.slashCount = 9;
    RunStageClearAfter(c.cleared);
    EXPECT_EQ(Play.stage, c.stageAfter) << c.cleared;
    EXPECT_EQ(CurrentMusic.id, c.musicAfter) << c.cleared;
    EXPECT_EQ(Scene, c.sceneAfter);
    EXPECT_EQ(Play.playEnd, c.playEnd);
    EXPECT_EQ(RankingScore(Difficulty::Normal, 1), c.ranked);
    EXPECT_EQ(Play.stageClearCounter, 0);
    EXPECT_EQ(Play.section, 1);
    EXPECT_EQ(Play.scroll, 0.0f);
    EXPECT_EQ(Player.x, 224.0f);
    EXPECT_EQ(Player.lives, 2.0f);  // lives, score and slashes stay
    EXPECT_EQ(Score.score, 5000);
    EXPECT_EQ(Score.slashCount, 9);
    TearDown();
  }
  SetUp();
}

// The frame in which the stage-clear screen returns goes on with the stage script, whether
// the next stage follows or the ending: the frame shown after the screen is one script step
// into the new start.
TEST_F(OverlaysTest, TheClearFrameRunsTheStageScriptAfterTheLastStageToo) {
  FillStageTimingTables();
  for (const int cleared : {3, 5, 6}) {
    SCOPED_TRACE(cleared);
    SetUp();
    Scene = 0;
    Play.stage = cleared;
    Play.paused = 0;
    Play.frozen = 0;
    Play.stageClearCounter = 60;
    Play.sectionFrame = 500;
    Script("0 -\n3 Z\n");
    RunOverlaysAndStageScript();
    StopRunHarness();
    EXPECT_EQ(Play.sectionFrame, 1);
    EXPECT_EQ(Play.playEnd, cleared == 6 ? 1 : 0);
    TearDown();
  }
  SetUp();
}

// Practice and played-back games score for nothing: neither the game over nor the ending
// puts them into the ranking, and a practice game ends at its stage's clear.
TEST_F(OverlaysTest, PracticeAndPlayedBackGamesAreNeverRanked) {
  UnrankedGame = true;
  Script("0 -\n3 Z\n");
  RunGameOverOverlay();
  StopRunHarness();
  EXPECT_EQ(RankingScore(Difficulty::Normal, 1), 0);
  EXPECT_EQ(ReadFile("save_data99.dat"), std::string(1254, '\0'));

  for (const int cleared : {3, 6}) {
    SCOPED_TRACE(cleared);
    SetUp();
    PracticeGame = true;
    UnrankedGame = true;
    RunStageClearAfter(cleared);
    EXPECT_EQ(Scene, 2);  // the title, not the next stage or the ending
    EXPECT_EQ(Play.playEnd, 1);
    EXPECT_EQ(Play.stage, cleared);
    EXPECT_EQ(RankingScore(Difficulty::Normal, 1), 0);
    TearDown();
  }
  SetUp();
}

// Only a game from START counts the stages it reaches, and the count only grows.
TEST_F(OverlaysTest, StagesReachedInAGameFromStartAreKept) {
  const struct {
    bool fromStart;
    int cleared;
    int32_t reachedBefore;
    int32_t reachedAfter;
  } cases[] = {{true, 3, 2, 4}, {true, 3, 5, 5}, {false, 3, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleared);
    SetUp();
    std::filesystem::remove(kPlayerOptionsFileName);
    Options.reachedStage = c.reachedBefore;
    GameFromStart = c.fromStart;
    RunStageClearAfter(c.cleared);
    EXPECT_EQ(Options.reachedStage, c.reachedAfter);
    const bool saved = c.reachedAfter > c.reachedBefore;
    EXPECT_EQ(std::filesystem::exists(kPlayerOptionsFileName), saved);
    if (saved) {
      Options.reachedStage = 1;
      LoadPlayerOptions();
      EXPECT_EQ(Options.reachedStage, c.reachedAfter);
    }
    TearDown();
  }
  Options.reachedStage = 1;
  SetUp();
}

TEST_F(OverlaysTest, EscapeLeavesAnOverlayAndTheProgram) {
  Script("0 -\n4 ESC\n");
  RunGameOverOverlay();
  EXPECT_EQ(Scene, 99);
  EXPECT_EQ(QuitRequested, 1);
}

}  // namespace

/*
 * Shows the ten best scores of one difficulty at a time and redraws them each frame into the
 * offscreen image before presenting it. Left and Right step through difficulties 1 to 4 and wrap
 * at both ends. A new press of either weapon key writes the ranking file and leaves once that
 * frame is shown.
 */
#include "frontend/ranking_screen.h"

#include "frontend/bitmap_text.h"
#include "frontend/overlay_frame.h"
#include "gameplay/hud.h"
#include "platform/kit.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

// Digit d of a score is drawn as sprite kFirstDigit + d.
constexpr int kFirstDigit = 10;
constexpr const char* kPlaceNames[kRankingPlaces] = {"1ST", "2ND", "3RD", "4TH", "5TH",
                                                     "6TH", "7TH", "8TH", "9TH", "10TH"};

// A difficulty without a table starts the screen at NORMAL.
int StartingDifficulty() {
  return HasRankingTable(Settings.difficulty) ? Settings.difficulty : Difficulty::Normal;
}

void DrawDifficultyTitle(int difficulty) {
  static constexpr const char* kNames[] = {"EASY", "NORMAL", "HARD", "ARCADE"};
  static constexpr int kX[] = {290, 275, 290, 275};
  // Difficulty runs 1 to 4, so it indexes both tables at difficulty - 1.
  DrawBitmapText(kX[difficulty - 1], 30, kNames[difficulty - 1]);
}

void DrawScore(int32_t score, int y) {
  const int32_t shown = ScoreForDisplay(score);
  // Nine digits, most significant first, each 12 pixels right of the last, with leading zeros: a
  // shown score of 1234 draws as 000001234.
  int32_t place = 100000000;
  for (int k = 0; k < 9; ++k, place /= 10) {
    DrawSprite(kFirstDigit + shown / place % 10, static_cast<float>(300 + 12 * k), static_cast<float>(y));
  }
}

void DrawRankingFrame(int difficulty) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  FillScreenBlack();
  DrawDifficultyTitle(difficulty);
  DrawBitmapText(240, 60, "SCORE RANKING");
  for (int place = 1; place <= kRankingPlaces; ++place) {
    DrawBitmapText(220, 120 + 30 * (place - 1), kPlaceNames[place - 1]);
    // Each score sits 5 pixels above its place label's row.
    DrawScore(RankingScore(difficulty, place), 115 + 30 * (place - 1));
  }
}

}  // namespace

void ShowRanking() {
  int difficulty = StartingDifficulty();
  for (;;) {
    MarkFrameLoop("ranking");
    if (!FrameLoopMayContinue()) return;
    DrawRankingFrame(difficulty);
    PollInput(ReadFor::Menu);
    bool done = false;
    const bool confirm = TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon);
    const bool back = TakeNewPress(Input.held.mainWeapon, Input.latch.mainWeapon);
    if (confirm || back) {
      SaveRanking();
      done = true;
    }
    // Left from EASY (1) wraps to ARCADE (4), and Right from 4 wraps to 1.
    if (TakeNewPress(Input.held.left, Input.latch.left)) difficulty = difficulty == 1 ? 4 : difficulty - 1;
    if (TakeNewPress(Input.held.right, Input.latch.right)) difficulty = difficulty == 4 ? 1 : difficulty + 1;
    if (Input.held.quit == 1) RequestQuit();
    PresentOffscreen();
    PumpMessages();
    // The frame is presented before the return, so the last drawn frame stays on screen.
    if (done) return;
  }
}

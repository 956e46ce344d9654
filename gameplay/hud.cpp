/*
 * Draws the panel beside the play field and the gauges laid over the field's foot, all as sprites
 * at fixed screen positions. DrawHud shows the difficulty name, a nine-digit high score, the
 * score, life icons and the slash count. The high score is the larger of the current score and the
 * stored best for this difficulty. DrawHud also calls AwardExtends on every draw, and
 * ScoreForDisplay clamps what the digits show.
 */
#include "gameplay/hud.h"

#include <algorithm>

#include "enemies/enemies.h"
#include "frontend/bitmap_text.h"
#include "gameplay/player.h"
#include "gameplay/score.h"
#include "platform/kit.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "services/images.h"

namespace {

constexpr int kFrameImage = 2;
constexpr int kGaugeFrame = 3, kGaugeFull = 4, kGaugeLow = 5;
constexpr int kChargeFrame = 7, kChargeFill = 8;
constexpr int kFirstDigit = 10;
constexpr int kHighScoreLabel = 21, kScoreLabel = 22, kSlashLabel = 23, kLivesLabel = 24;
constexpr int kLifeIcon = 25;
constexpr int kDigitPitch = 12;
constexpr int32_t kLargestDisplayed = 999999999;

void DrawDigit(int digit, int x, int y) { DrawSprite(kFirstDigit + digit, static_cast<float>(x), static_cast<float>(y)); }

// From the hundred-millions digit down, with leading zeros.
void DrawNineDigits(int32_t value, int y) {
  // For example, 1234 shows as 000001234, with the nine digits at x 522 to 618.
  const int32_t shown = ScoreForDisplay(value);
  int32_t place = 100000000;
  for (int k = 0; k < 9; ++k, place /= 10) DrawDigit(shown / place % 10, 522 + kDigitPitch * k, y);
}

void DrawSlashCount() {
  char digits[16];
  int count = 0;
  int32_t rest = std::max(Score.slashCount, 0);
  do {
    digits[count++] = static_cast<char>(rest % 10);
    rest /= 10;
  } while (rest > 0);
  // Right-aligned to end at x 580: a count of 123 puts its digits at 544, 556 and 568, and
  // negative counts show as 0.
  for (int k = 0; k < count; ++k) DrawDigit(digits[count - 1 - k], 580 - kDigitPitch * count + kDigitPitch * k, 170);
}

void DrawDifficultyName() {
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      DrawBitmapText(505, 20, "EASY");
      break;
    case Difficulty::Normal:
      DrawBitmapText(490, 20, "NORMAL");
      break;
    case Difficulty::Hard:
      DrawBitmapText(505, 20, "HARD");
      break;
    case Difficulty::Arcade:
      DrawBitmapText(490, 20, "ARCADE");
      break;
    default:
      break;
  }
}

void DrawLabels() {
  DrawSprite(kHighScoreLabel, 420, 50);
  DrawSprite(kScoreLabel, 420, 80);
  DrawSprite(kLivesLabel, 420, 140);
  DrawSprite(kSlashLabel, 420, 170);
}

void DrawLives() {
  // Lives are a float, and an icon is drawn for each whole i below it: 2.5 shows three, while 0 or
  // -1 show none.
  for (int i = 0; static_cast<float>(i) < Player.lives; ++i) DrawSprite(kLifeIcon, 500.0f + kDigitPitch * i, 140);
}

void DrawStretched(int image, int x1, int y1, int x2, int y2) { DrawImageStretched(x1, y1, x2, y2, Images[image], 1); }

}  // namespace

int32_t ScoreForDisplay(int64_t score) {
  return static_cast<int32_t>(std::clamp<int64_t>(score, 0, kLargestDisplayed));
}

void DrawGauges() {
  if (Player.y >= 420.0f) {
    SetBlend(1, 96);
  } else {
    SetBlend(0, 255);
  }
  DrawSprite(kGaugeFrame, 20, 427);
  const int fill = Player.barrierGauge >= 50 ? kGaugeFull : kGaugeLow;
  // The fill is barrierGauge pixels wide from x 34, so a full 200 ends at 234; below 50 it uses
  // the low image.
  DrawStretched(fill, 34, 427, static_cast<int>(Player.barrierGauge + 34.0), 459);
  if (Player.subWeapon == SubWeaponType::TypeA) {
    DrawSprite(kChargeFrame, 20, 441);
    // A charge c fills 3c + c/3 pixels, so a charge of 30 reaches x 134.
    DrawStretched(kChargeFill, 34, 441, 3 * Player.charge + Player.charge / 3 + 34, 473);
  }
  SetBlend(0, 255);
  DrawBossGauge();
}

void DrawHud() {
  DrawSprite(kFrameImage, 0, 0);
  DrawDifficultyName();
  DrawLabels();
  DrawNineDigits(std::max(Score.score, BestScore(Settings.difficulty)), 50);
  DrawNineDigits(Score.score, 80);
  AwardExtends();
  DrawSlashCount();
  DrawLives();
}

// Drawing the enemies in their draw modes, and the boss's hit-point bar.
#include "enemies/boss_frame.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_types.h"
#include "enemies/sprite_animation.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "platform/kit.h"
#include "services/images.h"

namespace {

constexpr int32_t kRingImage = 2011;
constexpr int32_t kRingFramesPerTurn = 60;
// 6 degrees for each of 60 frames makes one full turn. The angle runs from 0 to 354.
constexpr int32_t kRingDegreesPerFrame = 6;
constexpr int32_t kPodImage = 2116;
// The pod cut 2116 is 64 by 64, so subtracting 32 from its centre gives the top-left corner.
constexpr float kPodHalfSize = 32.0f;

constexpr int32_t kBossGaugeFrameImage = 6;
// Images 4 and 5 are the two 32 by 32 cells cut from the system sheet at y 32.
constexpr int32_t kBossGaugeBarImageBase = 3;  // + bossPhase: 4 first gauge, 5 second
constexpr float kBossGaugeFrameX = 64.0f;
constexpr float kBossGaugeBarX = 74.0f;
constexpr float kBossGaugeTop = 21.0f;
constexpr int32_t kBossGaugeBarHeight = 32;
constexpr double kBossGaugeFullLength = 300.0;

// Image number 0 is "no sprite" (the markers); out-of-table numbers show nothing either.
void DrawCentredSprite(int32_t image, float left, float top, int32_t angle) {
  // Images 0 and below, and kImageCount and above, are skipped.
  if (image <= 0 || image >= kImageCount) return;
  DrawSpriteRotated(image, left, top, angle, 1.0);
}

int32_t RingAngle(Enemy& e) {
  // The ring reuses animCounter as its turn counter. The angle is read before the counter moves
  // on.
  const int32_t angle = kRingDegreesPerFrame * e.animCounter;
  if (Play.frozen == 0) {
    e.animCounter += 1;
    if (e.animCounter >= kRingFramesPerTurn) e.animCounter = 0;
  }
  return angle;
}

void DrawEnemy(Enemy& e) {
  const float left = e.x - e.halfWidth;
  const float top = e.y - e.halfHeight;
  switch (e.drawMode) {
    case EnemyDrawMode::Plain:
      DrawCentredSprite(e.image, left, top, 0);
      break;
    case EnemyDrawMode::Animated:
      DrawCentredSprite(e.image + TakeAnimationCell(e.animCounter, e.animCells, e.animFrames), left, top, 0);
      break;
    case EnemyDrawMode::WithRing:
      DrawCentredSprite(kRingImage, left, top, RingAngle(e));
      DrawCentredSprite(e.image, left, top, 0);
      break;
    case EnemyDrawMode::WithPods:
      DrawCentredSprite(e.image, left, top, 0);
      // The pods are centred 64 pixels left and right of the core, at the core's height.
      DrawCentredSprite(kPodImage, e.x - kBoss102PodOffsetX - kPodHalfSize, e.y - kPodHalfSize, 0);
      DrawCentredSprite(kPodImage, e.x + kBoss102PodOffsetX - kPodHalfSize, e.y - kPodHalfSize, 0);
      break;
    default:
      break;
  }
}

// 300 pixels at the full hit points of the current gauge; a gauge of no hit points at all
// shows an empty bar rather than dividing by zero.
int BossGaugeLength(const Enemy& boss) {
  if (boss.maxHp <= 0) return 0;
  // With maxHp 1000 and hp 250, the bar is 300 / 1000 * 250 = 75 pixels. StartSecondGauge halves
  // maxHp and refills hp, so the second gauge starts full again.
  return static_cast<int>(kBossGaugeFullLength / boss.maxHp * boss.hp);
}

}  // namespace

void DrawEnemies(int layer) {
  for (int i = 0; i <= Pools.enemyTop; ++i) {
    Enemy& e = Enemies[i];
    if (e.active == 1 && e.layer == layer) DrawEnemy(e);
  }
}

void DrawBossGauge() {
  // Nothing is drawn without an active boss, or when the recorded slot is not live.
  if (Play.bossActive != 1 || !SlotIsLive(kPoolEnemies, Play.bossIndex)) return;
  const Enemy& boss = Enemies[Play.bossIndex];
  // Only phases 1 and 2 have a bar image: 3 + phase.
  if (boss.bossPhase != 1 && boss.bossPhase != 2) return;
  SetBlend(0, 255);
  DrawSprite(kBossGaugeFrameImage, kBossGaugeFrameX, kBossGaugeTop);
  DrawSpriteStretched(kBossGaugeBarImageBase + boss.bossPhase, kBossGaugeBarX, kBossGaugeTop,
                      BossGaugeLength(boss), kBossGaugeBarHeight);
}

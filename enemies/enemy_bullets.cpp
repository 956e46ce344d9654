// The enemy bullet pool: aiming, the kind table, movement, removal and drawing.
#include "enemies/enemy_bullets.h"

#include <cmath>

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/sprite_animation.h"
#include "facts/effect_types.h"
#include "gameplay/angles.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "services/images.h"
#include "services/scene.h"

namespace {

namespace BulletDraw {
// Only Plain, Rotated and Animated have a case in DrawBullet, so a None bullet (the screen strike)
// is never drawn.
enum : int32_t { None = 0, Plain = 1, Rotated = 2, Animated = 3 };
}
namespace BulletMove {
// MoveEnemyBullets moves AlongHeading bullets and ages ScreenStrike ones. A bullet with any other
// moveKind stays where it is and is never culled or expired.
enum : int32_t { AlongHeading = 1, ScreenStrike = 11 };
}

// A row is read as kBulletKinds[kind - 1], so kind 1 is image 1101 and kind 10 is image 1111.
struct BulletKindRow {
  int32_t image;
  int32_t drawMode;
  // MakeMovingBullet gives a row with cells 2 frames per cell, so kind 10's four cells repeat
  // every 8 frames.
  int32_t animCells;  // Animated only
};

// Kinds 1 to 10; kind 11, the screen-wide strike, has a shape of its own.
constexpr BulletKindRow kBulletKinds[] = {
    {1101, BulletDraw::Plain, 0},   {1102, BulletDraw::Plain, 0},   {1103, BulletDraw::Plain, 0},
    {1104, BulletDraw::Rotated, 0}, {1105, BulletDraw::Rotated, 0}, {1106, BulletDraw::Rotated, 0},
    {1107, BulletDraw::Plain, 0},   {1108, BulletDraw::Plain, 0},   {1109, BulletDraw::Plain, 0},
    {1111, BulletDraw::Animated, 4},
};

constexpr int32_t kBulletSize = 32;
// The hit box reaches 3 pixels either side of the centre, a 6 by 6 square inside the 32 by 32
// sprite.
constexpr float kBulletHitHalfSize = 3.0f;
constexpr float kBulletMargin = 32.0f;
constexpr int32_t kAnimatedBulletFramesPerCell = 2;
// The timer starts at 0 and each AgeScreenStrike adds 1, so the strike is freed on the second
// MoveEnemyBullets call after it was created.
constexpr int32_t kStrikeLifetime = 2;

// Degrees (not yet truncated) from (x, y) towards (toX, toY): atan2 in single precision,
// turned into degrees with the game's pi.
double DegreesTowardsUntruncated(float x, float y, float toX, float toY) {
  // AngleTo takes the y difference first. A target straight below gives a heading of about 90,
  // which MoveAlongHeading turns into movement down the screen.
  return static_cast<double>(AngleTo(toY - y, toX - x)) * 180.0 / kGamePi;
}

// A uniform whole number in [-spread, spread]; drawn even for a spread of 0, because every
// shot of the game takes its number from the generator.
int32_t DrawSpread(int32_t spread) { return RandUpTo(2 * spread) - spread; }

// The strike keeps the zero margins, heading and speed left by the reset in CreateBullet. Its hit
// box reaches 640 by 480 either side of its centre.
void MakeScreenStrike(EnemyBullet& b) {
  b.moveKind = BulletMove::ScreenStrike;
  b.width = 640;
  b.height = 480;
  b.hitHalfWidth = 640.0f;
  b.hitHalfHeight = 480.0f;
  b.drawMode = BulletDraw::None;
}

// kind must be 1 to 10. FireEnemyBullet's range check and CreateBullet's handling of kind 11 keep
// kind - 1 inside the table.
void MakeMovingBullet(EnemyBullet& b, int32_t kind, int32_t heading, float speed) {
  const BulletKindRow& row = kBulletKinds[kind - 1];
  b.moveKind = BulletMove::AlongHeading;
  b.image = row.image;
  b.angle = heading;
  // Only rotated kinds turn when drawn: a heading of 90 draws at 180.
  b.drawAngle = row.drawMode == BulletDraw::Rotated ? heading + 90 : 0;
  b.speed = speed;
  b.width = kBulletSize;
  b.height = kBulletSize;
  b.hitHalfWidth = kBulletHitHalfSize;
  b.hitHalfHeight = kBulletHitHalfSize;
  b.marginX = kBulletMargin;
  b.marginY = kBulletMargin;
  b.drawMode = row.drawMode;
  b.animCells = row.animCells;
  b.animFrames = row.animCells > 0 ? kAnimatedBulletFramesPerCell : 0;
}

void CreateBullet(int32_t kind, int32_t heading, float speed, float x, float y) {
  const int slot = FindFreeSlot(kPoolEnemyBullets);
  if (slot < 0) return;
  EnemyBullet& b = EnemyBullets[slot];
  // The reset clears the timer and animCounter left by the slot's last bullet. Strike expiry and
  // the animation both count from these zeros.
  b = EnemyBullet{};
  if (kind == kScreenStrikeKind) {
    MakeScreenStrike(b);
  } else {
    MakeMovingBullet(b, kind, heading, speed);
  }
  b.x = x;
  b.y = y;
  // The halves come from the size the shape chose: 16 for a 32 pixel bullet, 320 and 240 for the
  // strike.
  b.halfWidth = b.width / 2;
  b.halfHeight = b.height / 2;
  b.active = 1;
  CountCreatedObject(kPoolEnemyBullets);
}

// Unlike MoveEnemyByAngle, no dir sign mirrors the x step. The bullet is culled after it moves.
void MoveAlongHeading(int i) {
  EnemyBullet& b = EnemyBullets[i];
  const double heading = Radians(b.angle);
  b.x = static_cast<float>(b.x + std::cos(heading) * b.speed);
  b.y = static_cast<float>(b.y + std::sin(heading) * b.speed);
  CullEnemyBullet(i);
}

void AgeScreenStrike(int i) {
  EnemyBullet& b = EnemyBullets[i];
  b.timer += 1;
  if (b.timer >= kStrikeLifetime) RemovePoolObject(kPoolEnemyBullets, i);
}

void DrawBullet(EnemyBullet& b) {
  const float left = b.x - b.halfWidth;
  const float top = b.y - b.halfHeight;
  switch (b.drawMode) {
    case BulletDraw::Plain:
      DrawSpriteRotated(b.image, left, top, 0, 1.0);
      break;
    case BulletDraw::Rotated:
      DrawSpriteRotated(b.image, left, top, b.drawAngle, 1.0);
      break;
    case BulletDraw::Animated:
      // The cell is added to the base image, so kind 10 shows images 1111 to 1114 in turn.
      DrawSpriteRotated(b.image + TakeAnimationCell(b.animCounter, b.animCells, b.animFrames), left, top, 0, 1.0);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t DegreesTowards(float x, float y, float toX, float toY) {
  // The cast truncates toward zero: -45.7 becomes -45.
  return static_cast<int32_t>(DegreesTowardsUntruncated(x, y, toX, toY));
}

void FireEnemyBullet(int32_t aimMode, int32_t spread, int32_t kind, int32_t angle, float speed,
                     float x, float y) {
  int32_t heading = 0;
  if (aimMode == AimMode::AtPlayer) {
    const int32_t r = DrawSpread(spread);
    // The spread and angle are added before the truncation, so the fraction of the aimed direction
    // still counts.
    heading = static_cast<int32_t>(DegreesTowardsUntruncated(x, y, Player.x, Player.y) + r + angle);
  } else if (aimMode == AimMode::AtTarget) {
    if (spread < 0 || spread >= kEnemyCapacity) return;
    const Enemy& owner = Enemies[spread];
    heading = static_cast<int32_t>(DegreesTowardsUntruncated(x, y, owner.targetX, owner.targetY) + angle);
  } else {
    heading = angle + DrawSpread(spread);
  }
  // The kind is checked only after the heading, so a rejected kind still takes its random draw.
  if (kind < kFirstBulletKind || kind > kLastBulletKind) return;
  CreateBullet(kind, heading, speed, x, y);
}

void MoveEnemyBullets() {
  for (int i = 0; i <= Pools.bulletTop; ++i) {
    const EnemyBullet& b = EnemyBullets[i];
    if (b.active != 1) continue;
    if (b.moveKind == BulletMove::AlongHeading) {
      MoveAlongHeading(i);
    } else if (b.moveKind == BulletMove::ScreenStrike) {
      AgeScreenStrike(i);
    }
  }
}

int CullEnemyBullet(int i) { return CullOffscreen(kPoolEnemyBullets, i); }

// Slots are cleared directly rather than through RemovePoolObject. The counters are then reset for
// the whole pool at once.
void CancelEnemyBullets() {
  for (int i = 0; i <= Pools.bulletTop; ++i) {
    EnemyBullet& b = EnemyBullets[i];
    if (b.active != 1) continue;
    SpawnEffect(kSparkEffect, b.x, b.y);
    b.active = 0;
  }
  Pools.bulletCount = 0;
  Pools.bulletTop = 0;
}

// Bullets are drawn in slot order, so a later slot is drawn on top of an earlier one.
void DrawEnemyBullets() {
  for (int i = 0; i <= Pools.bulletTop; ++i) {
    EnemyBullet& b = EnemyBullets[i];
    if (b.active == 1) DrawBullet(b);
  }
}

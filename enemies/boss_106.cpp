// The final boss (type 106): a fortress with four corner turrets and a central muzzle. Two
// long states share the turrets' bursts, taken in turn, and differ in what the muzzle
// fires: ragged rings, then an aimed stream; on its second gauge it fills the field with
// rings.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kRingsState = kBossFirstAttackState,
  kStreamState,
};

constexpr float kTurretOffsetX = 105.0f, kUpperTurretOffsetY = -113.0f, kLowerTurretOffsetY = 43.0f;
constexpr float kMuzzleOffsetY = -48.0f;
constexpr int32_t kTurretCycle = 240;
constexpr int32_t kTurretWindowLength = 29;
constexpr int32_t kFinalRewindFrom = 720, kFinalRewindTo = 180;

struct Turret {
  float offsetX, offsetY;
  int32_t windowStart;  // its window of t mod 240 is windowStart to windowStart + 28
};

// T1 top left, T2 top right, T3 bottom right, T4 bottom left; they take turns every 60 frames.
constexpr Turret kTurrets[] = {
    {-kTurretOffsetX, kUpperTurretOffsetY, 1},
    {kTurretOffsetX, kUpperTurretOffsetY, 61},
    {kTurretOffsetX, kLowerTurretOffsetY, 121},
    {-kTurretOffsetX, kLowerTurretOffsetY, 181},
};

float MuzzleY(int i) { return Enemies[i].y + kMuzzleOffsetY; }

void FlashTurret(int i, const Turret& turret) {
  SpawnEffect(kConvergingSquareEffect, Enemies[i].x + turret.offsetX, Enemies[i].y + turret.offsetY);
}

// The opening flashes go T1, T2, T4, T3: across the top, then across the bottom from the left.
void FlashTurrets(int i) {
  for (int k : {0, 1, 3, 2}) FlashTurret(i, kTurrets[k]);
}

// The target is taken on the window's first frame only, so a ship that moves after it
// dodges that turret's whole burst.
void TurretBursts(int i, int32_t t) {
  if (t <= 60) return;
  const int32_t u = t % kTurretCycle;
  const float speed = static_cast<float>(ForDifficulty({4, 5, 6, 7}));
  for (const Turret& turret : kTurrets) {
    if (u < turret.windowStart || u > turret.windowStart + kTurretWindowLength - 1) continue;
    if (u == turret.windowStart) SetEnemyTarget(i, Player.x, Player.y);
    if (t % 4 == 1 && speed > 0.0f) {
      FireAtTargetFrom(i, Enemies[i].x + turret.offsetX, Enemies[i].y + turret.offsetY, 9, 0, speed);
    }
  }
}

// Every bullet deviates on its own, so the rings come out ragged.
void RaggedRing(int i, int32_t kind, int32_t step, float speed) {
  for (int32_t angle = 0; angle < 360; angle += step) {
    FireEnemyBullet(AimMode::Fixed, 10, kind, angle, speed, Enemies[i].x, MuzzleY(i));
  }
}

void MuzzleRings(int i, int32_t t) {
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      if (t % 60 == 0) RaggedRing(i, 10, 12, 3.0f);
      break;
    case Difficulty::Normal:
      if (t % 60 == 0) RaggedRing(i, 10, 6, 3.0f);
      break;
    case Difficulty::Hard:
      if (t % 40 == 0) RaggedRing(i, 10, 6, 3.0f);
      break;
    case Difficulty::Arcade:
      if (t % 30 == 0) RaggedRing(i, 10, 6, 3.0f);
      break;
    default:
      break;
  }
}

void RingsState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) FlashTurrets(i);
  TurretBursts(i, t);
  if (t > 60) MuzzleRings(i, t);
  if (t == 720) SetEnemyState(i, kStreamState);
}

void MuzzleStream(int i, int32_t t) {
  const int32_t interval = ForDifficulty({8, 4, 4, 4});
  const int32_t spread = ForDifficulty({10, 10, 15, 30});
  if (!EveryFrames(t, interval, 0)) return;
  FireEnemyBullet(AimMode::AtPlayer, spread, 10, 0, 4.0f, Enemies[i].x, MuzzleY(i));
}

void StreamState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) FlashTurrets(i);
  TurretBursts(i, t);
  if (t > 60) MuzzleStream(i, t);
  if (t == 720) SetEnemyState(i, kRingsState);
}

void AimedShards(int i, int32_t t) {
  const int32_t interval = ForDifficulty({0, 30, 20, 1});
  const int32_t spread = ForDifficulty({0, 45, 45, 360});
  if (EveryFrames(t, interval, 0)) {
    FireEnemyBullet(AimMode::AtPlayer, spread, 8, 0, 3.0f, Enemies[i].x, MuzzleY(i));
  }
}

void FinalRings(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (t == 1) SpawnEffect(kConvergingSquareEffect, e.x, MuzzleY(i));
  if (t > 60) {
    const float slowRingSpeed = static_cast<float>(ForDifficulty({1, 2, 2, 2}));
    if (t % 30 == 0 && slowRingSpeed > 0.0f) RaggedRing(i, 10, 2, slowRingSpeed);
    if (t % 180 == 0) RaggedRing(i, 9, 2, 7.0f);
    AimedShards(i, t);
  }
  if (t == kFinalRewindFrom) e.timer = kFinalRewindTo;
}

}  // namespace

void StepBoss106Attacks(int i) {
  switch (Enemies[i].state) {
    case kRingsState:
      RingsState(i);
      break;
    case kStreamState:
      StreamState(i);
      break;
    case kBossFinalAttackState:
      FinalRings(i);
      break;
    default:
      break;
  }
}

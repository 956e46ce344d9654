// The stage 1 boss, the pirates' flagship (type 101): twin fans from its two guns at a
// point it remembers, aimed fans with great rings, a rise with a rain of shells, and on its
// second gauge an endless random spray.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"
#include "services/scene.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kTwinFansState = kBossFirstAttackState,
  kFansAndRingsState,
  kRiseAndRainState,
};

constexpr float kGunOffsetX = 38.0f, kGunOffsetY = 9.0f;

float LeftGunX(int i) { return Enemies[i].x - kGunOffsetX; }
float RightGunX(int i) { return Enemies[i].x + kGunOffsetX; }
float GunY(int i) { return Enemies[i].y + kGunOffsetY; }

// The player can sidestep a whole burst: the target is taken once every 60 frames.
void TwinFanVolley(int i) {
  const bool arcade = Settings.difficulty == Difficulty::Arcade;
  const float speed = static_cast<float>(ForDifficulty({5, 7, 8, 9}));
  if (speed <= 0.0f) return;
  const int32_t widest = arcade ? 70 : 50;
  for (float gunX : {LeftGunX(i), RightGunX(i)}) {
    for (int32_t angle = -widest; angle <= widest; angle += 20) FireAtTargetFrom(i, gunX, GunY(i), 4, angle, speed);
  }
}

void TwinFans(int i) {
  const int32_t t = Enemies[i].timer;
  if (t % 60 == 1) SetEnemyTarget(i, Player.x, Player.y);
  if (t % 60 <= 30 && t % 4 == 2) TwinFanVolley(i);
  if (t == 240) SetEnemyState(i, kFansAndRingsState);
}

void AimedFan(int i, int32_t t) {
  if (Settings.difficulty == Difficulty::Easy) {
    if (t % 30 == 15) FireAimed(i, 1, 0, 3.0f);
    return;
  }
  const int32_t interval = ForDifficulty({0, 30, 20, 5});
  const int32_t phase = Settings.difficulty == Difficulty::Normal ? 15 : 1;
  const float speed = static_cast<float>(ForDifficulty({0, 3, 4, 5}));
  if (EveryFrames(t, interval, phase)) FireAimedFan(i, 1, {-60, -40, -20, 0, 20, 40, 60}, speed);
}

void GreatRings(int i, int32_t t) {
  const int32_t interval = ForDifficulty({300, 300, 240, 180});
  const float speed = static_cast<float>(ForDifficulty({3, 3, 3, 4}));
  if (!EveryFrames(t, interval, 30)) return;
  const Enemy& e = Enemies[i];
  for (float ringX : {e.x + 40.0f, e.x - 40.0f}) {
    for (int32_t angle = 0; angle < 360; ++angle) FireAimedFrom(ringX, e.y, 1, angle, speed);
  }
}

void FansAndRings(int i) {
  const int32_t t = Enemies[i].timer;
  AimedFan(i, t);
  GreatRings(i, t);
  if (t == 600) SetEnemyState(i, kRiseAndRainState);
}

void Rain(int i, int32_t t) {
  const float speed = Settings.difficulty == Difficulty::Easy ? 6.0f : 9.0f;
  if (t % 4 == 2) {
    for (float gunX : {LeftGunX(i), RightGunX(i)}) {
      for (int32_t angle : {30, 60, 90, 120, 150}) FireFixedFrom(gunX, GunY(i), 3, angle, speed);
    }
  }
  const int32_t aimedInterval = ForDifficulty({0, 0, 20, 10});
  const float aimedSpeed = static_cast<float>(ForDifficulty({0, 0, 6, 8}));
  if (EveryFrames(t, aimedInterval, 1)) {
    FireAimedFrom(LeftGunX(i), GunY(i), 6, 0, aimedSpeed);
    FireAimedFrom(RightGunX(i), GunY(i), 6, 0, aimedSpeed);
  }
}

void RiseAndRain(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (t < 31) {
    e.angle = 270;
    e.speed = 2.0f;
    MoveEnemyByAngle(i);
  }
  if (t > 30 && t < 151) Rain(i, t);
  if (t > 150) {
    e.angle = 90;
    e.speed = 2.0f;
    MoveEnemyByAngle(i);
  }
  if (t == 180) SetEnemyState(i, kTwinFansState);
}

// Each bullet draws its own heading; the spray never ends, it only rewinds its clock.
void FinalSpray(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (t == 1) {
    SpawnEffect(kConvergingSquareEffect, LeftGunX(i), GunY(i));
    SpawnEffect(kConvergingSquareEffect, RightGunX(i), GunY(i));
  }
  if (t > 60 && t % 2 == 0) {
    const int perGun = Settings.difficulty == Difficulty::Arcade ? 4 : 2;
    const float speed = static_cast<float>(ForDifficulty({5, 7, 9, 9}));
    for (float gunX : {LeftGunX(i), RightGunX(i)}) {
      for (int k = 0; k < perGun && speed > 0.0f; ++k) FireFixedFrom(gunX, GunY(i), 3, RandUpTo(180), speed);
    }
  }
  if (t == 120) e.timer = 60;
}

}  // namespace

void StepBoss101Attacks(int i) {
  switch (Enemies[i].state) {
    case kTwinFansState:
      TwinFans(i);
      break;
    case kFansAndRingsState:
      FansAndRings(i);
      break;
    case kRiseAndRainState:
      RiseAndRain(i);
      break;
    case kBossFinalAttackState:
      FinalSpray(i);
      break;
    default:
      break;
  }
}

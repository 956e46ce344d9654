// The stage 2 boss, the mercenary's gunship core (type 102): it never leaves home. Bursts
// at a remembered point, aimed shots, alternating fans from its muzzle; on its second gauge
// two side pods spray crosses turning in opposite directions.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_types.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kBurstsState = kBossFirstAttackState,
  kAimedShotsState,
  kAlternatingFansState,
};

constexpr float kMuzzleOffsetY = 26.0f;
constexpr float kPodOffsetY = 9.0f;
constexpr int32_t kPodsShownFrame = 60;
constexpr int32_t kCrossRewindFrame = 780;

float MuzzleY(int i) { return Enemies[i].y + kMuzzleOffsetY; }

void OpenState(int i) {
  if (Enemies[i].timer == 1) SpawnEffect(kConvergingSquareEffect, Enemies[i].x, Enemies[i].y);
}

void BurstVolley(int i) {
  const Enemy& e = Enemies[i];
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      for (int32_t angle : {-20, 0, 20}) FireAtTargetFrom(i, e.x, MuzzleY(i), 3, angle, 5.0f);
      break;
    case Difficulty::Normal:
      for (int32_t angle : {-30, -15, 0, 15, 30}) FireAtTargetFrom(i, e.x, MuzzleY(i), 3, angle, 6.0f);
      break;
    case Difficulty::Hard:
      for (int32_t angle : {-20, -10, 0, 10, 20}) FireAtTargetFrom(i, e.x, MuzzleY(i), 3, angle, 7.0f);
      break;
    case Difficulty::Arcade:
      for (int32_t angle : {-10, -5, 0, 5, 10}) FireAtTargetFrom(i, e.x, MuzzleY(i), 3, angle, 9.0f);
      break;
    default:
      break;
  }
}

// The first target is taken at t = 81, so the first burst comes at t = 82.
void Bursts(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 80 && t % 40 <= 30) {
    if (t % 40 == 1) SetEnemyTarget(i, Player.x, Player.y);
    if (t % 4 == 2) BurstVolley(i);
  }
  if (t == 300) SetEnemyState(i, kAimedShotsState);
}

void AimedShot(int i) {
  const Enemy& e = Enemies[i];
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      FireAimedFrom(e.x, MuzzleY(i), 3, 0, 7.0f);
      break;
    case Difficulty::Normal:
      FireAimedFrom(e.x, MuzzleY(i), 3, 0, 9.0f);
      break;
    case Difficulty::Hard:
      for (int32_t angle : {0, 20, -20}) FireAimedFrom(e.x, MuzzleY(i), 3, angle, 9.0f);
      break;
    case Difficulty::Arcade:
      for (int32_t angle : {5, 15, -5, -15}) FireAimedFrom(e.x, MuzzleY(i), 3, angle, 10.0f);
      break;
    default:
      break;
  }
}

void AimedShots(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60 && t % 10 == 1) AimedShot(i);
  if (t == 480) SetEnemyState(i, kAlternatingFansState);
}

void FiveFan(int i, float speed) {
  for (int32_t angle : {0, 20, 40, -20, -40}) FireAimedFrom(Enemies[i].x, MuzzleY(i), 1, angle, speed);
}
void SixFan(int i, float speed) {
  for (int32_t angle : {10, 30, 50, -10, -30, -50}) FireAimedFrom(Enemies[i].x, MuzzleY(i), 1, angle, speed);
}

void AlternatingFanVolley(int i, int32_t t) {
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      if (t % 20 == 0) FiveFan(i, 5.0f);
      break;
    case Difficulty::Normal:
    case Difficulty::Hard: {
      const float speed = Settings.difficulty == Difficulty::Normal ? 5.0f : 7.0f;
      if (t % 40 == 0) FiveFan(i, speed);
      if (t % 40 == 20) SixFan(i, speed);
      break;
    }
    case Difficulty::Arcade:
      if (t % 20 == 0) FiveFan(i, 8.0f);
      if (t % 20 == 10) SixFan(i, 8.0f);
      break;
    default:
      break;
  }
}

void AlternatingFans(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60) AlternatingFanVolley(i, t);
  if (t == 240) SetEnemyState(i, kBurstsState);
}

// The pods fire only once they are shown, the aimed shots included. The two crosses turn
// half a degree a frame, one each way. The rewind from 780 to 60 does
// not jerk them: t / 2 = 390 points the same ways as 30.
void SpinningPods(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  OpenState(i);
  if (t == kPodsShownFrame) e.drawMode = EnemyDrawMode::WithPods;
  const float podY = e.y + kPodOffsetY;
  if (t > 60 && t % 2 == 0) {
    for (int32_t arm : {0, 90, 180, 270}) FireFixedFrom(e.x - kBoss102PodOffsetX, podY, 5, t / 2 + arm, 7.0f);
    for (int32_t arm : {0, 90, 180, 270}) FireFixedFrom(e.x + kBoss102PodOffsetX, podY, 5, arm - t / 2, 7.0f);
  }
  const int32_t aimedInterval = ForDifficulty({0, 0, 60, 30});
  const float aimedSpeed = static_cast<float>(ForDifficulty({0, 0, 3, 4}));
  if (t > 60 && EveryFrames(t, aimedInterval, 1)) {
    FireAimedFrom(e.x - kBoss102PodOffsetX, podY, 1, 0, aimedSpeed);
    FireAimedFrom(e.x + kBoss102PodOffsetX, podY, 1, 0, aimedSpeed);
  }
  if (t == kCrossRewindFrame) e.timer = 60;
}

}  // namespace

void StepBoss102Attacks(int i) {
  switch (Enemies[i].state) {
    case kBurstsState:
      Bursts(i);
      break;
    case kAimedShotsState:
      AimedShots(i);
      break;
    case kAlternatingFansState:
      AlternatingFans(i);
      break;
    case kBossFinalAttackState:
      SpinningPods(i);
      break;
    default:
      break;
  }
}

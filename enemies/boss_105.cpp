// The stage 5 boss, the cult leader's core (type 105): a small core with two side emitters
// and the longest attack cycle of all: a triple ring burst, emitter fans, eight scripted
// sweeps, turning crosses and a drift of slow bullets; on its second gauge, endless crosses.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "services/scene.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kTripleRingState = kBossFirstAttackState,
  kEmitterFansState,
  kSweepsState,
  kCrossesState,
  kDriftState,
};

constexpr float kEmitterOffsetX = 64.0f;
constexpr float kRingGunOffsetX = 40.0f;
constexpr int32_t kMaxSweepAngles = 18;

struct Sweep {
  int32_t firstFrame, lastFrame;
  int32_t angles[kMaxSweepAngles];  // from the left emitter; the right one fires 180 - a
  int32_t count;
};

// Eight windows of nine volleys each; the designers placed every angle by hand.
constexpr Sweep kSweeps[] = {
    {61, 89, {5, 10, 30, 40, 50, 60, 70, 100, 150, 310}, 10},
    {121, 149, {5, 15, 25, 40, 120, 180, 210, 290}, 8},
    {181, 209, {-5, -10, -25, -40, 45, 60, 70, 80, 85, 170, 190, 220, 240}, 13},
    {241, 269, {-5, -10, -20, -30, 30, 40, 70, 90, 120, 130, 220, 270}, 12},
    {301, 329, {5, 10, 20, 50, 140, 220, 230, 240, 250}, 9},
    {361, 389, {-5, -10, -25, -30, -40, 90, 110, 150, 185, 225, 235}, 11},
    {421, 449, {0, -5, -10, -15, -20, -25, -30, 40, 45, 60, 90, 115, 145, 170, 225, 240, 265}, 17},
    {481, 509, {5, 15, 25, 35, 45, 55, 65, 105, 115, 125, 135, 145, 205, 215, 225, 235, 245, 255}, 18},
};

float LeftX(int i) { return Enemies[i].x - kEmitterOffsetX; }
float RightX(int i) { return Enemies[i].x + kEmitterOffsetX; }

void FlashEmitters(int i, int32_t effect) {
  SpawnEffect(effect, LeftX(i), Enemies[i].y);
  SpawnEffect(effect, RightX(i), Enemies[i].y);
}

void SparkRightThenLeft(int i) {
  SpawnEffect(kSparkEffect, RightX(i), Enemies[i].y);
  SpawnEffect(kSparkEffect, LeftX(i), Enemies[i].y);
}

// 1080 bullets in one frame: three rings from three points, created angle by angle, so a
// full pool cuts all three short at the same angle.
void TripleRing(int i) {
  const Enemy& e = Enemies[i];
  const bool easy = Settings.difficulty == Difficulty::Easy;
  const float outerSpeed = easy ? 8.0f : 12.0f;
  const float innerSpeed = easy ? 7.0f : 11.0f;
  const float centreSpeed = easy ? 6.0f : 10.0f;
  for (int32_t angle = 0; angle < 360; ++angle) {
    FireFixedFrom(e.x + kRingGunOffsetX, e.y, 3, angle, outerSpeed);
    FireFixedFrom(e.x - kRingGunOffsetX, e.y, 2, angle, innerSpeed);
    FireFixedFrom(e.x, e.y, 1, angle, centreSpeed);
  }
}

void TripleRingState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) SpawnEffect(kConvergingSquareEffect, Enemies[i].x, Enemies[i].y);
  if (t == 60) TripleRing(i);
  if (t == 120) SetEnemyState(i, kEmitterFansState);
}

void EmitterFans(int i) {
  const float y = Enemies[i].y;
  SparkRightThenLeft(i);
  for (int32_t angle : {0, 40, -40, 80, -80}) FireAimedFrom(RightX(i), y, 7, angle, 7.0f);
  for (int32_t angle : {20, -20, 60, -60}) FireAimedFrom(LeftX(i), y, 7, angle, 7.0f);
}

void EmitterFansState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) FlashEmitters(i, kConvergingSquareEffect);
  if (t > 60 && t % 15 == 0) EmitterFans(i);
  if (t > 60 && EveryFrames(t, ForDifficulty({0, 0, 180, 120}), 0)) {
    for (int32_t angle = 0; angle < 360; ++angle) FireFixed(i, 10, angle, 4.0f);
  }
  if (t == 300) SetEnemyState(i, kSweepsState);
}

void SweepVolley(int i, const Sweep& sweep) {
  const float y = Enemies[i].y;
  SparkRightThenLeft(i);
  for (int32_t k = 0; k < sweep.count; ++k) FireFixedFrom(LeftX(i), y, 4, sweep.angles[k], 12.0f);
  for (int32_t k = 0; k < sweep.count; ++k) FireFixedFrom(RightX(i), y, 4, 180 - sweep.angles[k], 12.0f);
}

void SweepsState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) FlashEmitters(i, kConvergingSquareEffect);
  if (t % 3 == 0) {
    for (const Sweep& sweep : kSweeps) {
      if (t >= sweep.firstFrame && t <= sweep.lastFrame) SweepVolley(i, sweep);
    }
  }
  if (t == 540) SetEnemyState(i, kCrossesState);
}

void CrossFrom(int i, float x, int32_t turn) {
  SpawnEffect(kSparkEffect, x, Enemies[i].y);
  for (int32_t arm = 0; arm < 360; arm += 90) FireFixedFrom(x, Enemies[i].y, 5, turn + arm, 6.0f);
}

void CrossesState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) FlashEmitters(i, kConvergingSquareEffect);
  if (t > 60) {
    if (EveryFrames(t, ForDifficulty({0, 30, 10, 5}), 0)) FireAimed(i, 10, 0, 4.0f);
    if (t % 2 == 0 && t % 60 > 30) CrossFrom(i, LeftX(i), 2 * t);
    if (t % 2 == 0 && t % 90 > 30) CrossFrom(i, RightX(i), t);
  }
  if (t == 450) SetEnemyState(i, kDriftState);
}

struct DriftSpeeds {
  float values[6];
  int count;
};

// EASY to ARCADE.
constexpr DriftSpeeds kDriftSpeeds[] = {
    {{1.0f, 1.5f}, 2},
    {{0.5f, 0.7f, 1.0f, 1.5f}, 4},
    {{0.5f, 0.7f, 1.0f, 1.5f, 2.0f}, 5},
    {{0.5f, 0.7f, 1.0f, 1.5f, 2.0f, 3.0f}, 6},
};

// One bullet at each of the difficulty's speeds, each in a direction of its own (drawn
// before the shot's own random draw).
void DriftVolley(int i) {
  if (Settings.difficulty < Difficulty::Easy || Settings.difficulty > Difficulty::Arcade) return;
  const DriftSpeeds& speeds = kDriftSpeeds[Settings.difficulty - Difficulty::Easy];
  for (int k = 0; k < speeds.count; ++k) {
    const int32_t direction = RandUpTo(360);
    FireAimed(i, 10, direction, speeds.values[k]);
  }
}

void DriftState(int i) {
  const int32_t t = Enemies[i].timer;
  if (t == 1) SpawnEffect(kConvergingSquareEffect, Enemies[i].x, Enemies[i].y);
  if (t > 60) DriftVolley(i);
  if (t == 300) SetEnemyState(i, kTripleRingState);
}

void FinalCrosses(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (t == 1) {
    SpawnEffect(kConvergingSquareEffect, LeftX(i), e.y);
    SpawnEffect(kConvergingSquareEffect, e.x, e.y);
    SpawnEffect(kConvergingSquareEffect, RightX(i), e.y);
  }
  if (t > 60) {
    for (int32_t arm = 0; arm < 360; arm += 90) FireFixedFrom(LeftX(i), e.y, 9, t / 2 + arm, 8.0f);
    for (int32_t arm = 0; arm < 360; arm += 90) FireFixedFrom(RightX(i), e.y, 9, t + arm, 8.0f);
    if (ForDifficulty({0, 1, 1, 1}) != 0 && t % 180 == 0) {
      for (int32_t angle = 0; angle < 360; angle += 2) FireFixed(i, 10, angle, 2.0f);
    }
  }
  if (t == 240) e.timer = 60;
}

}  // namespace

void StepBoss105Attacks(int i) {
  switch (Enemies[i].state) {
    case kTripleRingState:
      TripleRingState(i);
      break;
    case kEmitterFansState:
      EmitterFansState(i);
      break;
    case kSweepsState:
      SweepsState(i);
      break;
    case kCrossesState:
      CrossesState(i);
      break;
    case kDriftState:
      DriftState(i);
      break;
    case kBossFinalAttackState:
      FinalCrosses(i);
      break;
    default:
      break;
  }
}

// The stage 3 boss, the magician (type 103): a small core that never leaves home. It
// scatters markers that burst into rings, shoots from random points on the field's edges,
// turns three emitters on a widening spiral, and on its second gauge charges a strike that
// covers the whole field.
#include <cmath>

#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "facts/effect_types.h"
#include "gameplay/angles.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"
#include "services/scene.h"
#include "services/sounds.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kMarkersState = kBossFirstAttackState,
  kShotsFromTheEdgesState,
  kOrbitingEmittersState,
};

constexpr int32_t kMarkerType = 201;
constexpr int32_t kStrikeSound = 24;
constexpr int32_t kStrikeFrame = 300;
constexpr int32_t kStrikeCycle = 480;
constexpr float kFieldLeft = 32.0f, kFieldTop = 16.0f, kFieldRight = 416.0f, kFieldBottom = 464.0f;

void OpenState(int i) {
  if (Enemies[i].timer == 1) SpawnEffect(kLargeSpinningFlashEffect, Enemies[i].x, Enemies[i].y);
}

// Within 100 pixels left or right and 30 up or down of the core; SpawnEnemy adds the
// field's corner back, so it is taken off here.
void DropMarker(int i) {
  const Enemy& e = Enemies[i];
  const int r1 = RandUpTo(60);
  const int r2 = RandUpTo(200);
  SpawnEnemy(kMarkerType, e.x - kFieldLeft + r2 - 100, e.y - kFieldTop + r1 - 30);
}

void Markers(int i) {
  const int32_t t = Enemies[i].timer;
  if (t < 181 && EveryFrames(t, ForDifficulty({60, 30, 20, 10}), 1)) DropMarker(i);
  if (t == 240) SetEnemyState(i, kShotsFromTheEdgesState);
}

// Each point draws its own number, in the order top, left, bottom, right; EASY keeps only
// the side ones.
void EdgeShots(int32_t t) {
  const float speed = static_cast<float>(ForDifficulty({2, 2, 3, 3}));
  if (speed <= 0.0f || t % 15 != 1) return;
  const bool allFour = Settings.difficulty != Difficulty::Easy;
  if (allFour) FireAimedFrom(kFieldLeft + RandUpTo(384), kFieldTop, 2, 0, speed);
  FireAimedFrom(kFieldLeft, 32.0f + RandUpTo(448), 2, 0, speed);
  if (allFour) FireAimedFrom(kFieldLeft + RandUpTo(384), kFieldBottom, 2, 0, speed);
  FireAimedFrom(kFieldRight, 32.0f + RandUpTo(448), 2, 0, speed);
}

void ShotsFromTheEdges(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60) EdgeShots(t);
  if (t == 480) SetEnemyState(i, kOrbitingEmittersState);
}

struct FieldPoint {
  float x, y;
};

FieldPoint OrbitPoint(const Enemy& e, int32_t angle, int32_t radius) {
  const double a = Radians(angle);
  return {static_cast<float>(e.x + std::cos(a) * radius), static_cast<float>(e.y + std::sin(a) * radius)};
}

// Three emitters a third of a turn apart, turning a degree a frame and moving outwards from
// radius 75 at t = 61 to 180 at t = 480.
void EmitterVolley(int i, int32_t t) {
  const Enemy& e = Enemies[i];
  const float speed = static_cast<float>(ForDifficulty({2, 2, 3, 6}));
  const int32_t radius = t / 4 + 60;
  const FieldPoint p1 = OrbitPoint(e, t + 210, radius);
  const FieldPoint p2 = OrbitPoint(e, t + 90, radius);
  const FieldPoint p3 = OrbitPoint(e, t + 330, radius);
  SpawnEffect(kSparkEffect, p1.x, p1.y);
  SpawnEffect(kSecondSparkEffect, p2.x, p2.y);
  SpawnEffect(kThirdSparkEffect, p3.x, p3.y);
  FireAimedFrom(p1.x, p1.y, 1, 0, speed);
  FireAimedFrom(p2.x, p2.y, 2, 0, speed);
  FireAimedFrom(p3.x, p3.y, 3, 0, speed);
}

void OrbitingEmitters(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60 && EveryFrames(t, ForDifficulty({16, 8, 6, 4}), 1)) EmitterVolley(i, t);
  if (t == 480) SetEnemyState(i, kMarkersState);
}

// EASY has no spray: only the strike, every 480 frames.
void RandomSpray(int i, int32_t t) {
  const int32_t interval = ForDifficulty({0, 20, 15, 10});
  const float speed = static_cast<float>(ForDifficulty({0, 1, 2, 4}));
  if (!EveryFrames(t, interval, 0)) return;
  for (int32_t kind : {1, 2, 3}) FireFixed(i, kind, RandUpTo(360), speed);
}

// The strike hits the ship anywhere on the field unless it is invulnerable or behind the
// barrier.
void Strike() {
  PlaySe(kStrikeSound);
  SpawnEffect(kBeamBandEffect, Player.x, 240.0f);
  FireEnemyBullet(AimMode::Fixed, 0, kScreenStrikeKind, 0, 0.0f, 320.0f, 240.0f);
}

void ChargedStrike(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (t == 1) SpawnEffect(kLongSpinningFlashEffect, e.x, e.y);
  if (t < kStrikeFrame) RandomSpray(i, t);
  if (t == kStrikeFrame) Strike();
  if (t == kStrikeCycle) e.timer = 0;
}

}  // namespace

void StepBoss103Attacks(int i) {
  switch (Enemies[i].state) {
    case kMarkersState:
      Markers(i);
      break;
    case kShotsFromTheEdgesState:
      ShotsFromTheEdges(i);
      break;
    case kOrbitingEmittersState:
      OrbitingEmitters(i);
      break;
    case kBossFinalAttackState:
      ChargedStrike(i);
      break;
    default:
      break;
  }
}

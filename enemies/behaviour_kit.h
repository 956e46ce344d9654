// What every behaviour step uses: the difficulty tables, the three ways of firing from the
// enemy's centre, speed changes and the culls.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullets.h"
#include "save/settings_file.h"

// One value for each difficulty, EASY to ARCADE. 0 means "not on this difficulty" where a
// value is a firing interval or a bullet speed.
struct PerDifficulty {
  int32_t easy, normal, hard, arcade;
};

// The value for the game's difficulty; 0 for a difficulty outside 1..4 (a settings file
// may hold anything), which therefore fires nothing.
inline int32_t ForDifficulty(const PerDifficulty& values) {
  switch (Settings.difficulty) {
    case Difficulty::Easy:
      return values.easy;
    case Difficulty::Normal:
      return values.normal;
    case Difficulty::Hard:
      return values.hard;
    case Difficulty::Arcade:
      return values.arcade;
    default:
      return 0;
  }
}

inline bool DifficultyIs(int32_t a, int32_t b) { return Settings.difficulty == a || Settings.difficulty == b; }

// True on the frames where t mod interval equals phase; an interval of 0 never fires.
inline bool EveryFrames(int32_t t, int32_t interval, int32_t phase) {
  return interval > 0 && t % interval == phase;
}

// Shots leave from the enemy's centre. Aimed: at the ship plus a relative angle; fixed: an
// absolute heading; at the target: at the enemy's remembered point plus a relative angle.
inline void FireAimed(int i, int32_t kind, int32_t relativeAngle, float speed) {
  FireEnemyBullet(AimMode::AtPlayer, 0, kind, relativeAngle, speed, Enemies[i].x, Enemies[i].y);
}
inline void FireFixed(int i, int32_t kind, int32_t angle, float speed) {
  FireEnemyBullet(AimMode::Fixed, 0, kind, angle, speed, Enemies[i].x, Enemies[i].y);
}
inline void FireAtTarget(int i, int32_t kind, int32_t relativeAngle, float speed) {
  FireEnemyBullet(AimMode::AtTarget, i, kind, relativeAngle, speed, Enemies[i].x, Enemies[i].y);
}

inline void FireAimedFan(int i, int32_t kind, std::initializer_list<int32_t> angles, float speed) {
  for (int32_t angle : angles) FireAimed(i, kind, angle, speed);
}
inline void FireFixedFan(int i, int32_t kind, std::initializer_list<int32_t> angles, float speed) {
  for (int32_t angle : angles) FireFixed(i, kind, angle, speed);
}
// `count` aimed bullets with relative angles 0, step, 2 step, ...
inline void FireAimedRing(int i, int32_t kind, int32_t count, int32_t step, float speed) {
  for (int32_t k = 0; k < count; ++k) FireAimed(i, kind, k * step, speed);
}

// The same from a point other than the centre (a boss's gun or pod).
inline void FireAimedFrom(float x, float y, int32_t kind, int32_t relativeAngle, float speed) {
  FireEnemyBullet(AimMode::AtPlayer, 0, kind, relativeAngle, speed, x, y);
}
inline void FireFixedFrom(float x, float y, int32_t kind, int32_t angle, float speed) {
  FireEnemyBullet(AimMode::Fixed, 0, kind, angle, speed, x, y);
}
inline void FireAtTargetFrom(int i, float x, float y, int32_t kind, int32_t relativeAngle, float speed) {
  FireEnemyBullet(AimMode::AtTarget, i, kind, relativeAngle, speed, x, y);
}

// Speed changes are made in double precision and stored back in single, as they always were.
inline void ChangeSpeed(int i, double delta) {
  Enemies[i].speed = static_cast<float>(Enemies[i].speed + delta);
}

// Only below the field's bottom edge; 1 when the enemy was removed.
inline int BottomCull(int i) { return Enemies[i].y > 480.0f ? CullEnemy(i) : 0; }

// The behaviour steps, one per type group. Each one that culls returns at once when the
// enemy is gone, so a removed enemy never moves or fires again in that step.
void StepStraightShooter(int i);  // type 1
void StepSpiralTurret(int i);     // types 2 and 3
void StepHoverer(int i);          // type 11
void StepShuttler(int i);         // type 12
void StepLurker(int i);           // type 16
void StepDiver(int i);            // type 21
void StepCurver(int i);           // type 22
void StepSwooper(int i);          // type 26
void StepCrosser(int i);          // type 27
void StepSideEntry(int i);        // type 28
void StepRainer(int i);           // type 31
void StepFanGunship(int i);       // type 41
void StepBrakingFan(int i);       // type 42
void StepPairGunship(int i);      // type 51
void StepTargetBurst(int i);      // type 52
void StepRingGunship(int i);      // type 61
void StepSweeper(int i);          // type 62
void StepSpiralFortress(int i);   // type 71
void StepRingFortress(int i);     // type 81
void StepWheelFortress(int i);    // type 91
void StepMarker(int i);           // types 201 and 202

// The bosses' own attack states (2 and up, 11 and up); entry and return are shared.
void StepBoss101Attacks(int i);
void StepBoss102Attacks(int i);
void StepBoss103Attacks(int i);
void StepBoss104Attacks(int i);
void StepBoss105Attacks(int i);
void StepBoss106Attacks(int i);

// The stage 4 boss, the cult's war barge (type 104): a wide hull that holds its home
// position and fires from two wing guns, its centre and four cannons on its underside; on
// its second gauge it drops markers where the ship was, each bursting into a ring.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"

namespace {

// The attack states in the order they run, looping back to the first.
enum : int32_t {
  kWingFansState = kBossFirstAttackState,
  kTurningCrossesState,
  kCannonRainState,
};

constexpr float kWingGunOffsetX = 80.0f, kWingGunOffsetY = -30.0f;
constexpr float kInnerCannonOffsetX = 64.0f, kOuterCannonOffsetX = 96.0f, kCannonOffsetY = 60.0f;
constexpr int32_t kMarkerType = 202;
constexpr int32_t kMarkerCycle = 240;

struct GunPoint {
  float x, y;
};

GunPoint WingGun(int i, float side) {
  return {Enemies[i].x + side * kWingGunOffsetX, Enemies[i].y + kWingGunOffsetY};
}

void OpenState(int i) {
  if (Enemies[i].timer == 1) SpawnEffect(kConvergingSquareEffect, Enemies[i].x, Enemies[i].y);
}

void WingFanFromBothGuns(int i, std::initializer_list<int32_t> angles, float speed) {
  for (float side : {-1.0f, 1.0f}) {
    const GunPoint gun = WingGun(i, side);
    for (int32_t angle : angles) FireAimedFrom(gun.x, gun.y, 1, angle, speed);
  }
}

void EvenWingFan(int i, float speed) { WingFanFromBothGuns(i, {10, 30, 50, 70, -10, -30, -50, -70}, speed); }
void OddWingFan(int i, float speed) {
  WingFanFromBothGuns(i, {0, 20, 40, 60, 80, -20, -40, -60, -80}, speed);
}

// EASY has only the odd fan, twice as often; ARCADE alternates both on a shorter beat.
void WingFans(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60) {
    switch (Settings.difficulty) {
      case Difficulty::Easy:
        if (t % 20 == 0) OddWingFan(i, 5.0f);
        break;
      case Difficulty::Normal:
      case Difficulty::Hard: {
        const float speed = Settings.difficulty == Difficulty::Normal ? 5.0f : 7.0f;
        if (t % 40 == 0) EvenWingFan(i, speed);
        if (t % 40 == 20) OddWingFan(i, speed);
        break;
      }
      case Difficulty::Arcade:
        if (t % 30 == 0) EvenWingFan(i, 8.0f);
        if (t % 30 == 15) OddWingFan(i, 8.0f);
        break;
      default:
        break;
    }
  }
  if (t == 360) SetEnemyState(i, kTurningCrossesState);
}

void CrossFrom(GunPoint gun, int32_t turn) {
  for (int32_t arm = 0; arm < 360; arm += 90) FireFixedFrom(gun.x, gun.y, 6, turn + arm, 9.0f);
}

void CentreShots(int i) {
  switch (Settings.difficulty) {
    case Difficulty::Normal:
      FireAimedFan(i, 2, {0, 30, -30}, 6.0f);
      break;
    case Difficulty::Hard:
      FireAimedFan(i, 2, {0, 10, -10}, 6.0f);
      break;
    case Difficulty::Arcade:
      FireAimedFan(i, 2, {0, 15, 30, -15, -30}, 7.0f);
      break;
    default:
      break;
  }
}

// The two crosses turn in opposite directions at different rates and are the same on
// every difficulty.
void TurningCrosses(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60 && t % 2 == 0) {
    CrossFrom(WingGun(i, -1.0f), t / 2);
    CrossFrom(WingGun(i, 1.0f), -t / 3);
  }
  if (t > 60 && t % 30 == 1) CentreShots(i);
  if (t == 360) SetEnemyState(i, kCannonRainState);
}

// Two shells from each cannon, left to right as U1, U2, U3, U4 are numbered.
void CannonVolley(int i) {
  const Enemy& e = Enemies[i];
  const int32_t spread = ForDifficulty({0, 12, 20, 45});
  const float cannonX[] = {e.x - kOuterCannonOffsetX, e.x - kInnerCannonOffsetX, e.x + kOuterCannonOffsetX,
                           e.x + kInnerCannonOffsetX};
  for (float x : cannonX) {
    for (int shell = 0; shell < 2; ++shell) {
      FireEnemyBullet(AimMode::Fixed, spread, 3, 90, 9.0f, x, e.y + kCannonOffsetY);
    }
  }
}

void CannonRain(int i) {
  const int32_t t = Enemies[i].timer;
  OpenState(i);
  if (t > 60 && t % 2 == 0) CannonVolley(i);
  if (t == 240) SetEnemyState(i, kWingFansState);
}

// SpawnEnemy adds the field's corner, so each marker lands 32 right of and 16 below where
// the ship was.
void DropMarker() { SpawnEnemy(kMarkerType, Player.x, Player.y); }

void MarkersAndFans(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (Settings.difficulty == Difficulty::Arcade) {
    if (t % 60 == 0) DropMarker();
  } else if (t == 10 || t == 20 || t == 30) {
    DropMarker();
  }
  if (t % 60 == 0) {
    for (float side : {-1.0f, 1.0f}) {
      const GunPoint gun = WingGun(i, side);
      for (int32_t angle : {0, 20, 40, 60, 80, -20, -40, -60, -80}) FireAimedFrom(gun.x, gun.y, 3, angle, 5.0f);
    }
  }
  if (t == kMarkerCycle) e.timer = 0;
}

}  // namespace

void StepBoss104Attacks(int i) {
  switch (Enemies[i].state) {
    case kWingFansState:
      WingFans(i);
      break;
    case kTurningCrossesState:
      TurningCrosses(i);
      break;
    case kCannonRainState:
      CannonRain(i);
      break;
    case kBossFinalAttackState:
      MarkersAndFans(i);
      break;
    default:
      break;
  }
}

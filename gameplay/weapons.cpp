// Weapon input and the barrier gauge.
#include "gameplay/weapons.h"

#include "enemies/enemy.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/sounds.h"

namespace {

constexpr int kShotSound = 11;
constexpr int kBladeSound = 12;
constexpr int kBeamSound = 15;
constexpr int kBarrierUpSound = 25;

constexpr float kSwingFrames = 13.0f;
constexpr float kHalfRepeatAt = 5.0f;
constexpr int kBeamFrames = 24;
constexpr int kShotInterval = 5;
constexpr float kShotSpeed = 10.0f;
constexpr int kBarrierRaiseCost = 20;

bool ShipCanAct() { return Play.frozen == 0 && Player.alive == 1; }

void StartSwing() {
  PlaySe(kBladeSound);
  Player.bladeTimer = kSwingFrames;
  Player.charge = 0;
  ClearBladeHits();
}

void HoldSubWeapon() {
  if (!ShipCanAct()) return;
  if (Player.subWeapon == SubWeaponType::TypeA) {
    if (Player.barrierOn == 0 && Player.charge < kFullCharge) Player.charge += 1;
  } else if (Player.subWeapon == SubWeaponType::TypeB) {
    if (Player.shotCooldown == 0 && Player.bladeTimer == 0.0f) {
      PlaySe(kShotSound);
      CreatePlayerShot(Player.x, Player.y, kShotSpeed);
      Player.shotCooldown = kShotInterval;
    }
  }
}

// TYPE-A fires on release, and only a full charge fires; the release is heard even while
// the world is frozen.
void ReleaseSubWeapon() {
  if (Player.subWeapon != SubWeaponType::TypeA || Player.alive != 1) return;
  if (Player.charge == kFullCharge && Player.beamTimer == 0) {
    PlaySe(kBeamSound);
    Player.beamTimer = kBeamFrames;
    ClearBladeHits();
  }
  Player.charge = 0;
}

void HandleSubWeapon() {
  if (Input.held.subWeapon == 1) {
    HoldSubWeapon();
  } else {
    ReleaseSubWeapon();
  }
}

// A held key repeats the swing by the BLADE AUTO option. The repeat asks nothing of the
// ship, so a swing can start while it is dead or frozen.
void RepeatSwing() {
  if (Settings.bladeAuto == BladeAuto::Half && Player.bladeTimer == kHalfRepeatAt) StartSwing();
  if (Settings.bladeAuto == BladeAuto::Full && Player.bladeTimer == 0.0f) StartSwing();
}

void HandleBlade() {
  int32_t& latch = Input.latch.mainWeapon;
  if (Input.held.mainWeapon != 1) {
    latch = 0;
    return;
  }
  if (latch == 0) {
    // A press that cannot start a swing now is tried again next frame.
    if (ShipCanAct() && Player.beamTimer == 0) {
      StartSwing();
      latch = 1;
    }
    return;
  }
  RepeatSwing();
}

void LowerBarrier() {
  SpawnEffect(kBurstUnderShipEffect, Player.x, Player.y);
  Player.barrierOn = 0;
}

void PressBarrier() {
  if (Player.barrierOn == 1) {
    LowerBarrier();
    return;
  }
  if (Player.barrierGauge < kBarrierRaiseMinimum) return;
  Player.charge = 0;
  PlaySe(kBarrierUpSound);
  SpawnEffect(kBurstOverShipEffect, Player.x, Player.y);
  Player.barrierGauge -= kBarrierRaiseCost;
  Player.barrierOn = 1;
}

void HandleBarrier() {
  if (Input.held.barrier != 1) {
    Input.latch.barrier = 0;
    if (Settings.barrierType == BarrierType::Trigger && Player.barrierOn == 1) LowerBarrier();
    return;
  }
  if (Input.latch.barrier != 0 || !ShipCanAct()) return;
  Input.latch.barrier = 1;
  PressBarrier();
}

}  // namespace

void HandleWeaponInput() {
  HandleSubWeapon();
  HandleBlade();
  HandleBarrier();
}

void UpdateBarrierGauge() {
  if (Play.frozen != 0) return;
  if (Player.barrierOn == 1) {
    Player.barrierGauge += Player.style - 3;
    if (Player.barrierGauge <= 0) {
      LowerBarrier();
      Player.barrierGauge = 0;
    }
    return;
  }
  if (Player.barrierGauge < kBarrierGaugeFull && Play.frameCounter % 3 == 0) Player.barrierGauge += 1;
}

void ClearBladeHits() {
  for (int i = 0; i <= Pools.enemyTop; ++i) Enemies[i].bladeHit = 0;
}

// The ship as a fresh stage starts it, for tests that drive weapons and collisions directly;
// and the effect sounds started since the last look.
#pragma once

#include <algorithm>

#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "services/sounds.h"

inline void PutShipAtStart() {
  Play = PlayState{};
  Player = PlayerShip{};
  Player.x = kShipStartX;
  Player.y = kShipStartY;
  Player.alive = 1;
  Player.lives = 3;
  Player.hitHalfWidth = 2;
  Player.hitHalfHeight = 2;
  Player.barrierGauge = 200;
  Player.subWeapon = SubWeaponType::TypeA;
  Player.style = ShipStyle::Offensive;
}

// How often effect `id` was started since the last look.
inline int TakeSoundCount(int id) {
  int32_t ids[kStartedSoundLogSize];
  const int count = TakeStartedSounds(ids);
  return static_cast<int>(std::count(ids, ids + count, id));
}

// The TYPE-B shots of the ship: a pool of 100.
#pragma once

#include <cstdint>

#include "gameplay/pools.h"

struct PlayerShot {
  int32_t active;
  int32_t damage;
  int32_t rotation;  // drawing angle in degrees; -1 draws at angle + 90
  int32_t angle;     // direction of flight in degrees
  float speed;
  float x, y;
  int32_t drawHalfWidth, drawHalfHeight;
  float hitHalfWidth, hitHalfHeight;
  float cullHalfWidth, cullHalfHeight;
};

extern PlayerShot PlayerShots[kPlayerShotCapacity];

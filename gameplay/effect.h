// The effect pool: explosions, sparks, rings and flashes, purely visual.
#pragma once

#include <cstdint>

#include "gameplay/pools.h"

namespace EffectMotion {
enum : int32_t {
  Sprite = 1,
  SquareConverge = 11,
  RingFast = 12,
  RingSlow = 13,
  SpinShrink = 21,
  BeamShrink = 24,
};
}

struct Effect {
  int32_t active;
  int32_t type;  // the effect type it was spawned as, for traces
  int32_t image;
  int32_t direction;
  int32_t drawAngle;  // -1: direction + 90
  float speed;
  int32_t layer;      // 2 under the ship, 3 over it
  int32_t blendAmount;
  int32_t blendMode;
  float x, y;
  int32_t size;
  float scale;
  int32_t halfSize;
  int32_t motion;     // an EffectMotion value
  int32_t cells;
  int32_t framesPerCell;
  int32_t timer;
};

extern Effect Effects[kEffectCapacity];

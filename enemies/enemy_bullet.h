// The enemy bullet pool.
#pragma once

#include <cstdint>

#include "gameplay/pools.h"

struct EnemyBullet {
  int32_t active;
  int32_t moveKind;  // 1 moves along its heading; 11 stands still and expires
  int32_t image;
  int32_t angle;
  int32_t drawAngle;
  float speed;
  float x, y;
  float hitHalfWidth, hitHalfHeight;
  float marginX, marginY;
  int32_t width, height;
  int32_t halfWidth, halfHeight;
  int32_t drawMode;
  int32_t animCells, animFrames, animCounter;
  int32_t timer;
};

extern EnemyBullet EnemyBullets[kEnemyBulletCapacity];

// The enemy pool: every regular enemy and boss of the play field.
#pragma once

#include <cstdint>

#include "gameplay/pools.h"

struct Enemy {
  int32_t active;
  int32_t type;
  int32_t hp;
  int32_t scoreValue;
  int32_t image;
  int32_t deathEffect;
  int32_t deathSound;
  int32_t angle;  // heading in degrees
  float speed;
  int32_t dir;    // +1 or -1: mirrors the horizontal part of heading movement
  int32_t layer;  // 1 or 2: which drawing pass shows it
  float x, y;     // centre, screen pixels
  int32_t width, height;
  int32_t halfWidth, halfHeight;
  float hitHalfWidth, hitHalfHeight;
  float marginX, marginY;  // how far outside the play field it may go before a cull
  int32_t drawMode;
  int32_t animCells, animFrames, animCounter;
  int32_t state;
  int32_t timer;
  float targetX, targetY;
  int32_t bladeHit;
  int32_t bossPhase;  // 0 regular, 1 first gauge, 2 second gauge
  int32_t maxHp;
  float homeX, homeY;
  float returnStepX, returnStepY;
};

extern Enemy Enemies[kEnemyCapacity];

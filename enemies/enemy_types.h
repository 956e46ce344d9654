// The fixed table of enemy types: what a freshly spawned enemy of each type looks like.
#pragma once

#include <cstdint>

// How a spawn sets the mirroring sign of heading movement.
namespace DirMode {
enum : int32_t {
  KeepRight = 0,    // always +1
  FaceCentre = 1,   // -1 when spawned on the right half (stored x 225 or more)
  AlwaysLeft = 2,   // always -1
};
}

struct EnemyTypeRow {
  int32_t firstType, lastType;  // a row may stand for several type numbers
  int32_t hp;
  int32_t scoreValue;
  int32_t image;        // 0: no sprite
  int32_t deathEffect;  // 0: none
  int32_t deathSound;   // 0: none
  int32_t angle;
  float speed;
  int32_t dirMode;
  int32_t layer;
  int32_t width, height;
  float hitHalfWidth, hitHalfHeight;
  float marginX, marginY;
  int32_t drawMode;
  int32_t animCells, animFrames;
};

namespace EnemyDrawMode {
enum : int32_t { Plain = 0, Animated = 1, WithRing = 11, WithPods = 21 };
}

constexpr int32_t kFirstBossType = 101;
constexpr int32_t kLastBossType = 199;
constexpr int32_t kFirstUntouchableType = 200;

// The row of a type number, or nullptr for a number the table does not know.
const EnemyTypeRow* FindEnemyType(int32_t type);

inline bool IsBossType(int32_t type) { return type >= kFirstBossType && type <= kLastBossType; }

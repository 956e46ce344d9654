// The enemy bullets: creation with its aim modes, movement, removal and drawing.
#pragma once

#include <cstdint>

namespace AimMode {
enum : int32_t {
  Fixed = 0,     // heading = angle + a random spread
  AtPlayer = 1,  // heading = direction to the ship + a random spread + angle
  AtTarget = 2,  // heading = direction to an enemy's remembered point + angle; no random draw
};
}

constexpr int32_t kFirstBulletKind = 1;
constexpr int32_t kLastBulletKind = 11;
constexpr int32_t kScreenStrikeKind = 11;

// Resolves the heading and creates one bullet of `kind` at (x, y). In AtTarget mode
// `spread` is the slot of the enemy whose target is used. A full pool, an unknown kind or
// an AtTarget slot outside the enemy pool creates nothing (the random draws of the other
// modes still happen, so the game's sequence of random numbers does not shift).
void FireEnemyBullet(int32_t aimMode, int32_t spread, int32_t kind, int32_t angle, float speed,
                     float x, float y);

// Moves and culls the live bullets; screen strikes expire on their second frame. The play
// frame calls it only while the world is not frozen.
void MoveEnemyBullets();

// Removes the bullet once it has left the field by more than its margins; 1 when removed.
int CullEnemyBullet(int i);

// Every live bullet turns into a spark (effect 5) and is freed. No score.
void CancelEnemyBullets();

// Draws the live bullets over the enemies, and (unless frozen) advances their animations.
void DrawEnemyBullets();

// Whole degrees from (x, y) towards (toX, toY), with the game's pi and truncation.
int32_t DegreesTowards(float x, float y, float toX, float toY);

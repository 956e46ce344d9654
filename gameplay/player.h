// The player's ship: position, lives, weapons' state and the hit box.
#pragma once

#include <cstdint>

namespace SubWeaponType {
enum : int32_t { TypeA = 1, TypeB = 2 };
}
namespace ShipStyle {
enum : int32_t { Offensive = 1, Defensive = 2 };
}

struct PlayerShip {
  float x, y;
  float speed;
  float hitHalfWidth, hitHalfHeight;
  float lives;           // whole numbers only
  int32_t alive;
  int32_t invulnerable;  // frames left after a hit
  int32_t subWeapon;     // a SubWeaponType value
  int32_t style;         // a ShipStyle value
  float bladeTimer;      // 13.0 down to 0.0 over a swing
  float bladeX[3], bladeY[3];
  int32_t beamTimer;
  int32_t charge;
  int32_t shotCooldown;
  int32_t barrierOn;
  int32_t barrierGauge;
};

extern PlayerShip Player;

constexpr float kShipStartX = 224.0f;
constexpr float kShipStartY = 400.0f;

// One frame of movement under the held direction keys (Down, Left, Up, Right).
void MovePlayer();

// Draws the blade, the barrier and the ship, and advances the blade swing.
void DrawPlayer();

// Puts the ship back at its start, alive, with fresh weapons; lives are the caller's.
void ResetPlayerShip();

// Every contact of the frame: bullets against the ship or its barrier, then shots, the
// blade and the beam against enemies.
#pragma once

#include <cstdint>

void ResolveCollisions();

// A testing aid for unattended whole-stage runs: enemy bullets pass through the ship
// (the barrier still absorbs them). Never set by the menus.
extern bool InvincibleShip;

// Points for one bullet absorbed by the barrier at this difficulty.
int32_t BarrierAbsorbScore(int32_t difficulty);

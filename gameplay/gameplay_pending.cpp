// Placeholders for the weapon, collision and gauge code that the play frame already calls;
// each does nothing.
#include "gameplay/collisions.h"
#include "gameplay/hud.h"
#include "gameplay/weapons.h"

void UpdateBarrierGauge() {}
void DrawPlayerShots() {}
void HandleWeaponInput() {}
void ResolveCollisions() {}
void DrawGauges() {}

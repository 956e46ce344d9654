// Placeholders for the weapon, collision and gauge code that the play frame already calls;
// each does nothing (but the gauges draw the boss bar).
#include "enemies/enemies.h"
#include "gameplay/collisions.h"
#include "gameplay/hud.h"
#include "gameplay/weapons.h"

void UpdateBarrierGauge() {}
void DrawPlayerShots() {}
void HandleWeaponInput() {}
void ResolveCollisions() {}
// Only the boss bar exists so far; the barrier and charge gauges come with the weapons.
void DrawGauges() { DrawBossGauge(); }

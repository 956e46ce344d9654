// The enemies as the rest of the game sees them: creation, the shared movement and state
// routines of the behaviours, the removal paths, drawing and the boss clock.
#pragma once

#include <cstdint>

// Fills the lowest free slot from the type table at play-field (x, y) (stored as x + 32,
// y + 16). A full pool or a type the table does not know creates nothing. A boss type also
// starts the boss status (gauge, time limit). Returns the slot, or -1 when nothing came.
int SpawnEnemy(int32_t type, float x, float y);

// The behaviours' shared routines. i must name a live slot.
void SetEnemyState(int i, int32_t state);
void MoveEnemyByAngle(int i);
void SetEnemyTarget(int i, float targetX, float targetY);

// Removes the enemy once it has left the field by more than its margins; 1 when removed.
int CullEnemy(int i);

// The enemy's hit points ran out: a regular enemy or a boss on its last gauge dies with
// its score; a boss on its first gauge moves on to its second.
void KillEnemy(int i);

// Every live enemy explodes (sound and effect) and is freed, without score. Frees the boss
// too, and with it the boss status.
void KillAllEnemies();

// The boss's time limit ran out: it falls as if killed, with its full score. Only a live
// boss can time out.
void BossTimeOut();

// Every live enemy's behaviour for one frame; nothing while the world is frozen.
void UpdateEnemies();

// Draws the live enemies of draw layer 1 or 2, and (unless frozen) advances their
// animations.
void DrawEnemies(int layer);

// The boss's hit-point bar at the top of the field, while a boss lives.
void DrawBossGauge();

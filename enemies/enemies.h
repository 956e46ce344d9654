// What the play frame asks of the enemies: their behaviours, drawing and the boss clock.
#pragma once

// Every live enemy's behaviour for one frame; nothing while the world is frozen.
// Not written yet: the behaviours arrive with the enemy pool, so this does nothing.
void UpdateEnemies();

// Draws the live enemies of draw layer 1 or 2. Does nothing until the enemy pool exists.
void DrawEnemies(int layer);

// The boss's hit-point bar at the top of the field. Does nothing until bosses exist.
void DrawBossGauge();

// The boss's time limit ran out: it falls as if killed. Does nothing until bosses exist.
void BossTimeOut();

// The enemy's hit points ran out: a regular enemy dies with its score, a boss loses a
// gauge or falls. Does nothing until the enemy pool exists.
void KillEnemy(int index);

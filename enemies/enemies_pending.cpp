// Placeholders for the enemy code that the play frame already calls; each does nothing.
#include "enemies/enemies.h"
#include "enemies/enemy_bullets.h"

void UpdateEnemies() {}
void DrawEnemies(int) {}
void DrawBossGauge() {}
void BossTimeOut() {}
void KillEnemy(int) {}
void MoveEnemyBullets() {}
void DrawEnemyBullets() {}

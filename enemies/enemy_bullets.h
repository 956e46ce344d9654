// What the play frame asks of the enemy bullets.
#pragma once

// Moves and culls the live bullets; nothing while frozen. Does nothing until bullets exist.
void MoveEnemyBullets();

// Draws the live bullets over the enemies. Does nothing until bullets exist.
void DrawEnemyBullets();

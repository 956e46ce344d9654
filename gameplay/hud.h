// The panel right of the play field and the gauges over it.
#pragma once

#include <cstdint>

// The barrier gauge, the TYPE-A charge gauge and the boss bar, see-through while the ship
// is low in the field.
void DrawGauges();

// The frame picture, the difficulty, high score, score, lives and slash count; it also
// gives extra lives.
void DrawHud();

// The score as the nine-digit display shows it: 0 to 999 999 999.
int32_t ScoreForDisplay(int64_t score);

// The visual effects: explosions, sparks, rings, flashes, squares and the beam band.
#pragma once

#include <cstdint>

// Creates the records of effect `type` centred on (x, y), cut to whole pixels. Types
// without a row create nothing; a full pool drops the records that do not fit.
void SpawnEffect(int32_t type, float x, float y);

// Draws (and so advances) the effects of draw layer 2 or 3.
void DrawEffects(int layer);


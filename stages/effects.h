// What the play frame asks of the effects.
#pragma once

// Draws (and so advances) the effects of draw layer 2 or 3. Does nothing until the effect
// table exists.
void DrawEffects(int layer);

// Creates the effect of `type` centred on (x, y), screen pixels. Does nothing until the
// effect table exists.
void SpawnEffect(int type, float x, float y);

// Light painted into the bosses' cells so that they hold their own among hundreds of
// bullets: a rim of light just inside the outline, a glow spilling from the core onto the
// armour round it, and a halo of single dithered pixels round the silhouette (the game
// draws sprites keyed, without soft edges, so a halo can only be dots with the ground
// showing between them).
#pragma once

#include "tools/spritegen/shading.h"

namespace spritegen {

// Lightens the ring of pixels just inside the outline towards `tint`, most on the side
// facing the light (top left).
void PaintRimLight(Canvas& cell, Rgb tint);

// Scatters dots of `colour` over the key round the painted pixels, densest (every other
// pixel) next to the silhouette and thinning out to nothing `reach` pixels away. Leaves a
// pixel of key next to the outline and the cell's own edge unpainted.
void PaintDitheredHalo(Canvas& cell, Rgb colour, float reach);

}  // namespace spritegen

// Slow light over the title picture: stars that twinkle in the open sky and a glint that
// runs along the line under the name now and then, so the first screen is not a still.
#pragma once

#include <cstdint>

// Draws the lights of the title's `frame`-th frame (counted from its entry) over the title
// picture. Leaves the blend mode off.
void DrawTitleLights(int32_t frame);

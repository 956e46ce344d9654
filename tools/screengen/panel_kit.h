// Machined surfaces for the frame and the select screen: brushed steel, recessed glass
// displays, raised plates, screws, vents and hazard stripes.
#pragma once

#include <cstdint>

#include "tools/screengen/paint.h"

namespace screens {

// Brushed metal from top colour to bottom colour with fine horizontal grain.
void PaintSteel(Canvas& canvas, Rect rect, Rgb top, Rgb bottom, uint32_t seed);

// A dark glass display sunk into the surface: the rect is the glass; a one-pixel outline
// and a one-pixel inset bevel are drawn around it.
void PaintInsetGlass(Canvas& canvas, Rect glass);

// A raised steel plate with chamfered corners, lit from the upper left, outlined.
void PaintRaisedPlate(Canvas& canvas, Rect plate, int chamfer, Rgb top, Rgb bottom);

// A seam across a surface: a dark groove with a lit lip below it.
void PaintSeamH(Canvas& canvas, int x0, int x1, int y);
void PaintSeamV(Canvas& canvas, int x, int y0, int y1);

void PaintScrew(Canvas& canvas, int cx, int cy);
void PaintVents(Canvas& canvas, Rect rect, int pitch);
void PaintHazardStripes(Canvas& canvas, Rect rect);

// A small lamp: a dark socket with a lit core and a soft glow.
void PaintLamp(Canvas& canvas, int cx, int cy, Rgb colour);

}  // namespace screens

// The game's name as a chrome logo: slanted stroke capitals with an extruded edge, a
// bevelled mirror face, a dark outline and a cyan glow.
#pragma once

#include <string>

#include "tools/screengen/paint.h"

namespace screens {

struct LogoLook {
  int centreX;
  int top;
  int letterWidth;
  int letterHeight;
  int stroke;
  int advance;
  float slant;  // sideways shift per pixel of height, positive leans right
  int depth;    // pixels of extrusion down and to the right
};

void PaintLogo(Canvas& canvas, const std::string& word, const LogoLook& look);

}  // namespace screens

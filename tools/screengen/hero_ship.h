// The player's fighter drawn large, for the title picture and the hangar.
#pragma once

#include "tools/screengen/paint.h"

namespace screens {

struct ShipPose {
  float cx;
  float cy;
  float scale;         // 1 is about 100 pixels nose to tail
  float angleDegrees;  // 0 points the nose up the screen, positive turns it clockwise
  bool engineFlames;
};

void PaintHeroShip(Canvas& canvas, const ShipPose& pose);

}  // namespace screens

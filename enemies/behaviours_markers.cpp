// The bosses' invisible markers (types 201 and 202): a flash, then one aimed ring a second
// later, then nothing until the boss's fall clears them away.
#include "enemies/behaviour_kit.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"

namespace {


}  // namespace

// The ring is slower on HARD and ARCADE than on EASY and NORMAL; that is how the game was
// tuned, so it stays.
void StepMarker(int i) {
  Enemy& e = Enemies[i];
  const bool wide = e.type == 201;
  if (e.timer == 1) SpawnEffect(wide ? kSpinningFlashEffect : kConvergingSquareEffect, e.x, e.y);
  if (e.timer != 60) return;
  const float speed = static_cast<float>(ForDifficulty({3, 3, 2, 1}));
  if (speed <= 0.0f) return;
  if (wide) {
    FireAimedRing(i, 1, 180, 2, speed);
  } else {
    FireAimedRing(i, 1, 32, 12, speed);  // 0 to 372: the first two directions come twice
  }
}

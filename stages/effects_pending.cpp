// Placeholders for the effect code that the play frame already calls; each does nothing.
#include "stages/effects.h"

void DrawEffects(int) {}
void SpawnEffect(int, float, float) {}

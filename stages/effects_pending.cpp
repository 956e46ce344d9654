// Placeholder for the effect drawing that the play frame already calls; it does nothing.
#include "stages/effects.h"

void DrawEffects(int) {}

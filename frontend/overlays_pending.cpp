// Placeholders for the overlays that the play frame already calls; each does nothing.
#include "frontend/overlays.h"

void RunPauseOverlay() {}
void RunGameOverOverlay() {}
void RunStageClearOverlay() {}

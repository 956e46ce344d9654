// The modal overlays of a game: pause, game over and stage clear.
#pragma once

// Each runs its own frame loop inside the play frame and returns when the player has
// chosen. Not written yet: each does nothing and returns at once.
void RunPauseOverlay();
void RunGameOverOverlay();
void RunStageClearOverlay();

// The modal overlays of a game: pause, game over and stage clear. Each runs its own frame
// loop inside the play frame and returns when the player has chosen.
#pragma once

void RunPauseOverlay();
void RunGameOverOverlay();
void RunStageClearOverlay();

// Offers the game's score to the ranking of the current difficulty and gives the place it
// took (0 for none). A run with the invincible testing aid, a practice game and a game
// played back from its replay are never ranked.
int EnterScoreInRanking();

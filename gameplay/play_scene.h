// The play scene: one game from its first frame until the player leaves it.
#pragma once

#include <cstdint>

// A game started straight from the command line at a chosen stage, skipping the title and
// select screens (stage practice). Option values of -1 mean "as the settings file says";
// they override the file for this game only and are never saved.
struct DirectStart {
  int32_t stage;  // 1..6; 0 when the game starts at the title as usual
  int32_t subWeapon;
  int32_t style;
  int32_t difficulty;
  int32_t bladeAuto;
  int32_t barrierType;
};

extern DirectStart PendingDirectStart;

// True from the entry into the play scene until it returns (nested loops included).
bool GameInProgress();

// The frame's steps after drawing: the overlays whose trigger is set, then the stage
// script. Once the game has been ended in this frame, the rest is skipped.
void RunOverlaysAndStageScript();

// The frame's steps that follow presentation: input, then the end-of-frame counters.
void HandlePlayInput();
void AdvanceEndOfFrameCounters();

// The play scene: one game from its first frame until the player leaves it.
#pragma once

#include <cstdint>

#include "services/input.h"

// Runs one game's frame loop; returns once Scene names the next scene, or when the loop
// may not go on.
void PlayScene();

constexpr int kMaxDirectStartSpawns = 256;

// An enemy the command line puts on the field at a play frame of the started stage.
struct DirectStartSpawn {
  int32_t frame;
  int32_t type;
  float x, y;  // play-field coordinates, as SpawnEnemy takes them
};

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
  // Counted in unfrozen play frames from the stage's first (0); each is spawned where a
  // stage script spawns, after that frame's drawing, so it first shows in the next frame.
  DirectStartSpawn spawns[kMaxDirectStartSpawns];
  int32_t spawnCount;
  // A practice game: never ranked, and over at the stage's clear.
  bool practice = false;
  // A game played back from its replay: whatever it scores, the ranking is not the place.
  bool unranked = false;
  // The input as the game's first frame was made, where the game recorded it: a game from
  // the menus may begin with the menu's confirming press still held.
  bool hasStartInput = false;
  ActionFlags startHeld{};
  ActionFlags startLatch{};
};

extern DirectStart PendingDirectStart;

// Set as a game begins: practice, and whether its score may enter the ranking; and
// whether it was started from the title's START, the only games whose stages count as
// reached (PRACTICE offers those).
extern bool PracticeGame;
extern bool UnrankedGame;
extern bool GameFromStart;

// True from the entry into the play scene until it returns (nested loops included).
bool GameInProgress();

// The frame's steps after drawing: the overlays whose trigger is set, then the stage
// script. Once the game has been ended in this frame, the rest is skipped.
void RunOverlaysAndStageScript();

// The frame's steps that follow presentation: input, then the end-of-frame counters.
void HandlePlayInput();
void AdvanceEndOfFrameCounters();

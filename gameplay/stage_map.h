// The stage's background: a tall map of 32x32 tiles scrolled down under the ship at the
// speeds the map sets, looping over its last stretch.
#pragma once

#include <cstdint>

#include "facts/stage_facts.h"

struct StageMap {
  int32_t speedCode[kSpeedCodeCount];
  int32_t tiles[kMapColumns][kMapRows];  // [column][row]; row 0 is the bottom at the start
};

extern StageMap CurrentMap;

// "save_data01.dat" .. "save_data06.dat".
void StageMapFileName(int stage, char (&name)[16]);

// Reads the stage's map file and its tile sheet. Without a readable file the previous map
// and tiles stay. A short file gives the values it holds and zeros after its end.
void LoadStageMap(int stage);

// One frame of scrolling, with the jump back when the view reaches the stage's loop end.
void AdvanceScroll();

// Fifteen rows of twelve tiles, bottom row first, for the current scroll.
void DrawBackground();

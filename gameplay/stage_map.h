// The stage's background: a tall map of 32x32 tiles scrolled down under the ship at the
// speeds the map sets, looping over its last stretch.
#pragma once

#include <cstdint>

constexpr int kMapColumns = 12;
constexpr int kMapRows = 1400;
constexpr int kSpeedCodeCount = 200;
constexpr int kScrollStretch = 224;  // pixels of scroll per speed code
constexpr float kScreenHeight = 448.0f;

struct StageMap {
  int32_t speedCode[kSpeedCodeCount];
  int32_t tiles[kMapColumns][kMapRows];  // [column][row]; row 0 is the bottom at the start
};

extern StageMap CurrentMap;

// Byte offsets of the map file's values (32-bit little-endian, unaligned).
constexpr long kSpeedCodeOffset = 1001;
constexpr long kTilesOffset = 10001;
constexpr long kMapFileSize = kTilesOffset + 48L * kMapRows;  // 77 201

// "save_data01.dat" .. "save_data06.dat".
void StageMapFileName(int stage, char (&name)[16]);

// Reads the stage's map file and its tile sheet. Without a readable file the previous map
// and tiles stay. A short file gives the values it holds and zeros after its end.
void LoadStageMap(int stage);

// Pixels per frame for a speed code; 0 for codes outside 1..9.
float ScrollSpeedForCode(int32_t code);

// One frame of scrolling, with the jump back when the view reaches the stage's loop end.
void AdvanceScroll();

// Fifteen rows of twelve tiles, bottom row first, for the current scroll.
void DrawBackground();

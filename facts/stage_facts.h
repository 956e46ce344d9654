// The stages' shape that the game plays and the map generator builds for: the stage map
// file's layout, the scroll speeds its codes stand for, the section lengths and the loop
// the scroll runs over during each boss fight.
#pragma once

#include <cstdint>

inline constexpr int kStageCount = 6;

// The map: 1400 rows of 12 tiles of 32x32 pixels, and one speed code per 224 pixels of
// scroll.
inline constexpr int kMapColumns = 12;
inline constexpr int kMapRows = 1400;
inline constexpr int kSpeedCodeCount = 200;
inline constexpr int kScrollStretch = 224;  // pixels of scroll per speed code
inline constexpr int kScreenPixels = 448;   // the play field's height: one screen of scroll

// Byte offsets of the map file's values (32-bit little-endian, unaligned).
inline constexpr long kSpeedCodeOffset = 1001;
inline constexpr long kTilesOffset = 10001;
inline constexpr long kMapRowBytes = 4L * kMapColumns;
inline constexpr long kMapFileSize = kTilesOffset + kMapRowBytes * kMapRows;  // 77 201

// Pixels per frame of each speed code; codes outside 1..9 stand still.
inline constexpr int kFastestSpeedCode = 9;
inline constexpr float kScrollSpeedOfCode[kFastestSpeedCode + 1] = {0.0f, 0.25f, 0.5f, 1.0f, 2.0f,
                                                                    3.0f, 4.0f,  5.0f, 7.0f, 9.0f};

constexpr float ScrollSpeedForCode(int32_t code) {
  return code >= 1 && code <= kFastestSpeedCode ? kScrollSpeedOfCode[code] : 0.0f;
}

// Frames of each section of each stage, in play order; the section of ten frames is the
// conversation before the boss, and the boss section after it runs until the boss falls.
inline constexpr int kTimedSectionsPerStage = 6;
inline constexpr int32_t kSectionLengths[kStageCount][kTimedSectionsPerStage] = {
    {1100, 1300, 800, 1100, 10, 0},   {1200, 1400, 1200, 1800, 10, 0},
    {1200, 1200, 1500, 2800, 10, 0},  {1100, 1340, 1000, 1600, 1500, 10},
    {2000, 900, 2100, 3100, 2000, 10}, {100, 10, 0, 0, 0, 0},
};

// During the boss fight the scroll loops: on reaching screen kScrollLoopAt it jumps back
// to screen kScrollLoopTo (screens of kScreenPixels).
inline constexpr int32_t kScrollLoopTo[kStageCount] = {19, 12, 5, 10, 58, 1};
inline constexpr int32_t kScrollLoopAt[kStageCount] = {21, 14, 7, 12, 60, 5};

// Frames of the stage before its boss appears: every timed section, the conversation's
// ten frames included.
constexpr int32_t FramesBeforeBoss(int stage) {
  int32_t frames = 0;
  for (int32_t length : kSectionLengths[stage - 1]) frames += length;
  return frames;
}

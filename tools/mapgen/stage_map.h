// The stage map files: 200 speed codes and 1400 rows of 12 tile numbers, 32-bit
// little-endian at fixed odd offsets; and the pace of the scroll that the codes make.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "facts/stage_facts.h"

namespace mapgen {

inline constexpr int kTilePixels = 32;
inline constexpr int kScreenRows = kScreenPixels / kTilePixels;

using SpeedCodes = std::array<int32_t, kSpeedCodeCount>;

struct StageMap {
  SpeedCodes speedCodes{};
  std::vector<int32_t> tiles;  // kMapRows x kMapColumns, row 0 (the stage's start) first
};

std::vector<uint8_t> EncodeStageMap(const StageMap& map);
bool WriteStageMap(const StageMap& map, const std::string& path);

struct StageTiming {
  int bossFrame;  // frames of scroll before the boss appears
  int loopTo;     // screens of 448 pixels
  int loopAt;
};

StageTiming TimingOfStage(int stage);

// Frames of the game's scroll step from a stage's start until the view first reaches
// `screen` (the loop's end counts as reached on the frame that jumps back); -1 if never.
int FramesToReachScreen(const SpeedCodes& codes, const StageTiming& timing, int screen);

// The screen whose arrival should meet the boss: the loop's end, or the loop's start
// when even the fastest scroll cannot reach the end in time.
int BossScreen(const StageTiming& timing);

SpeedCodes PaceStage(int stage);

}  // namespace mapgen

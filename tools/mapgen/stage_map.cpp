#include "tools/mapgen/stage_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace mapgen {

namespace {

// How each stage's scroll deviates from its even pace, by screens: a run of screens and
// the codes to add there. The loop (the boss fight) keeps an even pace.
struct Accent {
  int firstScreen;
  int lastScreen;
  int change;
};

const std::vector<Accent> kAccents[6] = {
    // Coast: an easy start, a rush over the open sea, a calmer approach to the base.
    {{0, 1, -1}, {8, 11, 1}, {15, 16, -1}},
    // Forest: slow through the trees, quicker along the river.
    {{0, 0, -1}, {5, 7, 1}, {10, 10, -1}},
    // City: a crawl over the rooftops with a quicker avenue in the middle.
    {{0, 0, -1}, {3, 3, 1}},
    // Desert: ruins at walking pace, dunes at speed.
    {{0, 0, -1}, {4, 6, 1}, {8, 8, -1}},
    // Fortress: bursts of speed down the long halls.
    {{0, 1, -1}, {10, 13, 1}, {24, 27, 1}, {34, 35, -1}, {40, 45, 1}, {52, 53, -1}},
    // Space: the last approach at full speed.
    {},
};

int AccentAt(int stage, int stretch) {
  const int screen = stretch / 2;
  int change = 0;
  for (const Accent& accent : kAccents[stage - 1]) {
    if (screen >= accent.firstScreen && screen <= accent.lastScreen) change += accent.change;
  }
  return change;
}

void Put32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

SpeedCodes CodesAtBase(int stage, int base, int loopFirstStretch) {
  SpeedCodes codes{};
  for (int stretch = 0; stretch < kSpeedCodeCount; ++stretch) {
    const int change = stretch < loopFirstStretch ? AccentAt(stage, stretch) : 0;
    codes[stretch] = std::clamp(base + change, 1, kFastestSpeedCode);
  }
  return codes;
}

}  // namespace

std::vector<uint8_t> EncodeStageMap(const StageMap& map) {
  std::vector<uint8_t> bytes(kMapFileSize, 0);
  for (int i = 0; i < kSpeedCodeCount; ++i) Put32(bytes, kSpeedCodeOffset + 4 * i, map.speedCodes[i]);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < 12; ++column) {
      Put32(bytes, kTilesOffset + kMapRowBytes * row + 4 * column, map.tiles[static_cast<size_t>(row) * 12 + column]);
    }
  }
  return bytes;
}

bool WriteStageMap(const StageMap& map, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeStageMap(map);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

StageTiming TimingOfStage(int stage) {
  return {FramesBeforeBoss(stage), kScrollLoopTo[stage - 1], kScrollLoopAt[stage - 1]};
}

int FramesToReachScreen(const SpeedCodes& codes, const StageTiming& timing, int screen) {
  // The game's own arithmetic: a single-precision scroll, truncating divisions.
  float scroll = 0.0f;
  for (int frame = 1; frame <= 1000000; ++frame) {
    scroll += ScrollSpeedForCode(codes[static_cast<int>(scroll) / kScrollStretch]);
    const int reached = static_cast<int>(scroll) / kScreenPixels;
    if (reached >= screen) return frame;
    if (reached == timing.loopAt) scroll -= (timing.loopAt - timing.loopTo) * static_cast<float>(kScreenPixels);
  }
  return -1;
}

int BossScreen(const StageTiming& timing) {
  const float fastest = ScrollSpeedForCode(kFastestSpeedCode) * timing.bossFrame;
  return fastest >= timing.loopAt * kScreenPixels ? timing.loopAt : timing.loopTo;
}

// The even pace is the fastest base code that does not arrive early; then stretches
// outside the loop are sped up one by one, spread over the stage, while that brings the
// arrival closer to the boss.
SpeedCodes PaceStage(int stage) {
  const StageTiming timing = TimingOfStage(stage);
  const int screen = BossScreen(timing);
  const int loopFirstStretch = 2 * timing.loopTo;
  int base = kFastestSpeedCode;
  while (base > 1 && FramesToReachScreen(CodesAtBase(stage, base, loopFirstStretch), timing, screen) <
                         timing.bossFrame) {
    --base;
  }
  SpeedCodes codes = CodesAtBase(stage, base, loopFirstStretch);
  const int candidates = std::min(loopFirstStretch, 2 * screen);
  int step = 7;
  while (std::gcd(step, candidates) != 1) ++step;
  for (int i = 0; i < candidates; ++i) {
    const int stretch = (i * step + 3) % candidates;
    if (codes[stretch] >= kFastestSpeedCode) continue;
    SpeedCodes faster = codes;
    ++faster[stretch];
    const int now = FramesToReachScreen(codes, timing, screen);
    const int then = FramesToReachScreen(faster, timing, screen);
    if (std::abs(then - timing.bossFrame) >= std::abs(now - timing.bossFrame)) break;
    codes = faster;
  }
  return codes;
}

}  // namespace mapgen

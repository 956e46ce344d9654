// Stage map files for tests: speed codes and tiles at the file's fixed offsets.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/stage_map.h"

// Starts as a zero-filled image of a whole map file; the setters return the builder so calls can
// be chained.
struct MapFileBuilder {
  std::string bytes = std::string(static_cast<size_t>(kMapFileSize), '\0');

  // Writes the value as four little-endian bytes: 3 becomes 03 00 00 00, and negative values keep
  // their two's-complement bits.
  void Put(long offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(offset + i)] = static_cast<char>(bits >> (8 * i));
  }
  MapFileBuilder& SpeedCode(int stretch, int32_t code) {
    Put(kSpeedCodeOffset + 4L * stretch, code);
    return *this;
  }
  MapFileBuilder& AllSpeedCodes(int32_t code) {
    for (int i = 0; i < kSpeedCodeCount; ++i) SpeedCode(i, code);
    return *this;
  }
  MapFileBuilder& Tile(int column, int row, int32_t tile) {
    // Rows are 48 bytes apart and columns 4 apart: column 2 of row 1 lands at kTilesOffset + 56.
    Put(kTilesOffset + 48L * row + 4L * column, tile);
    return *this;
  }
};

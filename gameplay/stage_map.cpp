/*
 * Loads a stage's map file and scrolls and draws its tiled background. LoadStageMap reads the
 * whole file into a static buffer, decodes little-endian 32-bit values at fixed offsets into
 * CurrentMap, then loads the stage's tiles. AdvanceScroll moves Play.scroll by the speed code of
 * the current stretch and jumps back at the stage's loop point. DrawBackground turns the scroll
 * into rows of 32-pixel tiles.
 */
#include "gameplay/stage_map.h"

#include <cstdio>

#include "facts/image_table.h"
#include "gameplay/play_state.h"
#include "platform/kit.h"
#include "save/regular_file.h"
#include "services/images.h"

StageMap CurrentMap = {};

namespace {

constexpr int kRowsOnScreen = 15;
constexpr int kHighestTileNumber = image_table::kTileCount;

// The whole file is read at once; the values sit at fixed offsets inside it.
unsigned char fileBytes[kMapFileSize];

int32_t ValueAt(long offset, long bytesRead) {
  // A value that would run past the bytes read is read as 0, so a short file leaves the rest of
  // the map zeroed.
  if (offset + 4 > bytesRead) return 0;
  const unsigned char* p = fileBytes + offset;
  // Little-endian: the bytes 01 00 00 00 give 1.
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}

void DecodeMap(long bytesRead) {
  for (int i = 0; i < kSpeedCodeCount; ++i) {
    CurrentMap.speedCode[i] = ValueAt(kSpeedCodeOffset + 4L * i, bytesRead);
  }
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      CurrentMap.tiles[column][row] = ValueAt(kTilesOffset + kMapRowBytes * row + 4L * column, bytesRead);
    }
  }
}

int TileImage(int column, int row) {
  if (row < 0 || row >= kMapRows) return 0;
  const int32_t tile = CurrentMap.tiles[column][row];
  // An out-of-range tile gives image 0, which DrawBackground passes on as 0 instead of looking it
  // up in Images.
  if (tile < 0 || tile > kHighestTileNumber) return 0;
  return image_table::kFirstTile - 1 + tile;
}

}  // namespace

void StageMapFileName(int stage, char (&name)[16]) {
  // Stage 3 gives save_data03.dat; 16 bytes hold the name for any stage from 0 to 99.
  std::snprintf(name, sizeof name, "save_data%02d.dat", stage);
}

void LoadStageMap(int stage) {
  char name[16];
  StageMapFileName(stage, name);
  std::FILE* file = OpenRegularFileForRead(name);
  // If the file won't open, the function returns before decoding, so CurrentMap keeps whatever it
  // held before.
  if (file == nullptr) return;
  const long bytesRead = static_cast<long>(std::fread(fileBytes, 1, sizeof fileBytes, file));
  std::fclose(file);
  DecodeMap(bytesRead);
  LoadStageTiles(stage);
}

void AdvanceScroll() {
  // The stretch is the scroll in steps of kScrollStretch pixels; it picks which speed code
  // applies.
  const int stretch = static_cast<int>(Play.scroll) / kScrollStretch;
  if (stretch < 0 || stretch >= kSpeedCodeCount) return;
  Play.scroll += ScrollSpeedForCode(CurrentMap.speedCode[stretch]);
  if (Play.stage < 1 || Play.stage > kStageCount) return;
  const int loopAt = StageTiming.scrollLoopAt[Play.stage];
  // For example, with loopAt 10 and loopTo 8, reaching scroll 4480 (screen 10) takes off 2 × 448 =
  // 896, back to screen 8.
  if (static_cast<int>(Play.scroll) / kScreenPixels == loopAt) {
    Play.scroll -= static_cast<float>((loopAt - StageTiming.scrollLoopTo[Play.stage]) * kScreenPixels);
  }
}

void DrawBackground() {
  // Scroll / 32 counts the whole tile rows passed, and bottomY adds the part row: scroll 40 gives
  // first row 1 and a bottom at 440.
  const int firstRow = static_cast<int>(Play.scroll * 0.03125f);
  const int bottomY = 432 + static_cast<int>(Play.scroll) % 32;
  for (int k = 0; k < kRowsOnScreen; ++k) {
    const int y = bottomY - 32 * k;
    for (int column = 0; column < kMapColumns; ++column) {
      const int image = TileImage(column, firstRow + k);
      // Columns start at x = 32, the left edge of the play field.
      DrawImage(32 + 32 * column, y, image == 0 ? 0 : Images[image], 1);
    }
  }
}

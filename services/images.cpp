/*
 * Fills the Images table and draws from it. LoadAllImages loads each sheet into its number, then
 * cuts strips and the background tiles into sub-images of those sheets. LoadStageTiles frees the
 * background and its tiles, then cuts them again from another stage's sheet.
 */
#include "services/images.h"

#include "facts/image_table.h"
#include "platform/kit.h"

int32_t Images[kImageCount] = {};

namespace {

using namespace image_table;

void CutStrip(const CutEntry& cut) {
  for (int number = cut.first; number <= cut.last; ++number) {
    // Sprites of one strip sit side by side on one row: with first 10, x 0 and width 32, sprite 12
    // starts at x 64.
    const int x = cut.x + (number - cut.first) * cut.width;
    Images[number] = CutSubImage(x, cut.y, cut.width, cut.height, Images[cut.sheet]);
  }
}

// Two halves of 15 rows by 12 tiles, the left half numbered first, row by row.
void CutTiles() {
  int number = kFirstTile;
  for (int half = 0; half < 2; ++half) {
    for (int row = 0; row < kTileRows; ++row) {
      for (int column = 0; column < kTilesPerHalfRow; ++column) {
        // Right-half columns start after the left half's kTilesPerHalfRow columns, so column 3 of
        // the right half lies at (kTilesPerHalfRow + 3) * kTileSize.
        const int x = (half * kTilesPerHalfRow + column) * kTileSize;
        Images[number++] = CutSubImage(x, row * kTileSize, kTileSize, kTileSize, Images[kBackground]);
      }
    }
  }
}

}  // namespace

void LoadAllImages() {
  for (const SheetEntry& sheet : kSheets) Images[sheet.number] = LoadImage(sheet.path, 0);
  for (const CutEntry& cut : kCuts) CutStrip(cut);
  CutTiles();
}

void LoadStageTiles(int stage) {
  FreeImage(Images[kBackground]);
  for (int number = kFirstTile; number < kFirstTile + kTileCount; ++number) FreeImage(Images[number]);
  // A stage outside 1..6 falls back to the first stage's sheet; stage 3 uses kStageSheets[2].
  const int index = (stage >= 1 && stage <= 6) ? stage - 1 : 0;
  Images[kBackground] = LoadImage(kStageSheets[index], 0);
  CutTiles();
}

void DrawSprite(int number, float x, float y) {
  DrawImage(static_cast<int>(x), static_cast<int>(y), Images[number], 1);
}

void DrawSpriteStretched(int number, float x, float y, int width, int height) {
  DrawImageStretched(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                     static_cast<int>(y + height), Images[number], 1);
}

void DrawSpriteRotated(int number, float x, float y, int angleDegrees, double scale) {
  int width = 0;
  int height = 0;
  GetImageSize(Images[number], &width, &height);
  const int centreX = static_cast<int>(width / 2 + x);
  const int centreY = static_cast<int>(height / 2 + y);
  DrawImageRotated(centreX, centreY, scale, angleDegrees * 3.1415 / 180, Images[number], 1, 0);
}

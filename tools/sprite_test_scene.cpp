// Draws a still scene with sprites of every kind through the real kit and the game's
// data archives, and saves it as a PNG: a quick look at the whole picture pipeline
// (archive, loader, cut table, rasteriser) without playing.
//
//   sprite_test_scene GAME_FOLDER OUTPUT.png
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "archive/archive_key.h"
#include "frontend/bitmap_text.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "services/images.h"
#include "services/scene.h"
#include "tools/common/game_kit.h"

namespace {

// A 12 × 15 grid at 32-pixel spacing. The 180 cells give tiles 1 to 180, so the modulo by 360
// never wraps.
void DrawBackgroundTiles() {
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 12; ++column) {
      const int tile = 1 + (row * 12 + column) % 360;
      DrawSprite(4000 + tile, 32.0f + 32 * column, 16.0f + 32 * row);
    }
  }
}

void DrawShips() {
  for (int frame = 0; frame < 3; ++frame) DrawSprite(501 + frame, 50.0f + 56 * frame, 400);
  DrawSprite(506, 218, 400);
  for (int frame = 0; frame < 3; ++frame) DrawSprite(511 + frame * 4, 274.0f + 56 * frame, 400);
}

void DrawEnemies() {
  const int small[] = {2001, 2011, 2012, 2013, 2014, 2016, 2017, 2018, 2019, 2020};
  // These calls use the rotated draw path with 0 and 1.0.
  for (int i = 0; i < 10; ++i) DrawSpriteRotated(small[i], 40.0f + 36 * i, 24, 0, 1.0);
  for (int i = 0; i < 3; ++i) DrawSpriteRotated(2021 + i, 40.0f + 68 * i, 64, 0, 1.0);
  DrawSpriteRotated(2041, 244, 64, 0, 1.0);
  DrawSpriteRotated(2111, 312, 64, 0, 1.0);
  for (int i = 0; i < 3; ++i) DrawSpriteRotated(2031 + i, 40.0f + 100 * i, 132, 0, 1.0);
  for (int i = 0; i < 3; ++i) DrawSpriteRotated(2121 + i, 340.0f, 132.0f + 50 * i, 0, 1.0);
}

void DrawBullets() {
  const int bullets[] = {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1111, 1112, 1113, 1114};
  for (int i = 0; i < 13; ++i) {
    // Each bullet is drawn twice: rotated by i × 25 (0 to 300) on one row, and plainly on the row
    // below, so the two draw paths can be compared.
    DrawSpriteRotated(bullets[i], 36.0f + 28 * i, 240, i * 25, 1.0);
    DrawSprite(bullets[i], 36.0f + 28 * i, 272);
  }
  DrawSprite(1001, 40, 310);
}

void DrawEffects() {
  // The mode is set only for the effects and reset afterwards, so the final sprite and the text
  // are drawn without it.
  SetBlend(2, 255);
  for (int i = 0; i < 4; ++i) DrawSprite(1011 + i, 40.0f + 90 * i, 320);
  DrawSpriteRotated(1002, 200, 340, 30, 1.0);
  DrawSprite(1301, 330, 400);
  SetBlend(0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sprite_test_scene GAME_FOLDER OUTPUT.png\n");
    return 2;
  }
  // Resolved against the directory at launch, before the kit is started in the game folder.
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  if (!StartGameKitIn(argv[1], "sprite_test_scene")) return 1;

  // Later draws cover earlier ones, so the tiles go first and the text last.
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawBackgroundTiles();
  DrawEnemies();
  DrawBullets();
  DrawShips();
  DrawEffects();
  DrawSprite(2, 0, 0);
  DrawBitmapText(448, 200, "SPRITE TEST");
  DrawBitmapNumber(448, 240, 1234567890);
  PresentOffscreen();
  const bool saved = KitSaveBackBufferPng(output.string().c_str());
  // The kit is ended whether or not the save worked; the exit code reports the save.
  KitEnd();
  return saved ? 0 : 1;
}

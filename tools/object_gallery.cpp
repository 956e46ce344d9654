// Pictures of every enemy type, every bullet kind and every effect over each stage's
// background, drawn by the game's own spawn and drawing code from the data archives: the
// way to check that everything reads against every background.
//
//   object_gallery GAME_FOLDER OUTPUT_FOLDER
//
// Writes stageN_enemies.png, stageN_bullets.png, stageN_effects.png, stageN_big_effects.png
// and stageN_boss.png for N = 1 to 6.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "archive/archive_key.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullets.h"
#include "gameplay/effects.h"
#include "gameplay/hud.h"
#include "gameplay/play_draw.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "gameplay/stage_map.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "services/images.h"
#include "services/scene.h"
#include "tools/common/game_kit.h"

namespace {

constexpr int kRegularTypes[] = {1, 2, 3, 11, 12, 16, 21, 22, 26, 27, 28, 31, 41, 42, 51, 52, 61, 62, 71, 81, 91};

void ClearField() {
  ClearPool(kPoolEnemies);
  ClearPool(kPoolEnemyBullets);
  ClearPool(kPoolEffects);
  Play.bossActive = 0;
}

void DrawField() {
  Player.alive = 0;  // the gallery shows the enemies and effects alone
  DrawPlayField();
}

bool Save(const std::filesystem::path& folder, int stage, const char* what) {
  PresentOffscreen();
  const std::string path = (folder / ("stage" + std::to_string(stage) + "_" + what + ".png")).string();
  return KitSaveBackBufferPng(path.c_str());
}

void PlaceRegularEnemies() {
  int column = 0;
  float y = 20.0f;
  float rowHeight = 0.0f;
  for (int type : kRegularTypes) {
    const int slot = SpawnEnemy(type, 0.0f, 0.0f);
    Enemy& e = Enemies[slot];
    if (column * 70 + e.width > 384) {
      column = 0;
      y += rowHeight + 8.0f;
      rowHeight = 0.0f;
    }
    e.x = 32.0f + column * 70 + e.halfWidth + 4;
    e.y = 16.0f + y + e.halfHeight;
    rowHeight = std::max(rowHeight, static_cast<float>(e.height));
    column += e.width > 64 ? 2 : 1;
  }
}

// Each kind in a row of eight headings, on the left over the background and on the right
// over the enemies, the way they are met in play.
void PlaceBullets() {
  for (int kind = 1; kind <= 10; ++kind) {
    for (int k = 0; k < 8; ++k) {
      FireEnemyBullet(0, 0, kind, k * 45, 0.0f, 52.0f + 24 * k, 28.0f + 40 * (kind - 1));
    }
  }
  for (int k = 0; k < 3; ++k) SpawnEnemy(71, 260.0f, 10.0f + 140 * k);
  for (int kind = 1; kind <= 10; ++kind) {
    for (int k = 0; k < 4; ++k) {
      FireEnemyBullet(0, 0, kind, k * 90, 0.0f, 300.0f + 24 * k, 28.0f + 40 * (kind - 1));
    }
  }
}

// The small effects in a grid, each drawn `age` frames into its life.
void ShowSmallEffects(int age) {
  constexpr int kTypes[] = {1, 2, 5, 6, 7, 11, 12, 13, 14, 21, 31};
  int index = 0;
  for (int type : kTypes) {
    SpawnEffect(type, 90.0f + 120 * (index % 3), 70.0f + 100 * (index / 3));
    ++index;
  }
  for (int frame = 0; frame < age; ++frame) DrawField();
}

void ShowBigEffects(int age) {
  constexpr int kTypes[] = {3, 4, 22, 32, 34};
  const float places[][2] = {{120, 120}, {320, 120}, {224, 300}, {120, 380}, {300, 380}};
  for (int k = 0; k < 5; ++k) SpawnEffect(kTypes[k], places[k][0], places[k][1]);
  for (int frame = 0; frame < age; ++frame) DrawField();
}

void ShowBoss(int stage) {
  const int boss = SpawnEnemy(100 + stage, 192.0f - 32.0f, 160.0f);
  if (stage == 2) Enemies[boss].drawMode = 21;  // the final form's side pods
  Enemies[boss].hp = Enemies[boss].maxHp * 2 / 3;
  SpawnEnemy(201, 40.0f, 400.0f);  // a marker: invisible, its flash is what shows
  for (int frame = 0; frame < 12; ++frame) {
    UpdateEnemies();
    DrawField();
  }
}

bool DrawStage(const std::filesystem::path& folder, int stage) {
  ResetPlayState(NewGame);
  Play.stage = stage;
  LoadStageMap(stage);
  Play.scroll = 448.0f * 2;
  bool saved = true;
  ClearField();
  PlaceRegularEnemies();
  DrawField();
  saved &= Save(folder, stage, "enemies");
  ClearField();
  PlaceBullets();
  DrawField();
  saved &= Save(folder, stage, "bullets");
  ClearField();
  ShowSmallEffects(6);
  saved &= Save(folder, stage, "effects");
  ClearField();
  ShowBigEffects(5);
  saved &= Save(folder, stage, "big_effects");
  ClearField();
  ShowBoss(stage);
  saved &= Save(folder, stage, "boss");
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: object_gallery GAME_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  std::error_code failure;
  std::filesystem::create_directories(output, failure);
  if (!StartGameKitIn(argv[1], "object_gallery")) return 1;
  FillStageTimingTables();
  bool saved = true;
  for (int stage = 1; stage <= 6; ++stage) saved &= DrawStage(output, stage);
  KitEnd();
  return saved ? 0 : 1;
}

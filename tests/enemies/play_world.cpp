/*
 * Builds the shared fixture for the enemy tests. SetUp saves the global image table, blanks it and
 * gives each listed image number an offscreen surface of its sprite size, then resets the play
 * state, the four pools, the score, the difficulty and the ship, and seeds rand with 1. TearDown
 * puts the saved handles back. The helpers only read global state that the code under test writes:
 * the started-sound log, the effect records and the enemy records.
 */
#include "enemies/play_world.h"

#include <cstdlib>

#include "enemies/enemy.h"
#include "gameplay/effect.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "platform/kit.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/sounds.h"

namespace {

// An inclusive run of image numbers that all get surfaces of one size.
struct SpriteRange {
  int first, last, width, height;
};

// The image numbers the enemies, bullets, effects and the boss gauge draw, at their sizes.
constexpr SpriteRange kSprites[] = {
    {3, 5, 32, 32},        {6, 6, 320, 32},       {1011, 1017, 96, 96},   {1021, 1028, 96, 96},
    {1031, 1035, 64, 64},  {1041, 1055, 32, 32},  {1101, 1109, 32, 32},   {1111, 1114, 32, 32},
    {1311, 1312, 256, 256}, {1313, 1313, 320, 32}, {2001, 2001, 32, 32},  {2011, 2020, 32, 32},
    {2021, 2023, 64, 64},  {2031, 2033, 96, 96},  {2041, 2041, 64, 64},   {2101, 2101, 192, 256},
    {2111, 2111, 64, 64},  {2116, 2116, 64, 64},  {2121, 2123, 48, 48},   {2131, 2131, 256, 128},
    {2141, 2143, 48, 48},  {2151, 2151, 320, 320},
};

}  // namespace

void PlayWorldTest::SetUp() {
  HeadlessKitTest::SetUp();
  savedImages_.assign(Images, Images + kImageCount);
  // Images outside kSprites keep handle 0, which ImageOf turns back into 0.
  for (int32_t& image : Images) image = 0;
  for (const SpriteRange& range : kSprites) {
    for (int n = range.first; n <= range.last; ++n) Images[n] = MakeOffscreen(range.width, range.height);
  }
  Play = PlayState{};
  Play.stage = 1;
  Pools = PoolBookkeeping{};
  for (PoolKind kind : {kPoolPlayerShots, kPoolEnemies, kPoolEnemyBullets, kPoolEffects}) ClearPool(kind);
  ResetScore();
  Settings.difficulty = Difficulty::Normal;
  Player = PlayerShip{};
  Player.x = kShipStartX;
  Player.y = kShipStartY;
  Player.alive = 1;
  // A fixed seed makes any random spread repeat from run to run.
  std::srand(1);
  // Drains sounds left from earlier tests, so the first SoundsPlayed call sees only this test's
  // sounds.
  SoundsPlayed();
}

void PlayWorldTest::TearDown() {
  for (int n = 0; n < kImageCount; ++n) Images[n] = savedImages_[n];
  HeadlessKitTest::TearDown();
}

std::vector<int32_t> PlayWorldTest::SoundsPlayed() {
  int32_t ids[kStartedSoundLogSize];
  // Taking the log empties it, which is why each call returns only the sounds played since the
  // last one.
  const int count = TakeStartedSounds(ids);
  return std::vector<int32_t>(ids, ids + count);
}

std::vector<int32_t> PlayWorldTest::LiveEffectTypes() {
  std::vector<int32_t> types;
  for (const Effect& effect : Effects) {
    if (effect.active == 1) types.push_back(effect.type);
  }
  return types;
}

int PlayWorldTest::LiveEnemies() {
  int live = 0;
  for (const Enemy& enemy : Enemies) live += enemy.active == 1 ? 1 : 0;
  return live;
}

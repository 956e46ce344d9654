// The enemy pool: the type table through SpawnEnemy, culls, the removal paths, the boss
// status and drawing.
#include <algorithm>
#include <climits>

#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_bullets.h"
#include "enemies/play_world.h"
#include "gameplay/effect.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "platform/test_hooks.h"
#include "services/images.h"

namespace {

using EnemyPoolTest = PlayWorldTest;

// Expected record for one enemy type. The height is never stored as such: the test checks it as
// halfHeight (height / 2) and marginY (height).
struct TypeRowCase {
  int type;
  int hp, score, image, deathEffect, deathSound, angle;
  float speed;
  int layer, width, height;
  float hitHalfWidth, hitHalfHeight, marginX;
  int drawMode, animCells, animFrames;
};

// One row per shape of table entry, the ends of every shared row among them.
constexpr TypeRowCase kTypeRows[] = {
    {1, 10, 100, 2001, 1, 21, 90, 2.0f, 2, 32, 32, 16, 16, 32, 0, 1, 0},
    {3, 100, 200, 2041, 2, 22, 90, 0.5f, 2, 64, 64, 32, 32, 64, 0, 1, 0},
    {12, 1, 100, 2015, 1, 21, 90, 4.0f, 2, 32, 32, 16, 16, 32, 1, 2, 2},
    {16, 3, 100, 2012, 1, 21, 90, 6.0f, 2, 32, 32, 16, 16, 32, 11, 1, 0},
    {22, 1, 50, 2017, 1, 21, 90, 6.0f, 2, 32, 32, 16, 16, 32, 1, 2, 2},
    {28, 1, 50, 2013, 1, 21, 0, 4.0f, 2, 32, 32, 16, 16, 32, 11, 1, 0},
    {31, 2, 100, 2019, 1, 21, 90, 5.0f, 2, 32, 32, 16, 16, 32, 1, 2, 2},
    {42, 30, 300, 2021, 1, 22, 90, 6.0f, 2, 64, 64, 32, 16, 64, 0, 1, 0},
    {62, 100, 800, 2023, 2, 22, 90, 6.0f, 2, 64, 64, 32, 16, 64, 0, 1, 0},
    {81, 80, 1000, 2032, 3, 23, 90, 7.2f, 2, 96, 96, 48, 48, 96, 0, 1, 0},
    {101, 500, 3000, 2101, 4, 24, 90, 3.0f, 1, 192, 256, 96, 128, 192, 0, 1, 0},
    {105, 1500, 20000, 2141, 4, 24, 90, 3.0f, 1, 48, 48, 20, 20, 48, 1, 3, 8},
    {106, 2000, 50000, 2151, 4, 24, 90, 3.0f, 1, 320, 320, 160, 160, 320, 0, 1, 0},
    {202, 9999, 0, 0, 0, 0, 0, 0.0f, 1, 0, 0, 0, 0, 0, 0, 1, 0},
};

// Clearing the pool before each row makes every spawn land in slot 0, so the slot index is checked
// too.
TEST_F(EnemyPoolTest, SpawnFillsTheRecordFromTheTypeTable) {
  for (const TypeRowCase& row : kTypeRows) {
    SCOPED_TRACE(row.type);
    ClearPool(kPoolEnemies);
    const int slot = SpawnEnemy(row.type, 100.0f, 50.0f);
    ASSERT_EQ(slot, 0);
    const Enemy& e = Enemies[slot];
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.type, row.type);
    EXPECT_EQ(e.hp, row.hp);
    EXPECT_EQ(e.scoreValue, row.score);
    EXPECT_EQ(e.image, row.image);
    EXPECT_EQ(e.deathEffect, row.deathEffect);
    EXPECT_EQ(e.deathSound, row.deathSound);
    EXPECT_EQ(e.angle, row.angle);
    EXPECT_FLOAT_EQ(e.speed, row.speed);
    EXPECT_EQ(e.layer, row.layer);
    EXPECT_EQ(e.width, row.width);
    EXPECT_EQ(e.halfHeight, row.height / 2);
    EXPECT_FLOAT_EQ(e.hitHalfWidth, row.hitHalfWidth);
    EXPECT_FLOAT_EQ(e.hitHalfHeight, row.hitHalfHeight);
    EXPECT_FLOAT_EQ(e.marginX, row.marginX);
    EXPECT_FLOAT_EQ(e.marginY, static_cast<float>(row.height));
    EXPECT_EQ(e.drawMode, row.drawMode);
    EXPECT_EQ(e.animCells, row.animCells);
    EXPECT_EQ(e.animFrames, row.animFrames);
    // Every type stores its point 32 right and 16 down of the one given, whatever its size: 100
    // becomes 132 and 50 becomes 66.
    EXPECT_FLOAT_EQ(e.x, 132.0f);
    EXPECT_FLOAT_EQ(e.y, 66.0f);
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.timer, 0);
    // Only types 101 to 106 start in boss phase 1; every other row starts in phase 0.
    EXPECT_EQ(e.bossPhase, row.type >= 101 && row.type <= 106 ? 1 : 0);
  }
}

TEST_F(EnemyPoolTest, TypesOutsideTheTableCreateNothing) {
  // Gaps between table entries, values just past its ends and negatives all return -1 and leave
  // the pool untouched.
  for (int type : {-1, 0, 4, 13, 100, 107, 200, 203, 99999}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(SpawnEnemy(type, 100.0f, 50.0f), -1);
    EXPECT_EQ(Pools.enemyCount, 0);
    EXPECT_EQ(LiveEnemies(), 0);
  }
}

TEST_F(EnemyPoolTest, DirModeMirrorsOnTheRightHalfOnly) {
  struct Case {
    int type;
    float fieldX;
    int dir;
  };
  // Types 11 and 201 flip to dir -1 from 193 on, while 192.9 still counts as the left half. Types
  // 12 and 1 keep dir 1 even far to the right.
  constexpr Case kCases[] = {
      {11, 193.0f, -1}, {11, 192.0f, 1}, {11, 192.9f, 1}, {201, 193.0f, -1},  // dir mode 1
      {12, 300.0f, 1},  {1, 300.0f, 1},                                     // dir mode 0
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.type << " at " << c.fieldX);
    ClearPool(kPoolEnemies);
    EXPECT_EQ(Enemies[SpawnEnemy(c.type, c.fieldX, 0.0f)].dir, c.dir);
  }
}

// Slots fill in order 0, 1, 2 and so on. The boss spawn that finds no slot leaves bossActive at 0,
// so boss status is set only when a slot is taken.
TEST_F(EnemyPoolTest, AFullPoolDropsTheSpawnSilently) {
  for (int k = 0; k < kEnemyCapacity; ++k) ASSERT_EQ(SpawnEnemy(1, 10.0f, 10.0f), k);
  EXPECT_EQ(SpawnEnemy(101, 10.0f, 10.0f), -1);
  EXPECT_EQ(Pools.enemyCount, kEnemyCapacity);
  EXPECT_EQ(Pools.enemyTop, kEnemyCapacity - 1);
  EXPECT_EQ(Play.bossActive, 0);
}

TEST_F(EnemyPoolTest, TopFollowsTheHighestLiveSlotThroughRemovals) {
  for (int k = 0; k < 5; ++k) SpawnEnemy(1, 10.0f, 10.0f);
  struct Step {
    int removed;
    int top, count;
  };
  // Trace: removing 4 drops top to 3. Removing 2 leaves it at 3, since slot 3 is still live.
  // Removing 3 skips the empty slot 2 down to 1. Removing 0 keeps it at 1, and removing 1 leaves
  // top 0 and count 0.
  constexpr Step kSteps[] = {{4, 3, 4}, {2, 3, 3}, {3, 1, 2}, {0, 1, 1}, {1, 0, 0}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.removed);
    // A y of 1000 is far below any margin, so CullEnemy always removes the enemy.
    Enemies[step.removed].y = 1000.0f;
    EXPECT_EQ(CullEnemy(step.removed), 1);
    EXPECT_EQ(Pools.enemyTop, step.top);
    EXPECT_EQ(Pools.enemyCount, step.count);
  }
  // Once the pool is empty, the next spawn reuses slot 0.
  EXPECT_EQ(SpawnEnemy(1, 10.0f, 10.0f), 0);
}

TEST_F(EnemyPoolTest, CullKeepsAnEnemyUntilItIsBeyondItsMargin) {
  struct Case {
    float x, y;
    int removed;
  };
  // A 32x32 enemy may go 32 pixels past the field (32..416, 16..464); positions truncate.
  constexpr Case kCases[] = {
      {200.0f, 496.0f, 0}, {200.0f, 496.9f, 0}, {200.0f, 497.0f, 1}, {200.0f, -16.0f, 0},
      {200.0f, -16.9f, 0}, {200.0f, -17.0f, 1}, {0.0f, 200.0f, 0},   {-0.9f, 200.0f, 0},
      {-1.0f, 200.0f, 1},  {448.9f, 200.0f, 0}, {449.0f, 200.0f, 1},
  };
  // Worked bounds: the bottom limit is 464 + 32 = 496, so 496.9 truncates to 496 and stays while
  // 497 goes. At the top, -16.9 truncates toward zero to -16 and stays, while -17 goes. On the
  // left, 32 - 32 = 0, so -0.9 stays and -1 goes. On the right, 416 + 32 = 448, so 448.9 stays and
  // 449 goes.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ClearPool(kPoolEnemies);
    const int slot = SpawnEnemy(1, 0.0f, 0.0f);
    Enemies[slot].x = c.x;
    Enemies[slot].y = c.y;
    EXPECT_EQ(CullEnemy(slot), c.removed);
    EXPECT_EQ(Enemies[slot].active, 1 - c.removed);
    EXPECT_EQ(Pools.enemyCount, 1 - c.removed);
  }
  // A cull is silent: no sound, no effect and no score.
  EXPECT_TRUE(SoundsPlayed().empty());
  EXPECT_TRUE(LiveEffectTypes().empty());
  EXPECT_EQ(Score.score, 0);
}

TEST_F(EnemyPoolTest, ARegularKillExplodesAndScoresWithTheSlashMultiplier) {
  Score.slashCount = 4;
  const int slot = SpawnEnemy(41, 100.0f, 100.0f);
  KillEnemy(slot);
  EXPECT_EQ(Enemies[slot].active, 0);
  EXPECT_EQ(Pools.enemyCount, 0);
  // The multiplier is slashCount + 1, so a slash count of 4 gives 5 × 300.
  EXPECT_EQ(Score.score, 5 * 300);
  EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{22});
  EXPECT_EQ(LiveEffectTypes(), std::vector<int32_t>(7, 2));  // three large and four small blasts
  KillEnemy(slot);  // already gone: nothing more
  EXPECT_EQ(Score.score, 5 * 300);
  EXPECT_EQ(Pools.enemyCount, 0);
}

// The regulars on either side put the boss in slot 1, so bossIndex is checked against a middle
// slot.
TEST_F(EnemyPoolTest, ABossTakesTwoGaugesAndScoresOnlyOnTheSecond) {
  SpawnEnemy(1, 10.0f, 10.0f);
  const int boss = SpawnEnemy(101, 150.0f, -100.0f);
  SpawnEnemy(1, 200.0f, 10.0f);
  EXPECT_EQ(Play.bossActive, 1);
  EXPECT_EQ(Play.bossIndex, boss);
  EXPECT_EQ(Play.bossTimeLeft, 5939);
  for (int k = 0; k < 30; ++k) FireEnemyBullet(0, 0, 1, 90, 1.0f, 100.0f, 100.0f);
  // Drains the sound log so only the kill's sounds are compared below.
  SoundsPlayed();

  // The first kill of a boss never removes it. It moves to phase 2 with a fresh gauge of 250,
  // state 10 and timer 1, and it scores nothing.
  KillEnemy(boss);
  const Enemy& e = Enemies[boss];
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.bossPhase, 2);
  EXPECT_EQ(e.maxHp, 250);
  EXPECT_EQ(e.hp, 250);
  EXPECT_EQ(e.state, 10);
  EXPECT_EQ(e.timer, 1);
  EXPECT_EQ(Score.score, 0);
  // Each of the 30 bullets is cleared and leaves one type 5 effect.
  EXPECT_EQ(Pools.bulletCount, 0);
  EXPECT_EQ(Pools.enemyCount, 3);
  EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{23});
  std::vector<int32_t> effects = LiveEffectTypes();
  EXPECT_EQ(std::count(effects.begin(), effects.end(), 5), 30);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), 3), 17);  // ring and sixteen blasts

  Score.slashCount = 1;
  FireEnemyBullet(0, 0, 1, 90, 1.0f, 100.0f, 100.0f);
  KillEnemy(boss);
  // Slash count 1 doubles the boss's 3000.
  EXPECT_EQ(Score.score, 2 * 3000);
  EXPECT_EQ(Play.bossActive, 0);
  EXPECT_EQ(Play.stageClearCounter, 1);
  // The final kill takes both regulars along, so the count falls to 0. Their two sound 21s follow
  // the boss's 24.
  EXPECT_EQ(Pools.enemyCount, 0);
  EXPECT_EQ(Pools.enemyTop, 0);
  EXPECT_EQ(LiveEnemies(), 0);
  EXPECT_EQ(Pools.bulletCount, 0);
  EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{24, 21, 21}));
}

// One end-of-frame step with a single frame left destroys the boss and also clears the regular
// enemy. With slash count 2 the score is 3 × 10000.
TEST_F(EnemyPoolTest, TheTimeLimitDestroysALiveBossWithItsFullScore) {
  const int boss = SpawnEnemy(103, 150.0f, 50.0f);
  SpawnEnemy(11, 10.0f, 10.0f);
  Score.slashCount = 2;
  Play.bossTimeLeft = 1;
  AdvanceEndOfFrameCounters();
  EXPECT_EQ(Enemies[boss].active, 0);
  EXPECT_EQ(Score.score, 3 * 10000);
  EXPECT_EQ(Play.bossActive, 0);
  EXPECT_EQ(Play.stageClearCounter, 2);  // started at 1 and counted in the same frame
  EXPECT_EQ(Pools.enemyCount, 0);
}

TEST_F(EnemyPoolTest, OnlyALiveBossCanTimeOut) {
  // The boss status ends with the boss when everything is cleared away ...
  SpawnEnemy(101, 150.0f, 50.0f);
  KillAllEnemies();
  EXPECT_EQ(Play.bossActive, 0);
  // ... and a regular enemy that later takes the boss's old slot never falls as the boss.
  const int regular = SpawnEnemy(1, 10.0f, 10.0f);
  // KillAllEnemies leaves bossIndex pointing at the freed slot, which the next spawn reuses.
  ASSERT_EQ(regular, Play.bossIndex);
  Play.bossActive = 1;
  // Forcing bossActive is not enough: a time-out destroys nothing when the slot holds a regular
  // enemy. Indices below 0 or past the pool are ignored too.
  BossTimeOut();
  EXPECT_EQ(Enemies[regular].active, 1);
  EXPECT_EQ(Score.score, 0);
  EXPECT_EQ(Play.stageClearCounter, 0);
  Play.bossIndex = -5;
  BossTimeOut();
  Play.bossIndex = 100000;
  BossTimeOut();
  EXPECT_EQ(Pools.enemyCount, 1);
}

TEST_F(EnemyPoolTest, KillAllExplodesEveryEnemyWithoutScore) {
  SpawnEnemy(1, 10.0f, 10.0f);
  // Slash count 3 is set before the kill to show that KillAllEnemies scores nothing even with a
  // multiplier.
  SpawnEnemy(201, 10.0f, 10.0f);  // the marker has no sound and no effect
  SpawnEnemy(51, 100.0f, 10.0f);
  Score.slashCount = 3;
  KillAllEnemies();
  EXPECT_EQ(LiveEnemies(), 0);
  EXPECT_EQ(Pools.enemyCount, 0);
  EXPECT_EQ(Pools.enemyTop, 0);
  EXPECT_EQ(Score.score, 0);
  EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(LiveEffectTypes(), (std::vector<int32_t>{1, 1}));
}

// A boss beaten during its entry still glides to a defined home: below its spawn point on
// the entry's end line, in exactly 30 frames, and then starts its final state.
TEST_F(EnemyPoolTest, ABossBeatenDuringItsEntryGlidesHome) {
  struct Case {
    int type;
    float homeY;
  };
  // Both boss sizes end at x 182 (spawn x 150 + 32), even though the boss was pushed 40 pixels
  // aside. The glide lasts 30 updates after the kill: still state 10 after 29 and state 11 on the
  // 30th.
  for (const Case& c : {Case{101, 136.0f}, Case{106, 196.0f}}) {
    SCOPED_TRACE(c.type);
    ClearPool(kPoolEnemies);
    const int boss = SpawnEnemy(c.type, 150.0f, -200.0f);
    for (int k = 0; k < 5; ++k) UpdateEnemies();
    Enemies[boss].x += 40.0f;  // pushed aside, to see the glide in both directions
    KillEnemy(boss);
    for (int k = 0; k < 29; ++k) UpdateEnemies();
    EXPECT_EQ(Enemies[boss].state, 10);
    UpdateEnemies();
    EXPECT_EQ(Enemies[boss].state, 11);
    EXPECT_NEAR(Enemies[boss].x, 182.0f, 0.01f);
    EXPECT_NEAR(Enemies[boss].y, c.homeY, 0.01f);
  }
}

TEST_F(EnemyPoolTest, TheEntryEndsBelowItsLineAndThatBecomesHome) {
  // The spawn y of -50 is stored as -34.
  const int boss = SpawnEnemy(102, 150.0f, -50.0f);  // stored y -34, three pixels a frame
  int frames = 0;
  while (Enemies[boss].state == 1 && frames < 200) {
    UpdateEnemies();
    ++frames;
  }
  EXPECT_EQ(frames, 57);  // -34 + 3 x 57 = 137, the first y past 136
  EXPECT_NEAR(Enemies[boss].homeY, 137.0f, 0.01f);
  EXPECT_NEAR(Enemies[boss].homeX, Enemies[boss].x, 0.001f);
}

// Fields taken from a recorded DrawImageRotated call: the handle is args[4], the centre is args[0]
// and args[1], and args[3] is converted from radians to degrees.
struct RecordedDraw {
  int handle;
  int centreX, centreY;
  double angleDegrees;
};

std::vector<RecordedDraw> RotatedDraws() {
  std::vector<RecordedDraw> draws;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation != "DrawImageRotated") continue;
    draws.push_back({static_cast<int>(call.args[4]), static_cast<int>(call.args[0]),
                     static_cast<int>(call.args[1]), call.args[3] * 180.0 / 3.1415});
  }
  return draws;
}

// Maps a recorded handle back to its image number by linear search. Handles of 0 or below, and
// unknown handles, give 0.
int ImageOf(int handle) {
  for (int n = 0; n < kImageCount; ++n) {
    if (Images[n] == handle && handle > 0) return n;
  }
  return 0;
}

TEST_F(EnemyPoolTest, AnAnimationShowsEachCellForItsFramesAndStopsWhenFrozen) {
  // Expected cells: frames 0–1 show 2015 and 2–3 show 2016. The frozen frames 5 and 6 do not
  // advance the count, so 2015 is held from frame 4 through 7 before 2016 returns at 8.
  SpawnEnemy(11, 100.0f, 100.0f);  // two cells (2015, 2016) of two frames
  std::vector<int> cells;
  for (int frame = 0; frame < 10; ++frame) {
    Play.frozen = frame == 5 || frame == 6 ? 1 : 0;
    KitStartRecording();
    DrawEnemies(2);
    KitStopRecording();
    const auto draws = RotatedDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The sprite is centred on the stored point: spawn (100, 100) is stored as (132, 116).
    EXPECT_EQ(draws[0].centreX, 132);
    EXPECT_EQ(draws[0].centreY, 116);
    cells.push_back(ImageOf(draws[0].handle));
  }
  EXPECT_EQ(cells, (std::vector<int>{2015, 2015, 2016, 2016, 2015, 2015, 2015, 2015, 2016, 2016}));
}

TEST_F(EnemyPoolTest, DrawModesAndLayers) {
  SpawnEnemy(16, 100.0f, 100.0f);   // ring mode, layer 2
  SpawnEnemy(101, 200.0f, 200.0f);  // plain, layer 1
  SpawnEnemy(201, 50.0f, 50.0f);    // no sprite, layer 1
  const int pods = SpawnEnemy(1, 300.0f, 300.0f);
  Enemies[pods].drawMode = 21;
  const int hidden = SpawnEnemy(1, 300.0f, 300.0f);
  Enemies[hidden].drawMode = 7;
  // At 6 degrees a frame, one full turn takes 60 frames. After 61 warm-up calls, the recorded call
  // is the 62nd and shows the ring at 6 degrees.
  for (int frame = 0; frame < 61; ++frame) DrawEnemies(2);  // one full turn of the ring and one more frame
  KitStartRecording();
  DrawEnemies(2);
  KitStopRecording();
  auto draws = RotatedDraws();
  // Five draws on layer 2: the ring 2011, the type 16 sprite 2012, the pods enemy's own 2001, and
  // two 2116 pods 64 pixels to either side of stored x 332. The drawMode 7 enemy draws nothing.
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(ImageOf(draws[0].handle), 2011);
  EXPECT_NEAR(draws[0].angleDegrees, 6.0, 1e-9);
  EXPECT_EQ(ImageOf(draws[1].handle), 2012);
  EXPECT_EQ(ImageOf(draws[2].handle), 2001);
  EXPECT_EQ(ImageOf(draws[3].handle), 2116);
  EXPECT_EQ(draws[3].centreX, 332 - 64);
  EXPECT_EQ(draws[4].centreX, 332 + 64);
  EXPECT_EQ(draws[4].centreY, 316);
  KitStartRecording();
  DrawEnemies(1);
  KitStopRecording();
  draws = RotatedDraws();
  // On layer 1, only the boss is drawn. The marker of type 201 has no sprite.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(ImageOf(draws[0].handle), 2101);
  EXPECT_EQ(draws[0].centreX, 232);
  EXPECT_EQ(draws[0].centreY, 216);
}

// A recorded draw of the gauge: the image number and the raw call arguments.
struct GaugeDraw {
  int image;
  std::vector<double> args;
};

std::vector<GaugeDraw> GaugeDraws() {
  std::vector<GaugeDraw> draws;
  for (const KitCall& call : KitRecordedCalls()) {
    // DrawImage carries its handle in args[2], and DrawImageStretched carries it in args[4].
    if (call.operation == "DrawImage") draws.push_back({ImageOf(int(call.args[2])), call.args});
    if (call.operation == "DrawImageStretched") draws.push_back({ImageOf(int(call.args[4])), call.args});
  }
  return draws;
}

TEST_F(EnemyPoolTest, TheBossGaugeShowsTheCurrentGaugeAndNeverDividesByZero) {
  KitStartRecording();
  DrawBossGauge();
  EXPECT_TRUE(GaugeDraws().empty());  // no boss, no gauge
  const int boss = SpawnEnemy(101, 150.0f, 50.0f);
  struct Case {
    int hp, maxHp, phase;
    int image;
    double right;
  };
  // The bar stretches from x 74 to 74 + 300 × hp / maxHp, truncated: 333/500 gives 199.8, so 273,
  // and 1/250 gives 75. With maxHp 0 the bar ends at 74 with no division. The bar uses image 4 in
  // phase 1 and image 5 in phase 2.
  constexpr Case kCases[] = {
      {500, 500, 1, 4, 374}, {333, 500, 1, 4, 74 + 199}, {250, 250, 2, 5, 374}, {1, 250, 2, 5, 75},
      {0, 0, 2, 5, 74},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hp);
    Enemies[boss].hp = c.hp;
    Enemies[boss].maxHp = c.maxHp;
    Enemies[boss].bossPhase = c.phase;
    KitStartRecording();
    DrawBossGauge();
    KitStopRecording();
    const auto draws = GaugeDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The frame image 6 is drawn first, at x 64.
    EXPECT_EQ(draws[0].image, 6);
    EXPECT_EQ(draws[0].args[0], 64);
    EXPECT_EQ(draws[1].image, c.image);
    EXPECT_EQ(draws[1].args, (std::vector<double>{74, 21, c.right, 53, double(Images[c.image]), 1}));
  }
}

}  // namespace

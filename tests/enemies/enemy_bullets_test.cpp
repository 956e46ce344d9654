// Enemy bullets: aiming and its random draws, the kind table, movement, culls, the screen
// strike's two-frame life, cancelling and drawing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_bullets.h"
#include "enemies/play_world.h"
#include "gameplay/effect.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "platform/test_hooks.h"
#include "services/images.h"

namespace {

using EnemyBulletTest = PlayWorldTest;

// Reads the slot at the pool's top index, which these tests treat as the bullet just fired.
const EnemyBullet& LastBullet() { return EnemyBullets[Pools.bulletTop]; }

// Each case fires one zero-spread bullet from (x, y): mode 1 aims at the ship, mode 0 takes the
// angle as given, and mode 2 aims at the slot 0 enemy's target. For example, from (0, 0) the
// target (100, 100) lies at 45 degrees, and a relative angle of -20 gives 25.
TEST_F(EnemyBulletTest, HeadingsOfTheAimModes) {
  struct Case {
    const char* what;
    int aimMode, spread, angle;
    float x, y;
    int heading;
  };
  // The ship is at (224, 400); the slot 0 enemy's target is (100, 100).
  const Case kCases[] = {
      {"straight above the ship", 1, 0, 0, 224.0f, 300.0f, 90},
      {"down-right diagonal", 1, 0, 0, 124.0f, 300.0f, 45},
      {"down-left diagonal", 1, 0, 0, 324.0f, 300.0f, 135},
      {"up-right diagonal", 1, 0, 0, 124.0f, 500.0f, -45},
      {"up-left diagonal", 1, 0, 0, 324.0f, 500.0f, -135},
      {"straight below, with a relative angle", 1, 0, 10, 224.0f, 500.0f, -80},
      {"the sum is truncated, not the direction", 1, 0, 10, 124.0f, 400.873f, 9},
      // The game's pi of 3.1415 lifts these a hair over the whole degree; true pi would not.
      {"nearly level, from the right and above", 1, 0, 0, 424.0f, 393.0f, 178},
      {"from the right and below", 1, 0, 0, 424.0f, 465.0f, -162},
      {"fixed beyond a full turn", 0, 0, 450, 0.0f, 0.0f, 450},
      {"fixed negative", 0, 0, -30, 0.0f, 0.0f, -30},
      {"at the target", 2, 0, 0, 100.0f, 0.0f, 90},
      {"at the target with a relative angle", 2, 0, -20, 0.0f, 0.0f, 25},
  };
  // The enemy takes slot 0 of the empty pool, and slot 0 is the one whose target mode 2 reads.
  SpawnEnemy(1, 0.0f, 0.0f);
  SetEnemyTarget(0, 100.0f, 100.0f);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    FireEnemyBullet(c.aimMode, c.spread, 1, c.angle, 2.0f, c.x, c.y);
    EXPECT_EQ(LastBullet().angle, c.heading);
    EXPECT_FLOAT_EQ(LastBullet().x, c.x);
    EXPECT_FLOAT_EQ(LastBullet().speed, 2.0f);
  }
}

// A replay depends on every shot taking its random numbers exactly as the game always has:
// one draw per aimed or fixed shot (even without spread), none for a shot at a target, and
// the same draws when the pool is full or the kind unknown.
TEST_F(EnemyBulletTest, RandomDrawsPerShot) {
  // `draws` is how many std::rand values the fire must consume for the sequence to stay in step.
  struct Case {
    const char* what;
    int aimMode, kind;
    bool fillPool;
    int draws;
  };
  const Case kCases[] = {
      {"aimed", 1, 1, false, 1}, {"fixed", 0, 3, false, 1},        {"other aim modes are fixed", 7, 3, false, 1},
      {"at the target", 2, 5, false, 0}, {"full pool", 1, 1, true, 1}, {"unknown kind", 0, 12, false, 1},
  };
  SpawnEnemy(1, 0.0f, 0.0f);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ClearPool(kPoolEnemyBullets);
    // The filler shots use mode 2, which draws nothing, so filling the pool leaves the sequence
    // untouched.
    for (int k = 0; c.fillPool && k < kEnemyBulletCapacity; ++k) FireEnemyBullet(2, 0, 1, 0, 1.0f, 0, 0);
    // Reseeding, firing and then reading one value is compared with reseeding and skipping `draws`
    // values. The two agree only if the fire took exactly that many numbers.
    std::srand(99);
    FireEnemyBullet(c.aimMode, 0, c.kind, 0, 1.0f, 200.0f, 200.0f);
    const int next = std::rand();
    std::srand(99);
    for (int k = 0; k < c.draws; ++k) std::rand();
    EXPECT_EQ(next, std::rand());
  }
}

// Spread 5 about 90 must reach every whole degree from 85 to 95. The aimed shot from straight
// above the ship is centred on 90, so spread 3 gives 87 to 93. The 400 repetitions make a missed
// degree unlikely.
TEST_F(EnemyBulletTest, SpreadCoversEveryWholeDegreeEitherSide) {
  std::set<int> fixedHeadings;
  std::set<int> aimedHeadings;
  for (int k = 0; k < 400; ++k) {
    FireEnemyBullet(0, 5, 1, 90, 1.0f, 200.0f, 200.0f);
    fixedHeadings.insert(LastBullet().angle);
    FireEnemyBullet(1, 3, 1, 0, 1.0f, 224.0f, 300.0f);
    aimedHeadings.insert(LastBullet().angle);
    ClearPool(kPoolEnemyBullets);
  }
  EXPECT_EQ(fixedHeadings, (std::set<int>{85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95}));
  EXPECT_EQ(aimedHeadings, (std::set<int>{87, 88, 89, 90, 91, 92, 93}));
}

// Among the sampled kinds, the image is 1100 plus the kind, kinds 4 to 6 rotate with drawAngle
// 130, and kind 10 jumps to image 1111 and is the only animated one, with eight cells times
// frames.
TEST_F(EnemyBulletTest, TheKindTable) {
  struct Case {
    int kind;
    int image, drawMode, drawAngle;
  };
  constexpr Case kCases[] = {
      {1, 1101, 1, 0}, {3, 1103, 1, 0}, {4, 1104, 2, 130}, {6, 1106, 2, 130},
      {7, 1107, 1, 0}, {9, 1109, 1, 0}, {10, 1111, 3, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    FireEnemyBullet(0, 0, c.kind, 40, 3.0f, 100.0f, 120.0f);
    const EnemyBullet& b = LastBullet();
    EXPECT_EQ(b.image, c.image);
    EXPECT_EQ(b.drawMode, c.drawMode);
    EXPECT_EQ(b.drawAngle, c.drawAngle);
    EXPECT_EQ(b.moveKind, 1);
    EXPECT_EQ(b.width, 32);
    EXPECT_EQ(b.halfHeight, 16);
    EXPECT_FLOAT_EQ(b.hitHalfWidth, 3.0f);
    EXPECT_FLOAT_EQ(b.marginY, 32.0f);
    EXPECT_EQ(b.animCells * b.animFrames, c.kind == 10 ? 8 : 0);
  }
  // For mode 2 the second argument names the enemy whose target is used. None of these six calls
  // adds a bullet, because the kinds are unknown or the index is out of range, so the count stays
  // at the seven from the table.
  for (int kind : {0, -1, 12, 1000}) FireEnemyBullet(0, 0, kind, 0, 1.0f, 100.0f, 100.0f);
  FireEnemyBullet(2, -1, 1, 0, 1.0f, 100.0f, 100.0f);
  FireEnemyBullet(2, kEnemyCapacity, 1, 0, 1.0f, 100.0f, 100.0f);
  EXPECT_EQ(Pools.bulletCount, 7);

  // Kind 11, the screen strike, drops the aim, the angle 77 and the speed 5. It keeps a 640 by 480
  // half-extent hit box and is never drawn.
  FireEnemyBullet(1, 0, 11, 77, 5.0f, 320.0f, 240.0f);
  const EnemyBullet& strike = LastBullet();
  EXPECT_EQ(strike.moveKind, 11);
  EXPECT_EQ(strike.angle, 0);
  EXPECT_FLOAT_EQ(strike.speed, 0.0f);
  EXPECT_FLOAT_EQ(strike.hitHalfWidth, 640.0f);
  EXPECT_FLOAT_EQ(strike.hitHalfHeight, 480.0f);
  EXPECT_FLOAT_EQ(strike.marginX, 0.0f);
  EXPECT_EQ(strike.drawMode, 0);
}

TEST_F(EnemyBulletTest, BulletsMoveAlongTheirHeadingAndAreCulledBeyondTheirMargin) {
  struct Case {
    float x, y;
    int angle;
    float speed;
    bool stays;
  };
  // Ordinary bullets live inside x 0..448 and y -16..496 after truncation.
  constexpr Case kCases[] = {
      {448.9f, 200.0f, 0, 0.0f, true},  {449.0f, 200.0f, 0, 0.0f, false}, {447.0f, 200.0f, 0, 2.0f, false},
      {-0.9f, 200.0f, 0, 0.0f, true},   {-1.0f, 200.0f, 0, 0.0f, false}, {200.0f, 494.0f, 90, 2.0f, true},
      {200.0f, 495.0f, 90, 2.0f, false}, {200.0f, -16.0f, 270, 0.0f, true}, {200.0f, -16.0f, 270, 1.0f, false},
  };
  // Each case takes one movement step and then checks the cull. For example, 447 moving right by 2
  // reaches 449, which truncates past 448 and is culled. Likewise 495 moving down by 2 reaches 497
  // and leaves.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " heading " << c.angle);
    ClearPool(kPoolEnemyBullets);
    FireEnemyBullet(0, 0, 1, c.angle, c.speed, c.x, c.y);
    MoveEnemyBullets();
    EXPECT_EQ(EnemyBullets[0].active == 1, c.stays);
    EXPECT_EQ(Pools.bulletCount, c.stays ? 1 : 0);
  }
  ClearPool(kPoolEnemyBullets);
  // The step adds speed times the cosine and sine of the heading, converted with the game's pi of
  // 3.1415.
  FireEnemyBullet(0, 0, 1, 60, 10.0f, 100.0f, 100.0f);
  MoveEnemyBullets();
  EXPECT_NEAR(EnemyBullets[0].x, 100.0f + 10.0 * std::cos(60 * 3.1415 / 180), 1e-4);
  EXPECT_NEAR(EnemyBullets[0].y, 100.0f + 10.0 * std::sin(60 * 3.1415 / 180), 1e-4);
}

// The strike sits in slot 0 and an ordinary still bullet in slot 1. The first step only sets the
// strike's timer to 1, and the second removes it. The top index staying at 1 shows the surviving
// bullet keeps its slot.
TEST_F(EnemyBulletTest, AScreenStrikeLivesForTwoMovementSteps) {
  FireEnemyBullet(0, 0, 11, 0, 0.0f, 320.0f, 240.0f);
  FireEnemyBullet(0, 0, 1, 90, 0.0f, 200.0f, 200.0f);
  MoveEnemyBullets();
  EXPECT_EQ(EnemyBullets[0].active, 1);
  EXPECT_EQ(EnemyBullets[0].timer, 1);
  MoveEnemyBullets();
  EXPECT_EQ(EnemyBullets[0].active, 0);
  EXPECT_EQ(Pools.bulletCount, 1);
  EXPECT_EQ(Pools.bulletTop, 1);
}

// Each cancelled bullet leaves a spark (effect type 5) only while an effect slot is free. The rest
// vanish without one, so with 10 free slots exactly 10 sparks appear and the effect pool ends
// full.
TEST_F(EnemyBulletTest, CancellingAFullPoolFillsTheEffectPoolAndDropsTheRest) {
  struct Case {
    int freeEffectSlots;
    int sparks;
  };
  for (const Case& c : {Case{kEffectCapacity, kEffectCapacity}, Case{10, 10}, Case{0, 0}}) {
    SCOPED_TRACE(c.freeEffectSlots);
    ClearPool(kPoolEffects);
    for (int k = 0; k < kEffectCapacity - c.freeEffectSlots; ++k) SpawnEffect(1, 100.0f, 100.0f);
    // The kinds cycle through 1 to 10, and mode 2 keeps these fires from drawing random numbers.
    for (int k = 0; k < kEnemyBulletCapacity; ++k) FireEnemyBullet(2, 0, 1 + k % 10, 0, 1.0f, 200.0f, 200.0f);
    ASSERT_EQ(Pools.bulletCount, kEnemyBulletCapacity);
    CancelEnemyBullets();
    EXPECT_EQ(Pools.bulletCount, 0);
    EXPECT_EQ(Pools.bulletTop, 0);
    for (const EnemyBullet& b : EnemyBullets) ASSERT_EQ(b.active, 0);
    EXPECT_EQ(Pools.effectCount, kEffectCapacity);
    const auto types = LiveEffectTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), 5), c.sparks);
  }
}

TEST_F(EnemyBulletTest, DrawingFollowsTheDrawModes) {
  FireEnemyBullet(0, 0, 1, 30, 1.0f, 100.5f, 200.0f);   // plain
  FireEnemyBullet(0, 0, 5, 30, 1.0f, 150.0f, 200.0f);   // rotated to its heading
  FireEnemyBullet(0, 0, 10, 30, 1.0f, 200.0f, 200.0f);  // animated
  // The strike makes no draw call, so each frame records exactly three.
  FireEnemyBullet(0, 0, 11, 0, 0.0f, 320.0f, 240.0f);   // never drawn
  std::vector<int> animatedCells;
  for (int frame = 0; frame < 10; ++frame) {
    // Frame 3 is frozen, so the animated cell holds for an extra frame. Cells change every two
    // unfrozen frames and wrap from 1114 back to 1111, giving 1111 twice, then 1112 three times.
    Play.frozen = frame == 3 ? 1 : 0;
    KitStartRecording();
    DrawEnemyBullets();
    KitStopRecording();
    std::vector<const KitCall*> draws;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawImageRotated") draws.push_back(&call);
    }
    ASSERT_EQ(draws.size(), 3u);
    // The x argument is truncated, so 100.5 draws at 100, and the plain bullet gets rotation 0.
    EXPECT_EQ(draws[0]->args[0], 100);
    EXPECT_EQ(draws[0]->args[3], 0.0);
    EXPECT_EQ(draws[0]->args[4], Images[1101]);
    // The rotated bullet fired at heading 30 is drawn at 120 degrees, converted with the game's
    // pi.
    EXPECT_NEAR(draws[1]->args[3], 120 * 3.1415 / 180, 1e-12);
    for (int n = 1111; n <= 1114; ++n) {
      if (draws[2]->args[4] == Images[n]) animatedCells.push_back(n);
    }
  }
  EXPECT_EQ(animatedCells,
            (std::vector<int>{1111, 1111, 1112, 1112, 1112, 1113, 1113, 1114, 1114, 1111}));
}

}  // namespace

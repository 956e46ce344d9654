// The collision step: bullets against the ship and its barrier, shots, blade and beam
// against enemies.
#include <algorithm>

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "gameplay/collisions.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "gameplay/ship_fixture.h"
#include "save/settings_file.h"
#include "services/sounds.h"
#include "test_support.h"

namespace {

class CollisionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PutShipAtStart();
    Player.barrierGauge = 100;
    ResetScore();
    Settings = GameSettings{0, 0, Difficulty::Normal};
    for (PoolKind kind : {kPoolPlayerShots, kPoolEnemies, kPoolEnemyBullets}) {
      ClearPool(kind);
      PoolTop(kind) = 0;
    }
    InvincibleShip = false;
    TakeSoundCount(0);
  }
  void TearDown() override {
    SetUp();
    Player = PlayerShip{};
  }

  static void AddBullet(int slot, float x, float y) {
    EnemyBullet& bullet = EnemyBullets[slot];
    bullet = EnemyBullet{};
    bullet.active = 1;
    bullet.moveKind = 1;
    bullet.x = x;
    bullet.y = y;
    bullet.hitHalfWidth = 3;
    bullet.hitHalfHeight = 3;
    CountCreatedObject(kPoolEnemyBullets);
  }
  static void AddEnemy(int slot, float x, float y, int hp, int type = 1) {
    Enemy& enemy = Enemies[slot];
    enemy = Enemy{};
    enemy.active = 1;
    enemy.type = type;
    enemy.hp = hp;
    enemy.x = x;
    enemy.y = y;
    enemy.hitHalfWidth = 16;
    enemy.hitHalfHeight = 16;
    enemy.scoreValue = 100;
    CountCreatedObject(kPoolEnemies);
  }
  static void AddShot(int slot, float x, float y) {
    PlayerShot& shot = PlayerShots[slot];
    shot = PlayerShot{};
    shot.active = 1;
    shot.damage = 1;
    shot.x = x;
    shot.y = y;
    shot.hitHalfWidth = 4;
    shot.hitHalfHeight = 12;
    CountCreatedObject(kPoolPlayerShots);
  }
};

TEST_F(CollisionsTest, TwoBulletsInOneFrameHitOnceUnlessTheFirstWasTheLastLife) {
  const struct {
    float lives;
    float livesAfter;
    int bulletsLeft;
    int alive;
    int gameOverCounter;
    int invulnerable;
  } cases[] = {{2.0f, 1.0f, 1, 1, 0, 180},
               // The second hit finds lives at -1, not 0: it ends the scan as a survived hit
               // would, and the game-over countdown has started once.
               {1.0f, -1.0f, 0, 0, 1, 180}};
  for (const auto& c : cases) {
    SetUp();
    Player.lives = c.lives;
    AddBullet(0, 225, 401);
    AddBullet(1, 223, 399);
    ResolveCollisions();
    EXPECT_EQ(Player.lives, c.livesAfter);
    EXPECT_EQ(Pools.bulletCount, c.bulletsLeft);
    EXPECT_EQ(Player.alive, c.alive);
    EXPECT_EQ(Play.gameOverCounter, c.gameOverCounter);
    EXPECT_EQ(Player.invulnerable, c.invulnerable);
    EXPECT_EQ(Player.barrierGauge, 200);
    EXPECT_EQ(TakeSoundCount(21), 2 - c.bulletsLeft);
  }
}

TEST_F(CollisionsTest, BulletsTouchOnlyInsideTheSumOfHalfSizes) {
  const struct {
    float dx, dy;
    bool hits;
  } cases[] = {{4.9f, 0, true}, {5.0f, 0, false}, {0, -4.9f, true}, {0, -5.0f, false}, {4.9f, 4.9f, true}};
  for (const auto& c : cases) {
    SetUp();
    AddBullet(0, 224 + c.dx, 400 + c.dy);
    ResolveCollisions();
    EXPECT_EQ(Player.lives, c.hits ? 2.0f : 3.0f) << c.dx << "," << c.dy;
  }
}

TEST_F(CollisionsTest, NoHitWhileInvulnerableDeadOrInvincible) {
  for (int variant = 0; variant < 3; ++variant) {
    SetUp();
    if (variant == 0) Player.invulnerable = 1;
    if (variant == 1) Player.alive = 0;
    if (variant == 2) InvincibleShip = true;
    AddBullet(0, 224, 400);
    ResolveCollisions();
    EXPECT_EQ(Player.lives, 3.0f) << variant;
    EXPECT_EQ(Pools.bulletCount, 1) << variant;
  }
}

TEST_F(CollisionsTest, TheBarrierAbsorbsBulletsForPointsByDifficulty) {
  const struct {
    int32_t difficulty;
    int32_t points;
  } cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {0, 10}, {7, 10}, {-3, 10}};
  for (const auto& c : cases) {
    SetUp();
    Settings.difficulty = c.difficulty;
    Player.barrierOn = 1;
    Player.invulnerable = 5;   // the barrier absorbs regardless
    InvincibleShip = true;     // and so it does in an invincible run
    AddBullet(0, 224 + 26.9f, 400);  // within 24 + 3
    AddBullet(1, 224, 400 - 26.9f);
    AddBullet(2, 224 + 27.0f, 400);  // just outside
    ResolveCollisions();
    EXPECT_EQ(Score.score, 2 * c.points) << c.difficulty;
    EXPECT_EQ(Pools.bulletCount, 1);
    EXPECT_EQ(EnemyBullets[2].active, 1);
    EXPECT_EQ(Player.lives, 3.0f);
  }
}

TEST_F(CollisionsTest, AShotHitsOneEnemyAndUntouchableTypesAreIgnored) {
  AddEnemy(0, 200, 200, 5, 201);  // a marker: never hit
  AddEnemy(1, 200, 200, 5);
  AddEnemy(2, 200, 200, 5);
  AddShot(0, 200, 215);  // dy 15 < 12 + 16
  ResolveCollisions();
  EXPECT_EQ(Enemies[0].hp, 5);
  EXPECT_EQ(Enemies[1].hp, 4);
  EXPECT_EQ(Enemies[2].hp, 5);
  EXPECT_EQ(Pools.shotCount, 0);
  EXPECT_EQ(TakeSoundCount(13), 1);
}

TEST_F(CollisionsTest, TheBladeHitsEachEnemyOncePerSwing) {
  // A dead ship's blade points stay where they were and go on hitting.
  for (int alive : {1, 0}) {
    SetUp();
    Player.alive = alive;
    Player.bladeTimer = 6.0f;
    for (int k = 0; k < 3; ++k) {  // all three points inside one enemy
      Player.bladeX[k] = 224;
      Player.bladeY[k] = 360;
    }
    AddEnemy(0, 224 + 31.9f, 360, 25);
    AddEnemy(1, 224 + 32.0f, 360, 25);  // out of reach (16 + 16)
    ResolveCollisions();
    EXPECT_EQ(Enemies[0].hp, 15) << alive;
    EXPECT_EQ(Enemies[0].bladeHit, 1);
    EXPECT_EQ(Enemies[1].hp, 25);
    ResolveCollisions();  // the same swing: no second hit
    EXPECT_EQ(Enemies[0].hp, 15);
    EXPECT_EQ(TakeSoundCount(14), 1) << alive;
    Player.bladeTimer = 0.5f;  // a swing below 1.0 does not hit
    Enemies[0].bladeHit = 0;
    ResolveCollisions();
    EXPECT_EQ(Enemies[0].hp, 15);
  }
}

// Shots strike first, then the blade from its outermost point inwards, then the beam: the
// weapon that reaches an enemy first takes the kill, and kills score in that order.
TEST_F(CollisionsTest, ShotsStrikeBeforeTheBladeTipBeforeItsHubBeforeTheBeam) {
  struct Spot {
    float x, y;
  };
  const struct {
    const char* what;
    int hp[2];  // 0: no enemy in that slot
    int32_t scoreValue[2];
    Spot enemy[2];
    bool shotOnEnemy0;
    Spot blade[3];  // points k = 0, 1, 2 (radii 12, 24, 36)
    int beamTimer;
    int hpAfter[2];
    int32_t score, slashCount;
  } cases[] = {
      {"a shot and the blade on 1 hp", {1, 0}, {100, 0}, {{200, 200}, {}}, true,
       {{200, 200}, {200, 200}, {200, 200}}, 0, {0, 0}, 100, 0},
      // The blade's hit marks the enemy, and the beam passes over a marked one.
      {"the blade and the beam on 50 hp", {50, 0}, {100, 0}, {{224, 300}, {}}, false,
       {{224, 300}, {224, 300}, {224, 300}}, 4, {40, 0}, 0, 0},
      {"the hub on slot 0, the tip on slot 1", {10, 10}, {100, 300}, {{100, 200}, {300, 200}}, false,
       {{100, 200}, {200, 100}, {300, 200}}, 0, {0, 0}, 1 * 300 + 2 * 100, 2},
  };
  for (const auto& c : cases) {
    SetUp();
    for (int e = 0; e < 2; ++e) {
      if (c.hp[e] == 0) continue;
      AddEnemy(e, c.enemy[e].x, c.enemy[e].y, c.hp[e]);
      Enemies[e].scoreValue = c.scoreValue[e];
    }
    if (c.shotOnEnemy0) AddShot(0, c.enemy[0].x, c.enemy[0].y);
    Player.bladeTimer = 6.0f;
    for (int k = 0; k < 3; ++k) {
      Player.bladeX[k] = c.blade[k].x;
      Player.bladeY[k] = c.blade[k].y;
    }
    Player.beamTimer = c.beamTimer;
    ResolveCollisions();
    for (int e = 0; e < 2; ++e) {
      if (c.hp[e] != 0) {
        EXPECT_EQ(Enemies[e].hp, c.hpAfter[e]) << c.what << " enemy " << e;
      }
    }
    EXPECT_EQ(Score.score, c.score) << c.what;
    EXPECT_EQ(Score.slashCount, c.slashCount) << c.what;
  }
}

TEST_F(CollisionsTest, ABladeKillIsScoredWithTheMultiplierFromBeforeIt) {
  AddEnemy(0, 224, 360, 25);
  Score.slashCount = 4;
  for (int k = 0; k < 3; ++k) {
    Player.bladeX[k] = 224;
    Player.bladeY[k] = 360;
  }
  for (int swing = 0; swing < 3; ++swing) {
    Player.bladeTimer = 12.0f;
    Enemies[0].bladeHit = 0;  // a new swing clears the hits
    ResolveCollisions();
  }
  EXPECT_EQ(Enemies[0].active, 0);
  EXPECT_EQ(Score.score, 5 * 100);
  EXPECT_EQ(Score.slashCount, 5);
  // A shot kill scores with the multiplier too, but does not raise it.
  AddEnemy(1, 200, 200, 1);
  AddShot(0, 200, 200);
  ResolveCollisions();
  EXPECT_EQ(Score.score, 5 * 100 + 6 * 100);
  EXPECT_EQ(Score.slashCount, 5);
}

TEST_F(CollisionsTest, TheBeamHitsOnlyWhenItsTimerIsFour) {
  AddEnemy(0, 224 + 47.9f, 400 - 108 - 99.9f, 150);  // inside 32 + 16 by 84 + 16
  AddEnemy(1, 224, 400 - 108 + 100.0f, 150);          // just below the reach
  for (int timer : {5, 3, 0, 24}) {
    Player.beamTimer = timer;
    ResolveCollisions();
  }
  EXPECT_EQ(Enemies[0].hp, 150);
  Player.beamTimer = 4;
  ResolveCollisions();
  EXPECT_EQ(Enemies[0].hp, 50);
  EXPECT_EQ(Enemies[1].hp, 150);
  ResolveCollisions();
  EXPECT_EQ(Enemies[0].hp, 50);  // once per beam
  // A dead ship's running beam still strikes.
  Player.alive = 0;
  Enemies[0].bladeHit = 0;
  ResolveCollisions();
  EXPECT_EQ(Enemies[0].hp, -50);
  EXPECT_EQ(Score.slashCount, 1);
}

}  // namespace

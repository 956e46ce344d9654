// The pools' shared bookkeeping: free slots, the top, removal and culling at the margins.
#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "gameplay/effect.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "test_support.h"

namespace {

// The pools are global, so all four are emptied and their tops zeroed both before and after each
// test.
class PoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (PoolKind kind : {kPoolPlayerShots, kPoolEnemies, kPoolEnemyBullets, kPoolEffects}) {
      ClearPool(kind);
      // The top is zeroed as well as the pool being cleared, since the tests read it directly.
      PoolTop(kind) = 0;
    }
  }
  void TearDown() override { SetUp(); }

  // Marks a slot live and then counts it through CountCreatedObject, the same bookkeeping creation
  // uses. After slots 0, 1 and 5 the count is 3 and the top is 5.
  static void MakeLive(PoolKind kind, int index) {
    switch (kind) {
      case kPoolPlayerShots:
        PlayerShots[index].active = 1;
        break;
      case kPoolEnemies:
        Enemies[index].active = 1;
        break;
      case kPoolEnemyBullets:
        EnemyBullets[index].active = 1;
        break;
      case kPoolEffects:
        Effects[index].active = 1;
        break;
    }
    CountCreatedObject(kind);
  }
};

TEST_F(PoolsTest, FreeSlotsTopAndRemovalKeepTheCountsRightInEveryPool) {
  const struct {
    PoolKind kind;
    int capacity;
  } pools[] = {{kPoolPlayerShots, 100}, {kPoolEnemies, 200}, {kPoolEnemyBullets, 2000}, {kPoolEffects, 500}};
  for (const auto& pool : pools) {
    SCOPED_TRACE(pool.kind);
    EXPECT_EQ(PoolCapacity(pool.kind), pool.capacity);
    EXPECT_EQ(FindFreeSlot(pool.kind), 0);
    EXPECT_EQ(RecountTop(pool.kind), 0);
    for (int i : {0, 1, 5}) MakeLive(pool.kind, i);
    // FindFreeSlot returns the lowest inactive index: with 0, 1 and 5 live, that is 2.
    EXPECT_EQ(FindFreeSlot(pool.kind), 2);
    EXPECT_EQ(PoolCount(pool.kind), 3);
    EXPECT_EQ(PoolTop(pool.kind), 5);

    RemovePoolObject(pool.kind, 5);  // the highest: the top falls to the next live slot
    EXPECT_EQ(PoolTop(pool.kind), 1);
    EXPECT_EQ(PoolCount(pool.kind), 2);
    RemovePoolObject(pool.kind, 5);  // already free: nothing changes
    RemovePoolObject(pool.kind, 3);  // never live
    // Indices below 0 or at the capacity are ignored and leave the count at 2.
    RemovePoolObject(pool.kind, -1);
    RemovePoolObject(pool.kind, pool.capacity);
    EXPECT_EQ(PoolCount(pool.kind), 2);
    RemovePoolObject(pool.kind, 0);
    RemovePoolObject(pool.kind, 1);
    EXPECT_EQ(PoolCount(pool.kind), 0);
    // An empty pool has top 0, the same as a pool whose only live slot is 0.
    EXPECT_EQ(PoolTop(pool.kind), 0);

    for (int i = 0; i < pool.capacity; ++i) MakeLive(pool.kind, i);
    // A full pool has no free slot and reports -1.
    EXPECT_EQ(FindFreeSlot(pool.kind), -1);
    EXPECT_EQ(PoolTop(pool.kind), pool.capacity - 1);
    ClearPool(pool.kind);
    EXPECT_EQ(PoolCount(pool.kind), 0);
    EXPECT_EQ(FindFreeSlot(pool.kind), 0);
  }
}

struct CullCase {
  float x, y;
  bool removed;
};

TEST_F(PoolsTest, PlayerShotsAreCulledOutsideTheFieldPlusTheirMargins) {
  // Margins 16 by 16: x from 16 to 432 and y from 0 to 480 stay, after truncation.
  const CullCase cases[] = {
      {15.9f, 200, true},  {16.0f, 200, false}, {16.9f, 200, false}, {432.9f, 200, false},
      {433.0f, 200, true}, {200, 480.9f, false}, {200, 481.0f, true}, {200, 0.0f, false},
      {200, -0.9f, false},  // truncates toward zero, to 0
      {200, -1.0f, true},
  };
  // CullOffscreen returns 1 only when it removed the object, and only then do active and the count
  // drop.
  for (const CullCase& c : cases) {
    ClearPool(kPoolPlayerShots);
    PlayerShot& shot = PlayerShots[3];
    shot = PlayerShot{};
    shot.x = c.x;
    shot.y = c.y;
    shot.cullHalfWidth = 16.0f;
    shot.cullHalfHeight = 16.0f;
    MakeLive(kPoolPlayerShots, 3);
    EXPECT_EQ(CullOffscreen(kPoolPlayerShots, 3), c.removed ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(shot.active, c.removed ? 0 : 1);
    EXPECT_EQ(PoolCount(kPoolPlayerShots), c.removed ? 0 : 1);
  }
}

// The expected results fit a field from x 32 to 416 and y 16 to 464, widened by each margin: 464 +
// 32 = 496 stays, while 497 is removed.
TEST_F(PoolsTest, EnemiesAndBulletsAreCulledByTheirOwnMarginsAndFreeSlotsAreLeftAlone) {
  Enemy& enemy = Enemies[7];
  enemy = Enemy{};
  enemy.x = 200;
  enemy.y = 496.0f;
  enemy.marginX = 32.0f;
  enemy.marginY = 32.9f;  // margins truncate too
  MakeLive(kPoolEnemies, 7);
  EXPECT_EQ(CullOffscreen(kPoolEnemies, 7), 0);
  enemy.y = 497.0f;
  EXPECT_EQ(CullOffscreen(kPoolEnemies, 7), 1);
  EXPECT_EQ(PoolCount(kPoolEnemies), 0);
  EXPECT_EQ(CullOffscreen(kPoolEnemies, 7), 0);  // a free slot is never removed twice
  EXPECT_EQ(PoolCount(kPoolEnemies), 0);

  EnemyBullet& bullet = EnemyBullets[1999];
  bullet = EnemyBullet{};
  bullet.x = 448.9f;
  bullet.y = 100;
  bullet.marginX = 32;
  bullet.marginY = 32;
  MakeLive(kPoolEnemyBullets, 1999);
  EXPECT_EQ(CullOffscreen(kPoolEnemyBullets, 1999), 0);
  bullet.x = 449.0f;
  EXPECT_EQ(CullOffscreen(kPoolEnemyBullets, 1999), 1);
  // Slot 1999 was the only live bullet, so removing it drops the top back to 0.
  EXPECT_EQ(PoolTop(kPoolEnemyBullets), 0);

  // Effects have no margins and are never culled.
  Effects[0].x = -5000;
  MakeLive(kPoolEffects, 0);
  EXPECT_EQ(CullOffscreen(kPoolEffects, 0), 0);
  // The effect stays live even at x -5000.
  EXPECT_EQ(Effects[0].active, 1);
}

}  // namespace

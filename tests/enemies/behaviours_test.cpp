// The regular enemy behaviours: when each type fires, how much, and when it leaves, by
// difficulty; and the rules of the behaviour pass itself.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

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
#include "save/settings_file.h"

namespace {

using BehaviourTest = PlayWorldTest;

constexpr int E = 1, N = 2, H = 3, A = 4;
constexpr int kStays = -1;     // never removed within the run
constexpr int kUnchecked = -2;  // the run says nothing about removal

struct Volley {
  int frame, bullets;
  bool operator==(const Volley&) const = default;
};

struct FireLog {
  std::vector<Volley> volleys;
  int removedAt = kStays;
};

// Spawns one enemy and runs the behaviour pass `frames` times (frame 0 is the first pass,
// whose step sees t = 0). The bullets of each frame are counted and cleared away.
FireLog RunEnemy(int type, float x, float y, int frames) {
  // Each pass's bullets are counted and then cleared, so every recorded volley holds only the
  // bullets fired in that one frame. Effects are cleared too, so they never build up in their pool
  // over a long run.
  FireLog log;
  // The returned slot indexes Enemies directly; the run watches that slot's active flag to find
  // the removal frame.
  const int slot = SpawnEnemy(type, x, y);
  for (int frame = 0; frame < frames; ++frame) {
    UpdateEnemies();
    // Frames with no bullets add nothing, so the volley list holds only frames that fired. For
    // example, type 1 on NORMAL over 200 frames gives {30,1}, {90,1}, {150,1}.
    if (Pools.bulletCount > 0) log.volleys.push_back({frame, Pools.bulletCount});
    ClearPool(kPoolEnemyBullets);
    ClearPool(kPoolEffects);
    // Only the first frame in which the slot is no longer active is kept. The kStays check stops
    // any later frame from overwriting it.
    if (Enemies[slot].active != 1 && log.removedAt == kStays) log.removedAt = frame;
  }
  return log;
}

// Each row names the enemy type, difficulty and spawn point, how many passes to run and what must
// result. firstVolleys needs to be only a prefix of the run's volleys, while volleyCount checks
// the full total.
struct BehaviourCase {
  const char* what;
  int type, difficulty;
  float x, y;  // play-field spawn point
  int frames;
  std::vector<Volley> firstVolleys;  // the first volleys of the run, in order
  int volleyCount;
  int removedAt;
};

void CheckCase(const BehaviourCase& c) {
  SCOPED_TRACE(testing::Message() << c.what << " (type " << c.type << ", difficulty " << c.difficulty << ")");
  // Clearing the enemy pool makes each case start alone, so an enemy left over from an earlier
  // case cannot add bullets to this count.
  ClearPool(kPoolEnemies);
  // The difficulty is set before the enemy spawns and for the whole run, because fire rates and
  // volley sizes are read from it.
  Settings.difficulty = c.difficulty;
  const FireLog log = RunEnemy(c.type, c.x, c.y, c.frames);
  // Only as many volleys as the row lists are compared. Type 61 on ARCADE lists 2 of its 226, so
  // just frames 68 and 70 are checked there. If the run has fewer volleys than listed, the
  // shortened vector differs from the list and the check fails.
  const size_t shown = std::min(log.volleys.size(), c.firstVolleys.size());
  EXPECT_EQ(std::vector<Volley>(log.volleys.begin(), log.volleys.begin() + shown), c.firstVolleys);
  EXPECT_EQ(static_cast<int>(log.volleys.size()), c.volleyCount);
  // kUnchecked rows skip the removal check, because those runs make no claim about when the enemy
  // leaves.
  if (c.removedAt != kUnchecked) {
    EXPECT_EQ(log.removedAt, c.removedAt);
  }
}

TEST_F(BehaviourTest, SmallCraft) {
  // Rows read: description, type, difficulty, x, y, frames, first volleys, volley count, removal
  // frame. Difficulty 7 lies outside 1 to 4 and is expected to fire nothing.
  const BehaviourCase kCases[] = {
      {"fires every 60 frames from t 30", 1, N, 100, 0, 200, {{30, 1}, {90, 1}, {150, 1}}, 3, kStays},
      {"two spiral arms", 2, N, 100, 0, 10, {{0, 2}, {2, 2}, {4, 2}, {6, 2}}, 5, kStays},
      {"four spiral arms", 3, H, 100, 0, 10, {{0, 4}, {2, 4}}, 5, kStays},
      {"two arms on EASY", 3, E, 100, 0, 10, {{0, 2}}, 5, kStays},
      {"a difficulty out of range fires nothing", 2, 7, 100, 0, 10, {}, 0, kStays},
      {"leaves past the bottom", 2, N, 100, 500, 40, {{0, 2}}, 13, 25},
      {"hovers, fires every 120", 11, N, 50, 0, 500, {{75, 1}, {195, 1}, {315, 1}, {435, 1}}, 4, 475},
      {"hovers, fires every 240", 11, E, 50, 0, 500, {{75, 1}, {315, 1}}, 2, 475},
      {"hovers, fires every 60", 11, H, 50, 0, 500, {{75, 1}, {135, 1}}, 7, 475},
      {"hovers, fires every 15", 11, A, 50, 0, 500, {{55, 1}, {70, 1}}, 27, 475},
      {"shuttles without firing on EASY", 12, E, 100, 0, 400, {}, 0, kStays},
      {"shuttles towards the ship", 12, N, 100, 0, 300, {{90, 2}, {180, 2}, {258, 2}}, 3, kStays},
      {"shuttles, pairs every 20", 12, A, 100, 0, 120, {{61, 2}, {81, 2}, {101, 2}}, 3, kStays},
      {"waits inside the field forever", 16, A, 100, 200, 400, {}, 0, kStays},
      {"brakes in from above", 16, N, 100, -20, 400, {{111, 1}, {141, 1}}, 9, kUnchecked},
      {"brakes in, every 60", 16, E, 100, -20, 400, {{111, 1}, {171, 1}}, 5, kUnchecked},
      {"brakes in, every 5", 16, A, 100, -20, 400, {{86, 1}, {91, 1}}, 54, kUnchecked},
      {"dives with one shot", 21, N, 100, 0, 200, {{80, 1}}, 1, 180},
      {"dives without a shot on EASY", 21, E, 100, 0, 200, {}, 0, 180},
      {"curves off and shoots", 22, N, 192, 0, 100, {{67, 1}}, 1, kUnchecked},
      {"curves off without a shot on EASY", 22, E, 192, 0, 100, {}, 0, kUnchecked},
  };
  for (const BehaviourCase& c : kCases) CheckCase(c);
}

TEST_F(BehaviourTest, Swoopers) {
  // For types 26 and 28 the single shot comes earlier as the difficulty rises: type 26 fires at
  // 105, then 90, then 80. For type 31 only the spacing between shots changes with difficulty,
  // while the removal frame stays at 544.
  const BehaviourCase kCases[] = {
      {"swoops and fires once", 26, N, 100, 0, 300, {{105, 1}}, 1, kUnchecked},
      {"swoops faster on HARD", 26, H, 100, 0, 300, {{90, 1}}, 1, kUnchecked},
      {"swoops faster still on ARCADE", 26, A, 100, 0, 300, {{80, 1}}, 1, kUnchecked},
      {"crosses and loops", 27, N, -20, 100, 200, {{75, 1}}, 1, kUnchecked},
      {"crosses faster on HARD", 27, H, -20, 100, 200, {{68, 1}}, 1, kUnchecked},
      {"enters from above", 28, N, 100, -20, 200, {{91, 1}}, 1, kUnchecked},
      {"enters from above on HARD", 28, H, 100, -20, 200, {{77, 1}}, 1, kUnchecked},
      {"enters from above on ARCADE", 28, A, 100, -20, 200, {{64, 1}}, 1, kUnchecked},
      {"enters sideways", 28, N, 100, 200, 200, {{71, 1}}, 1, kUnchecked},
      {"rains every 15", 31, N, 100, 0, 600, {{60, 1}, {75, 1}}, 30, 544},
      {"rains every 30", 31, E, 100, 0, 600, {{60, 1}, {90, 1}}, 15, 544},
      {"rains every 10", 31, H, 100, 0, 600, {{60, 1}, {70, 1}}, 45, 544},
      {"rains every 5", 31, A, 100, 0, 600, {{60, 1}, {65, 1}}, 90, 544},
  };
  for (const BehaviourCase& c : kCases) CheckCase(c);
}

TEST_F(BehaviourTest, GunshipsAndFortresses) {
  // Type 81 fires three 180-bullet rings 10 frames apart. Type 62 is given difficulty 9 and must
  // still behave exactly as on NORMAL.
  const BehaviourCase kCases[] = {
      {"single shots", 41, E, 100, 0, 530, {{76, 1}, {256, 1}, {436, 1}}, 3, kUnchecked},
      {"three-way fans", 41, N, 100, 0, 530, {{76, 3}}, 3, kUnchecked},
      {"five-way fans", 41, A, 100, 0, 530, {{76, 5}}, 3, kUnchecked},
      {"brakes, then fans", 42, N, 100, 0, 422, {{91, 5}, {211, 5}, {331, 5}}, 3, kUnchecked},
      {"three-way on EASY", 42, E, 100, 0, 422, {{91, 3}}, 3, kUnchecked},
      {"pairs", 51, N, 100, 0, 200, {{90, 2}}, 1, kUnchecked},
      {"six at once on ARCADE", 51, A, 100, 0, 200, {{90, 6}}, 1, kUnchecked},
      {"four volleys at the target", 52, N, 100, 0, 200, {{72, 2}, {77, 2}, {82, 2}, {87, 2}}, 4, kUnchecked},
      {"single target shots on EASY", 52, E, 100, 0, 200, {{72, 1}, {77, 1}}, 4, kUnchecked},
      {"six-way volleys on ARCADE", 52, A, 100, 0, 200, {{72, 6}}, 4, kUnchecked},
      {"six-way rings every 30", 61, N, 100, 0, 520, {{68, 6}, {98, 6}}, 16, kUnchecked},
      {"six-way rings every 60", 61, E, 100, 0, 520, {{98, 6}, {158, 6}}, 8, kUnchecked},
      {"six-way rings every 20", 61, H, 100, 0, 520, {{78, 6}, {98, 6}}, 23, kUnchecked},
      {"six-way rings every other frame", 61, A, 100, 0, 520, {{68, 6}, {70, 6}}, 226, kUnchecked},
      {"sweeping arms", 62, N, 100, 0, 240, {{111, 5}, {113, 5}, {115, 5}}, 65, kUnchecked},
      {"sweeping arms whatever the difficulty", 62, 9, 100, 0, 240, {{111, 5}}, 65, kUnchecked},
      {"spiral fortress on EASY", 71, E, 100, 0, 1030, {{123, 2}, {126, 2}}, 300, kUnchecked},
      {"spiral fortress on NORMAL", 71, N, 100, 0, 1030, {{123, 4}}, 300, kUnchecked},
      {"spiral fortress on HARD", 71, H, 100, 0, 1030, {{123, 6}}, 300, kUnchecked},
      {"spiral fortress on ARCADE", 71, A, 100, 0, 1030, {{123, 8}}, 300, kUnchecked},
      {"three full rings", 81, N, 100, 0, 400, {{126, 180}, {136, 180}, {146, 180}}, 3, kUnchecked},
      {"wheel of four", 91, E, 100, 0, 800, {{126, 4}, {128, 4}}, 300, kUnchecked},
      {"wheel of eight", 91, H, 100, 0, 800, {{126, 8}}, 300, kUnchecked},
      {"wheel of twelve", 91, A, 100, 0, 800, {{126, 12}}, 300, kUnchecked},
      {"marker ring of 180", 201, N, 100, 100, 200, {{60, 180}}, 1, kStays},
      {"marker ring of 32", 202, A, 100, 100, 200, {{60, 32}}, 1, kStays},
  };
  for (const BehaviourCase& c : kCases) CheckCase(c);
}

// The frame where type 62 moves from its sweep to its spread runs both steps.
TEST_F(BehaviourTest, ChainedStatesRunTheNextStateInTheSameFrame) {
  Settings.difficulty = N;
  const FireLog log = RunEnemy(62, 100, 0, 240);
  // Sweep volleys hold 5 bullets. Ten bullets in frame 231 therefore means the sweep step and the
  // spread step both ran in that one pass.
  const auto at231 = std::find_if(log.volleys.begin(), log.volleys.end(), [](const Volley& v) { return v.frame == 231; });
  ASSERT_NE(at231, log.volleys.end());
  EXPECT_EQ(at231->bullets, 10);
}

// Which way bullets go: spirals turn half a degree a frame, the fortress wheel one degree.
TEST_F(BehaviourTest, FixedPatternsTurnAsTheyShould) {
  // headings lists the expected bullet angles in slot order, as the scan below reads them.
  struct Case {
    int type, difficulty, frame;
    std::vector<int> headings;
  };
  // Type 2 turns half a degree a frame, so at frame 10 it fires at 5 degrees, with the second arm
  // 180 further on. Type 3 turns the other way, to -5. The type 61 ring starts at 90 and steps 60
  // degrees between bullets.
  const std::vector<Case> kCases = {
      {2, N, 10, {5, 185}},
      {2, A, 10, {5, 95, 185, 275}},
      {3, N, 10, {-5, 175}},
      {3, H, 10, {-5, 85, 175, 265}},
      {91, E, 130, {5, 95, 185, 275}},  // t = 5 in state 3
      {61, N, 68, {90, 30, 150, 210, 270, 330}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " frame " << c.frame);
    ClearPool(kPoolEnemies);
    ClearPool(kPoolEnemyBullets);
    Settings.difficulty = c.difficulty;
    SpawnEnemy(c.type, 100, 0);
    // The loop makes c.frame + 1 passes, so the last pass is the frame named in the case.
    for (int frame = 0; frame <= c.frame; ++frame) {
      // The bullet pool is cleared before each pass, so after the loop it holds only the final
      // frame's volley.
      ClearPool(kPoolEnemyBullets);
      UpdateEnemies();
    }
    std::vector<int> headings;
    // The scan bound includes bulletTop itself, and inactive slots below it are skipped.
    for (int i = 0; i <= Pools.bulletTop; ++i) {
      if (EnemyBullets[i].active == 1) headings.push_back(EnemyBullets[i].angle);
    }
    EXPECT_EQ(headings, c.headings);
  }
}

TEST_F(BehaviourTest, MarkerRingsAreSlowerOnTheHarderDifficulties) {
  // Each pair is a difficulty and the marker ring's bullet speed. EASY and NORMAL share a speed of
  // 3.
  for (auto [difficulty, speed] : {std::pair{E, 3.0f}, std::pair{N, 3.0f}, std::pair{H, 2.0f}, std::pair{A, 1.0f}}) {
    SCOPED_TRACE(difficulty);
    ClearPool(kPoolEnemies);
    ClearPool(kPoolEnemyBullets);
    Settings.difficulty = difficulty;
    SpawnEnemy(202, 100, 100);
    // This loop makes 61 passes, ending on frame 60, where the table shows type 202 firing its
    // ring.
    for (int frame = 0; frame <= 60; ++frame) UpdateEnemies();
    // This is an ASSERT so that reading slots 0 and 31 below only happens once all 32 bullets
    // exist.
    ASSERT_EQ(Pools.bulletCount, 32);
    EXPECT_FLOAT_EQ(EnemyBullets[0].speed, speed);
    // A span of 372 degrees between the first and last bullet matches 31 gaps of 12 degrees.
    EXPECT_EQ(EnemyBullets[31].angle - EnemyBullets[0].angle, 372);
  }
}

// A swooper that leaves the field in the frame it would fire must not fire from outside.
TEST_F(BehaviourTest, AnEnemyCulledInItsStepNeitherFiresNorCounts) {
  const int slot = SpawnEnemy(26, 100, 100);
  Enemy& e = Enemies[slot];
  // The enemy is placed by hand in state 3 with timer 1 and heading 270, so that this pass both
  // moves it upward and reaches its firing point.
  e.state = 3;
  e.timer = 1;
  e.angle = 270;
  e.y = -13.0f;  // one move up reaches -17, beyond the 32-pixel margin
  UpdateEnemies();
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(Pools.bulletCount, 0);
  EXPECT_EQ(Pools.enemyCount, 0);
  // The timer is unchanged, so the culled enemy's frame was not counted. The enemy count falls to
  // 0 along with the active flag.
  EXPECT_EQ(e.timer, 1);
}

TEST_F(BehaviourTest, NothingMovesFiresOrCountsWhileFrozen) {
  SpawnEnemy(1, 100, 0);
  SpawnEnemy(61, 100, 0);
  // Thirty passes end on frame 29, before either enemy's first shot (type 1 fires at 30, type 61
  // at 68). The 100 frozen passes would reach both shots if the pass still ran.
  for (int frame = 0; frame < 30; ++frame) UpdateEnemies();
  // The two enemies' states are copied before the freeze, so timer and y can be compared after it.
  const Enemy before[2] = {Enemies[0], Enemies[1]};
  Play.frozen = 1;
  for (int frame = 0; frame < 100; ++frame) UpdateEnemies();
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(Enemies[k].timer, before[k].timer);
    EXPECT_EQ(Enemies[k].y, before[k].y);
  }
  EXPECT_EQ(Pools.bulletCount, 0);
}

TEST_F(BehaviourTest, ATypeWithoutABehaviourDoesNotEvenCountItsFrames) {
  const int slot = SpawnEnemy(1, 100, 100);
  // Overwriting the type after spawning leaves the enemy live but with type 5, which no case in
  // the tables gives a behaviour.
  Enemies[slot].type = 5;
  for (int frame = 0; frame < 40; ++frame) UpdateEnemies();
  EXPECT_EQ(Enemies[slot].timer, 0);
  // y still goes from 100 to 116 over the 40 passes, while the timer stays at 0.
  EXPECT_FLOAT_EQ(Enemies[slot].y, 116.0f);
  EXPECT_EQ(Pools.bulletCount, 0);
}

// Enemies spawned during the pass above the current slot still get their step this frame;
// the pass re-reads the top after every slot.
TEST_F(BehaviourTest, ThePassReachesEnemiesAddedAboveTheOldTop) {
  SpawnEnemy(1, 100, 0);
  // Timer 29 means this single pass takes slot 0 to 30.
  Enemies[0].timer = 29;
  SpawnEnemy(1, 150, 0);
  Enemies[1].active = 0;  // a gap, then the top is recounted to 0
  Pools.enemyTop = RecountTop(kPoolEnemies);
  // Writing active directly leaves the count stale, so it is set by hand to the one live slot.
  Pools.enemyCount = 1;
  SpawnEnemy(1, 150, 0);  // takes slot 1 again
  UpdateEnemies();
  EXPECT_EQ(Enemies[0].timer, 30);
  // Slot 1 sits above the recounted top of 0 and is still stepped once in this pass.
  EXPECT_EQ(Enemies[1].timer, 1);
}

}  // namespace

namespace {

// Types 42 and 52 brake past a standstill before they hold: their last braking frame backs
// them up a little. That is how they have always moved.
TEST_F(BehaviourTest, BrakingTypesBackUpSlightlyBeforeTheyHold) {
  for (int type : {42, 52}) {
    SCOPED_TRACE(type);
    ClearPool(kPoolEnemies);
    const int slot = SpawnEnemy(type, 100, 0);
    float previousY = Enemies[slot].y;
    float lowestY = previousY;
    // previousY is taken before each pass, and lowestY keeps the largest y, the furthest point
    // down, reached while braking.
    while (Enemies[slot].state == 1) {
      previousY = Enemies[slot].y;
      lowestY = std::max(lowestY, previousY);
      UpdateEnemies();
    }
    // The held position sits above the furthest point, but by less than 0.2.
    EXPECT_LT(Enemies[slot].y, lowestY);
    EXPECT_GT(Enemies[slot].y, lowestY - 0.2f);
  }
}

// Whatever mix of enemies, difficulties and deaths a frame brings, the pools' counts match
// their live slots and every scan bound is the highest live slot.
TEST_F(BehaviourTest, PoolBookkeepingHoldsThroughAStormOfEnemies) {
  // The list includes values such as 0, 5 and 300 that none of the behaviour tables above use.
  constexpr int kTypes[] = {1, 2, 3, 11, 12, 16, 21, 22, 26, 27, 28, 31, 41, 42, 51, 52, 61, 62, 71, 81, 91,
                            101, 102, 103, 104, 105, 106, 201, 202, 0, 5, 300};
  // A fixed seed makes every run of the storm spawn, kill and fill in the same order.
  std::srand(2024);
  int fullestBullets = 0;
  int fullestEnemies = 0;
  for (int frame = 0; frame < 500; ++frame) {
    // Frames 0 to 99 use difficulty 0, and each later hundred frames moves up one step to 4.
    Settings.difficulty = frame / 100;  // 0 (out of range), then 1 to 4
    const int type = kTypes[std::rand() % std::size(kTypes)];
    // Spawn x falls in -50 to 449 and y in -80 to 479, so some enemies start outside the field.
    SpawnEnemy(type, static_cast<float>(std::rand() % 500 - 50), static_cast<float>(std::rand() % 560 - 80));
    // The slot killed is picked at random and may already be empty.
    if (frame % 7 == 0) KillEnemy(std::rand() % kEnemyCapacity);
    if (frame % 97 == 0) KillAllEnemies();
    if (frame % 113 == 0) CancelEnemyBullets();
    if (frame % 131 == 0) BossTimeOut();
    // This runs at frames 50, 163, 276 and 389. The pool is left two short of capacity, so the
    // next enemy volley runs into the limit.
    if (frame % 113 == 50) {  // nearly fill the bullet pool, so the enemies' fire overflows it
      // The loop ends on the pool's count, not on k.
      for (int k = 0; Pools.bulletCount < kEnemyBulletCapacity - 2; ++k) {
        FireEnemyBullet(0, 0, 1 + k % 10, k, 0.0f, 200.0f, 200.0f);
      }
    }
    UpdateEnemies();
    if (frame % 4 == 0) {  // drawing is slow; often enough to meet every state it can see
      DrawEnemies(1);
      DrawEffects(2);
      DrawEnemies(2);
      DrawEffects(3);
      DrawEnemyBullets();
      DrawBossGauge();
    }
    // Peaks are taken after the behaviour pass and before the bullets move, since moving may
    // remove some.
    fullestBullets = std::max(fullestBullets, Pools.bulletCount);
    fullestEnemies = std::max(fullestEnemies, Pools.enemyCount);
    MoveEnemyBullets();
    // Each frame the count must equal the live slots found by a full scan, and the top must equal
    // a fresh recount. ASSERT stops at the first frame where either drifts, and the message names
    // the pool and the frame.
    for (PoolKind kind : {kPoolEnemies, kPoolEnemyBullets, kPoolEffects}) {
      int live = 0;
      for (int i = 0; i < PoolCapacity(kind); ++i) live += SlotIsLive(kind, i) ? 1 : 0;
      ASSERT_EQ(PoolCount(kind), live) << "pool " << kind << " frame " << frame;
      ASSERT_EQ(PoolTop(kind), RecountTop(kind)) << "pool " << kind << " frame " << frame;
    }
    // While a boss is flagged, its recorded slot must be live and in a nonzero boss phase.
    if (Play.bossActive == 1) {
      ASSERT_TRUE(SlotIsLive(kPoolEnemies, Play.bossIndex)) << frame;
      ASSERT_NE(Enemies[Play.bossIndex].bossPhase, 0) << frame;
    }
  }
  // Reaching exactly the capacity shows the fills did make enemy fire meet a full pool, and that
  // the count went no higher.
  EXPECT_EQ(fullestBullets, kEnemyBulletCapacity);  // the storm did reach a full pool
  EXPECT_GT(fullestEnemies, 50);
}

}  // namespace

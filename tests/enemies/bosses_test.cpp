// The six bosses: each attack state's volleys by difficulty, the key frames of the state
// cycle, the glide home, the rewinds of the final states and the edge cases of their
// patterns.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_types.h"
#include "enemies/play_world.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "save/settings_file.h"
#include "services/sounds.h"

namespace {

using BossTest = PlayWorldTest;

constexpr int E = 1, N = 2, H = 3, A = 4;

struct Volley {
  int t, bullets;
  bool operator==(const Volley&) const = default;
};

// Spawns the boss at its home and starts it in `state` with t = 1 on the first pass, as
// after a state change. Logs the bullets made in each pass; bullets, effects and markers
// are cleared away after every pass so the pools never fill.
struct StateRun {
  std::vector<Volley> volleys;
  int totalBullets = 0;
};

int SpawnBossInState(int type, int state) {
  const int slot = SpawnEnemy(type, 192, 120);
  Enemies[slot].homeX = Enemies[slot].x;
  Enemies[slot].homeY = Enemies[slot].y;
  Enemies[slot].state = state;
  Enemies[slot].timer = 1;
  return slot;
}

void ClearAllButTheBoss(int slot) {
  ClearPool(kPoolEnemyBullets);
  ClearPool(kPoolEffects);
  for (int i = 0; i <= Pools.enemyTop; ++i) {
    if (i != slot && Enemies[i].active == 1) RemovePoolObject(kPoolEnemies, i);
  }
}

StateRun RunBossState(int type, int state, int difficulty, int passes) {
  Settings.difficulty = difficulty;
  const int slot = SpawnBossInState(type, state);
  StateRun run;
  for (int pass = 0; pass < passes; ++pass) {
    const int t = Enemies[slot].timer;
    UpdateEnemies();
    if (Pools.bulletCount > 0) run.volleys.push_back({t, Pools.bulletCount});
    run.totalBullets += Pools.bulletCount;
    ClearAllButTheBoss(slot);
  }
  ClearPool(kPoolEnemies);
  return run;
}

struct StateCase {
  const char* what;
  int type, state, difficulty, passes;
  std::vector<Volley> firstVolleys;
  int volleyCount;
  int totalBullets;
};

void CheckStateCases(const std::vector<StateCase>& cases) {
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " (boss " << c.type << " state " << c.state << ", difficulty "
                                    << c.difficulty << ")");
    const StateRun run = RunBossState(c.type, c.state, c.difficulty, c.passes);
    const size_t shown = std::min(run.volleys.size(), c.firstVolleys.size());
    EXPECT_EQ(std::vector<Volley>(run.volleys.begin(), run.volleys.begin() + shown), c.firstVolleys);
    EXPECT_EQ(static_cast<int>(run.volleys.size()), c.volleyCount);
    EXPECT_EQ(run.totalBullets, c.totalBullets);
  }
}

TEST_F(BossTest, FlagshipVolleysByDifficulty) {
  CheckStateCases({
      // Eight volleys in the first half of every 60 frames, from both guns.
      {"twin fans", 101, 2, N, 240, {{2, 12}, {6, 12}, {10, 12}, {14, 12}}, 32, 32 * 12},
      {"twin fans, easy", 101, 2, E, 240, {{2, 12}}, 32, 32 * 12},
      {"twin fans, wide on arcade", 101, 2, A, 240, {{2, 16}}, 32, 32 * 16},
      // Fans every 30 frames at 15; two 360-bullet rings at 30 and 330.
      {"fans and rings", 101, 3, N, 600, {{15, 7}, {30, 720}, {45, 7}}, 22, 20 * 7 + 2 * 720},
      {"single shots and rings, easy", 101, 3, E, 600, {{15, 1}, {30, 720}, {45, 1}}, 22, 20 + 2 * 720},
      {"fans and rings, hard", 101, 3, H, 600, {{1, 7}, {21, 7}, {30, 720}}, 33, 30 * 7 + 3 * 720},
      {"fans and rings, arcade", 101, 3, A, 600, {{1, 7}, {6, 7}}, 124, 120 * 7 + 4 * 720},
      // The rain: 30 volleys of ten between the rise and the sinking, as dense on EASY.
      {"rain", 101, 4, N, 180, {{34, 10}, {38, 10}}, 30, 300},
      {"rain, easy", 101, 4, E, 180, {{34, 10}}, 30, 300},
      {"rain with aimed shells, hard", 101, 4, H, 180, {{34, 10}, {38, 10}, {41, 2}}, 36, 312},
      {"rain with aimed shells, arcade", 101, 4, A, 180, {{31, 2}, {34, 10}, {38, 10}, {41, 2}}, 42, 324},
      // The spray from t = 62 on every even t; at 120 it rewinds to 60.
      {"final spray", 101, 11, N, 180, {{62, 4}, {64, 4}}, 60, 240},
      {"final spray, arcade", 101, 11, A, 120, {{62, 8}}, 30, 240},
  });
}

TEST_F(BossTest, CoreVolleysByDifficulty) {
  CheckStateCases({
      // The first target is taken at 81, so the first burst comes at 82.
      {"bursts", 102, 2, N, 300, {{82, 5}, {86, 5}, {90, 5}, {94, 5}}, 45, 225},
      {"bursts, easy", 102, 2, E, 300, {{82, 3}}, 45, 135},
      {"aimed shots", 102, 3, N, 480, {{61, 1}, {71, 1}}, 42, 42},
      {"aimed shots, hard", 102, 3, H, 480, {{61, 3}}, 42, 126},
      {"aimed shots, arcade", 102, 3, A, 480, {{61, 4}}, 42, 168},
      {"alternating fans", 102, 4, N, 240, {{80, 5}, {100, 6}, {120, 5}}, 9, 5 * 5 + 4 * 6},
      {"five-bullet fans only, easy", 102, 4, E, 240, {{80, 5}, {100, 5}}, 9, 45},
      {"alternating fans, arcade", 102, 4, A, 240, {{70, 6}, {80, 5}, {90, 6}}, 18, 9 * 5 + 9 * 6},
      {"spinning pods", 102, 11, N, 120, {{62, 8}, {64, 8}}, 30, 240},
      {"spinning pods with aimed shots, hard", 102, 11, H, 122, {{61, 2}, {62, 8}}, 33, 31 * 8 + 4},
      {"spinning pods with aimed shots, arcade", 102, 11, A, 122, {{61, 2}, {62, 8}}, 34, 31 * 8 + 6},
  });
}

TEST_F(BossTest, MagicianVolleysByDifficulty) {
  CheckStateCases({
      {"shots from the edges", 103, 3, N, 480, {{61, 4}, {76, 4}}, 28, 112},
      {"shots from the sides only, easy", 103, 3, E, 480, {{61, 2}}, 28, 56},
      {"orbiting emitters", 103, 4, N, 480, {{65, 3}, {73, 3}}, 52, 156},
      {"orbiting emitters, easy", 103, 4, E, 480, {{65, 3}, {81, 3}}, 26, 78},
      {"orbiting emitters, arcade", 103, 4, A, 480, {{61, 3}, {65, 3}}, 105, 315},
      // The spray until 300, the strike at 300, then quiet until the cycle restarts.
      {"charged strike", 103, 11, N, 480, {{20, 3}, {40, 3}}, 15, 14 * 3 + 1},
      {"strike only, easy", 103, 11, E, 480, {{300, 1}}, 1, 1},
      {"charged strike, arcade", 103, 11, A, 480, {{10, 3}}, 30, 29 * 3 + 1},
  });
}

// Markers are enemies: count them before they are cleared away.
TEST_F(BossTest, MagicianScattersMarkersNearItself) {
  const struct {
    int difficulty, markers;
  } cases[] = {{E, 3}, {N, 6}, {H, 9}, {A, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Settings.difficulty = c.difficulty;
    const int slot = SpawnBossInState(103, 2);
    int markers = 0;
    for (int pass = 0; pass < 240; ++pass) {
      UpdateEnemies();
      for (int i = 0; i <= Pools.enemyTop; ++i) {
        const Enemy& m = Enemies[i];
        if (i == slot || m.active != 1) continue;
        markers += 1;
        EXPECT_EQ(m.type, 201);
        EXPECT_LE(std::fabs(m.x - Enemies[slot].x), 100.0f);
        EXPECT_LE(std::fabs(m.y - Enemies[slot].y), 30.0f);
      }
      ClearAllButTheBoss(slot);
    }
    EXPECT_EQ(markers, c.markers);
    EXPECT_EQ(Enemies[slot].state, 3);
    ClearPool(kPoolEnemies);
  }
}

// Runs the boss from t = 1 of `state` up to, not including, the pass at `t`.
int BossAtTimer(int type, int state, int difficulty, int t) {
  Settings.difficulty = difficulty;
  const int slot = SpawnBossInState(type, state);
  while (Enemies[slot].timer < t) {
    UpdateEnemies();
    ClearAllButTheBoss(slot);
  }
  return slot;
}

// One volley of edge shots: top, left, bottom, right, each point drawing its own number,
// and each aimed shot drawing one more for its (zero) spread. The sides reach 16 pixels
// below the field, so the seed is one whose left shot starts there.
TEST_F(BossTest, MagicianEdgeShotsStartOnTheFieldsEdges) {
  BossAtTimer(103, 3, N, 61);
  constexpr unsigned kSeed = 8;
  std::srand(kSeed);
  const auto along = [](int n) {
    const float at = static_cast<float>(32 + std::rand() % (n + 1));
    std::rand();  // the aimed shot's spread
    return at;
  };
  const float topX = along(384), leftY = along(448), bottomX = along(384), rightY = along(448);
  ASSERT_GT(leftY, 464.0f);
  const float expected[4][2] = {{topX, 16.0f}, {32.0f, leftY}, {bottomX, 464.0f}, {416.0f, rightY}};
  std::srand(kSeed);
  UpdateEnemies();
  ASSERT_EQ(Pools.bulletCount, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(EnemyBullets[k].x, expected[k][0]) << "point " << k;
    EXPECT_EQ(EnemyBullets[k].y, expected[k][1]) << "point " << k;
  }
  ClearPool(kPoolEnemies);
}

// The three emitters, a third of a turn apart at radius t / 4 + 60, fire kinds 1, 2 and 3
// (images 1101 to 1103) in that order from where they stand.
TEST_F(BossTest, MagicianEmittersOrbitOnAWideningSpiral) {
  const struct {
    int difficulty, t;
    float offsets[3][2];  // from the boss, of the points at t + 210, t + 90 and t + 330 degrees
  } cases[] = {
      {A, 61, {{1.30f, -74.99f}, {-65.59f, 36.37f}, {64.30f, 38.61f}}},               // radius 75
      {N, 65, {{6.61f, -75.71f}, {-68.88f, 32.12f}, {62.26f, 43.58f}}},               // radius 76
      {N, 473, {{142.12f, -107.17f}, {-163.87f, -69.50f}, {21.77f, 176.66f}}},        // radius 178
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " t " << c.t);
    const int slot = BossAtTimer(103, 4, c.difficulty, c.t);
    UpdateEnemies();
    ASSERT_EQ(Pools.bulletCount, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(EnemyBullets[k].x - Enemies[slot].x, c.offsets[k][0], 0.02f) << "emitter " << k + 1;
      EXPECT_NEAR(EnemyBullets[k].y - Enemies[slot].y, c.offsets[k][1], 0.02f) << "emitter " << k + 1;
      EXPECT_EQ(EnemyBullets[k].image, 1101 + k) << "emitter " << k + 1;
    }
    ClearPool(kPoolEnemyBullets);
    ClearPool(kPoolEnemies);
  }
}

// The states follow each other with t starting at 1 in each.
TEST_F(BossTest, EachBossCyclesThroughItsStatesOnItsFrames) {
  const struct {
    int type;
    std::vector<std::pair<int, int>> stateLengths;  // (state, frames) in order, then back
  } cases[] = {
      {101, {{2, 240}, {3, 600}, {4, 180}, {2, 240}}},
      {102, {{2, 300}, {3, 480}, {4, 240}, {2, 300}}},
      {103, {{2, 240}, {3, 480}, {4, 480}, {2, 240}}},
      {104, {{2, 360}, {3, 360}, {4, 240}, {2, 360}}},
      {105, {{2, 120}, {3, 300}, {4, 540}, {5, 450}, {6, 300}, {2, 120}}},
      {106, {{2, 720}, {3, 720}, {2, 720}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Settings.difficulty = N;
    const int slot = SpawnBossInState(c.type, 2);
    for (const auto& [state, frames] : c.stateLengths) {
      for (int t = 1; t <= frames; ++t) {
        ASSERT_EQ(Enemies[slot].state, state) << "t " << t;
        ASSERT_EQ(Enemies[slot].timer, t);
        UpdateEnemies();
        ClearAllButTheBoss(slot);
      }
    }
    ClearPool(kPoolEnemies);
  }
}

TEST_F(BossTest, TheEntryEndsBelowTheLineAndTheFlagshipRisesAndSinksBack) {
  const int slot = SpawnEnemy(101, 192, -128);
  int passes = 0;
  while (Enemies[slot].state == 1 && passes < 200) {
    UpdateEnemies();
    passes += 1;
  }
  EXPECT_EQ(passes, 83);  // from y -112 by 3 a frame to past 136
  EXPECT_GT(Enemies[slot].homeY, 136.0f);
  EXPECT_EQ(Enemies[slot].homeY, Enemies[slot].y);
  Enemies[slot].state = 4;
  Enemies[slot].timer = 1;
  const float homeY = Enemies[slot].y;
  for (int t = 1; t <= 30; ++t) UpdateEnemies();
  EXPECT_NEAR(Enemies[slot].y, homeY - 60.0f, 0.01f);
  for (int t = 31; t <= 180; ++t) {
    UpdateEnemies();
    ClearAllButTheBoss(slot);
  }
  EXPECT_NEAR(Enemies[slot].y, homeY, 0.01f);
  EXPECT_EQ(Enemies[slot].state, 2);
}

// Even from the middle of the flagship's rise, the glide takes exactly 30 frames home.
TEST_F(BossTest, TheFirstGaugeLostMidRiseGlidesHomeInThirtyFrames) {
  const int slot = SpawnBossInState(101, 4);
  const float homeX = Enemies[slot].x, homeY = Enemies[slot].y;
  for (int t = 1; t <= 17; ++t) UpdateEnemies();
  ASSERT_LT(Enemies[slot].y, homeY - 30.0f);
  KillEnemy(slot);
  ASSERT_EQ(Enemies[slot].state, 10);
  for (int t = 1; t <= 30; ++t) {
    EXPECT_EQ(Enemies[slot].state, 10);
    UpdateEnemies();
    ClearAllButTheBoss(slot);
  }
  EXPECT_EQ(Enemies[slot].state, 11);
  EXPECT_NEAR(Enemies[slot].x, homeX, 0.001f);
  EXPECT_NEAR(Enemies[slot].y, homeY, 0.001f);
}

// The twin fans fly towards where the ship was at t = 1, not where it is now.
TEST_F(BossTest, TwinFansAimAtTheRememberedPoint) {
  Settings.difficulty = N;
  const int slot = SpawnBossInState(101, 2);
  Player.x = 100.0f;
  UpdateEnemies();  // t = 1: the target is taken
  Player.x = 400.0f;
  UpdateEnemies();  // t = 2: the first volley
  EXPECT_EQ(Enemies[slot].targetX, 100.0f);
  ASSERT_EQ(Pools.bulletCount, 12);
  // The middle pair of the left gun's fan (-10 and +10) straddles the remembered point.
  const float gunX = Enemies[slot].x - 38.0f, gunY = Enemies[slot].y + 9.0f;
  const int towards = static_cast<int>(std::atan2(Player.y - gunY, 100.0f - gunX) * 180.0 / 3.1415);
  EXPECT_NEAR(EnemyBullets[2].angle, towards - 10, 1);
  EXPECT_NEAR(EnemyBullets[3].angle, towards + 10, 1);
}

// The crosses go on smoothly over the rewind: t / 2 = 390 then 31.
TEST_F(BossTest, PodCrossesTurnOnSmoothlyOverTheRewind) {
  Settings.difficulty = N;
  const int slot = SpawnBossInState(102, 11);
  std::vector<int> firstArm;
  for (int pass = 1; pass <= 782; ++pass) {
    const int t = Enemies[slot].timer;
    UpdateEnemies();
    if (t >= 60) {
      EXPECT_EQ(Enemies[slot].drawMode, EnemyDrawMode::WithPods) << t;
    } else {
      EXPECT_EQ(Enemies[slot].drawMode, EnemyDrawMode::Plain) << t;
    }
    if (Pools.bulletCount > 0 && pass >= 778) firstArm.push_back(EnemyBullets[0].angle % 360);
    ClearAllButTheBoss(slot);
  }
  EXPECT_EQ(firstArm, (std::vector<int>{29, 30, 31}));
}

TEST_F(BossTest, TheStrikeComesWithItsSoundAndCoversTheField) {
  Settings.difficulty = E;
  const int slot = SpawnBossInState(103, 11);
  SoundsPlayed();
  for (int pass = 1; pass < 300; ++pass) {
    UpdateEnemies();
    ClearAllButTheBoss(slot);
  }
  UpdateEnemies();
  EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{24});
  ASSERT_EQ(Pools.bulletCount, 1);
  EXPECT_EQ(EnemyBullets[0].hitHalfWidth, 640.0f);
  const std::vector<int32_t> effects = LiveEffectTypes();
  EXPECT_NE(std::find(effects.begin(), effects.end(), 34), effects.end());
  for (int pass = 301; pass <= 480; ++pass) UpdateEnemies();
  EXPECT_EQ(Enemies[slot].timer, 1);  // the cycle restarts
}

TEST_F(BossTest, BargeVolleysByDifficulty) {
  CheckStateCases({
      // Even fans (8 a gun) at t mod 40 = 0, odd fans (9 a gun) at 20, from both wing guns.
      {"wing fans", 104, 2, N, 360, {{80, 16}, {100, 18}, {120, 16}}, 15, 8 * 16 + 7 * 18},
      {"odd fans only, easy", 104, 2, E, 360, {{80, 18}, {100, 18}}, 15, 15 * 18},
      {"wing fans, arcade", 104, 2, A, 360, {{75, 18}, {90, 16}}, 20, 10 * 16 + 10 * 18},
      // Two crosses of four every even t from 62, and three aimed shots at t mod 30 = 1.
      {"turning crosses", 104, 3, N, 360, {{61, 3}, {62, 8}, {64, 8}}, 160, 150 * 8 + 10 * 3},
      {"crosses without centre shots, easy", 104, 3, E, 360, {{62, 8}}, 150, 150 * 8},
      {"turning crosses, arcade", 104, 3, A, 360, {{61, 5}, {62, 8}}, 160, 150 * 8 + 10 * 5},
      {"cannon rain", 104, 4, N, 240, {{62, 8}, {64, 8}}, 90, 720},
      // Markers are enemies, not bullets; the fans come at t mod 60 = 0.
      {"markers and fans", 104, 11, N, 240, {{60, 18}, {120, 18}}, 4, 72},
  });
}

TEST_F(BossTest, PriestCoreVolleysByDifficulty) {
  CheckStateCases({
      {"triple ring", 105, 2, N, 120, {{60, 1080}}, 1, 1080},
      {"emitter fans", 105, 3, N, 300, {{75, 9}, {90, 9}}, 16, 144},
      {"emitter fans with a ring, hard", 105, 3, H, 300, {{75, 9}, {90, 9}}, 16, 144 + 360},
      {"emitter fans with two rings, arcade", 105, 3, A, 300, {{75, 9}}, 16, 144 + 720},
      // Nine volleys in each of the eight windows, every angle fired from both emitters.
      {"sweeps", 105, 4, N, 540, {{63, 20}, {66, 20}}, 72, 9 * 2 * (10 + 8 + 13 + 12 + 9 + 11 + 17 + 18)},
      {"crosses", 105, 5, N, 450, {{62, 4}, {64, 4}, {66, 4}}, 167, 869},
      {"crosses without aimed shots, easy", 105, 5, E, 450, {{62, 4}}, 158, 856},
      {"crosses, arcade", 105, 5, A, 450, {{62, 4}, {64, 4}, {65, 1}}, 210, 934},
      {"drift", 105, 6, N, 300, {{61, 4}, {62, 4}}, 240, 240 * 4},
      {"drift, easy", 105, 6, E, 300, {{61, 2}}, 240, 240 * 2},
      {"drift, arcade", 105, 6, A, 300, {{61, 6}}, 240, 240 * 6},
      {"final crosses", 105, 11, N, 240, {{61, 8}, {62, 8}}, 180, 180 * 8 + 180},
      {"final crosses without the ring, easy", 105, 11, E, 240, {{61, 8}}, 180, 180 * 8},
  });
}

TEST_F(BossTest, FinalBossVolleysByDifficulty) {
  CheckStateCases({
      // The turrets take turns: eight single shots in each 29-frame window of t mod 240,
      // 88 from t = 61 to 720; the muzzle's rings come on even frames.
      {"rings", 106, 2, N, 720, {{61, 1}, {65, 1}}, 88 + 11, 88 + 11 * 60},
      {"thin rings, easy", 106, 2, E, 720, {{61, 1}}, 88 + 11, 88 + 11 * 30},
      {"rings, hard", 106, 2, H, 720, {{61, 1}, {65, 1}}, 88 + 17, 88 + 17 * 60},
      {"stream", 106, 3, N, 720, {{61, 1}, {64, 1}, {65, 1}}, 88 + 165, 88 + 165},
      {"slow stream, easy", 106, 3, E, 720, {{61, 1}, {64, 1}}, 88 + 83, 88 + 83},
      // 180-bullet rings every 30 frames, a second ring at t mod 180 = 0, aimed shards.
      {"final rings", 106, 11, N, 720, {{90, 181}, {120, 181}, {150, 181}, {180, 361}}, 22, 22 * 181 + 4 * 180},
      {"final rings, easy", 106, 11, E, 720, {{90, 180}}, 22, 22 * 180 + 4 * 180},
      {"final rings with a shard every frame, arcade", 106, 11, A, 720, {{61, 1}, {62, 1}}, 660,
       22 * 180 + 4 * 180 + 660},
  });
}

// Each final state runs without end: at its last frame the clock is set back.
TEST_F(BossTest, FinalStatesRewindTheirClocks) {
  const struct {
    int type, rewindAt, resumesAt;
  } cases[] = {{101, 120, 61}, {102, 780, 61}, {103, 480, 1}, {104, 240, 1}, {105, 240, 61}, {106, 720, 181}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Settings.difficulty = N;
    const int slot = SpawnBossInState(c.type, 11);
    for (int pass = 1; pass < c.rewindAt; ++pass) {
      UpdateEnemies();
      ClearAllButTheBoss(slot);
    }
    ASSERT_EQ(Enemies[slot].timer, c.rewindAt);
    UpdateEnemies();
    EXPECT_EQ(Enemies[slot].timer, c.resumesAt);
    EXPECT_EQ(Enemies[slot].state, 11);
    ClearPool(kPoolEnemies);
  }
}

// The barge drops its markers 32 right of and 16 below where the ship was: three a cycle,
// or one a second on ARCADE.
TEST_F(BossTest, BargeDropsMarkersOnTheShip) {
  const struct {
    int difficulty;
    std::vector<int> dropFrames;
  } cases[] = {{E, {10, 20, 30}}, {H, {10, 20, 30}}, {A, {60, 120, 180, 240}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Settings.difficulty = c.difficulty;
    const int slot = SpawnBossInState(104, 11);
    std::vector<int> drops;
    for (int pass = 1; pass <= 240; ++pass) {
      Player.x = 100.0f + pass;
      Player.y = 300.0f;
      const int t = Enemies[slot].timer;
      UpdateEnemies();
      for (int i = 0; i <= Pools.enemyTop; ++i) {
        if (i == slot || Enemies[i].active != 1) continue;
        drops.push_back(t);
        EXPECT_EQ(Enemies[i].type, 202);
        EXPECT_EQ(Enemies[i].x, Player.x + 32.0f);
        EXPECT_EQ(Enemies[i].y, 316.0f);
      }
      ClearAllButTheBoss(slot);
    }
    EXPECT_EQ(drops, c.dropFrames);
    ClearPool(kPoolEnemies);
  }
}

// EASY's cannons fire straight down; ARCADE's spread up to 45 degrees either way.
TEST_F(BossTest, BargeCannonSpreadGrowsWithDifficulty) {
  const struct {
    int difficulty, widest;
  } cases[] = {{E, 0}, {N, 12}, {A, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Settings.difficulty = c.difficulty;
    const int slot = SpawnBossInState(104, 4);
    int widestSeen = 0;
    for (int pass = 1; pass <= 240; ++pass) {
      UpdateEnemies();
      for (int b = 0; b <= Pools.bulletTop; ++b) {
        if (EnemyBullets[b].active == 1) widestSeen = std::max(widestSeen, std::abs(EnemyBullets[b].angle - 90));
      }
      ClearAllButTheBoss(slot);
    }
    EXPECT_LE(widestSeen, c.widest);
    EXPECT_GE(widestSeen, c.widest * 3 / 4);  // 720 draws reach near the edge
    ClearPool(kPoolEnemies);
  }
}

// In every sweep the right emitter's fan mirrors the left one about the vertical axis.
TEST_F(BossTest, PriestSweepsMirrorTheLeftFanOnTheRight) {
  Settings.difficulty = N;
  const int slot = SpawnBossInState(105, 4);
  int volleys = 0;
  for (int pass = 1; pass <= 540; ++pass) {
    UpdateEnemies();
    const int count = Pools.bulletCount;
    if (count > 0) {
      volleys += 1;
      ASSERT_EQ(count % 2, 0);
      const int half = count / 2;
      for (int k = 0; k < half; ++k) {
        EXPECT_LT(EnemyBullets[k].x, Enemies[slot].x);
        EXPECT_GT(EnemyBullets[half + k].x, Enemies[slot].x);
        EXPECT_EQ(EnemyBullets[half + k].angle, 180 - EnemyBullets[k].angle);
      }
    }
    ClearAllButTheBoss(slot);
  }
  EXPECT_EQ(volleys, 72);
}

// Every bullet of a ring deviates on its own by up to 10 degrees.
TEST_F(BossTest, FinalBossRingsAreRagged) {
  Settings.difficulty = N;
  const int slot = SpawnBossInState(106, 2);
  for (int pass = 1; pass < 120; ++pass) {
    UpdateEnemies();
    ClearAllButTheBoss(slot);
  }
  UpdateEnemies();  // t = 120: the ring, and no turret in its window
  ASSERT_EQ(Pools.bulletCount, 60);
  int offNominal = 0;
  for (int k = 0; k < 60; ++k) {
    const int deviation = EnemyBullets[k].angle - 6 * k;
    EXPECT_LE(std::abs(deviation), 10) << k;
    if (deviation != 0) offNominal += 1;
  }
  EXPECT_GT(offNominal, 30);
}

}  // namespace

// The stage scripts of the six stages: the table shorthands, section clocks, spawns on their
// frames, the wave windows, the pre-boss conversation section and the boss section.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "save/input_script.h"
#include "app/run_harness.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullets.h"
#include "enemies/play_world.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "platform/harness.h"
#include "services/scene.h"
#include "services/sounds.h"
#include "stages/conversation.h"
#include "stages/scripted_play_world.h"
#include "stages/stage_script.h"
#include "stages/stage_tables.h"
#include "stages/story.h"

namespace {

struct Placed {
  int type, x, y;  // play-field coordinates, as the tables write them
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> EnemiesOnField() {
  std::vector<Placed> placed;
  for (int i = 0; i <= Pools.enemyTop; ++i) {
    const Enemy& e = Enemies[i];
    if (e.active == 1) placed.push_back({e.type, static_cast<int>(e.x) - 32, static_cast<int>(e.y) - 16});
  }
  return placed;
}

std::vector<Placed> ColumnOf(int type, int x, std::initializer_list<int> ys) {
  std::vector<Placed> placed;
  for (int y : ys) placed.push_back({type, x, y});
  return placed;
}
std::vector<Placed> Join(std::vector<Placed> a, const std::vector<Placed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(StageTablesTest, ShorthandsExpandAsTheSheetsWriteThem) {
  constexpr SpawnList column = Column(80, -32, -128);
  static_assert(column.count == 4 && column.points[3].y == -128 && column.points[0].x == 80);
  constexpr SpawnList row = Row(-32, 16, 336, 64);
  static_assert(row.count == 6 && row.points[5].x == 336 && row.points[1].x == 80);
  constexpr SpawnList backwards = Row(336, -32, -192);
  static_assert(backwards.count == 6 && backwards.points[5].x == -192);
  constexpr SpawnList line = Line(368, -32, 272, -128);
  static_assert(line.count == 4 && line.points[1].x == 336 && line.points[1].y == -64);
  constexpr SpawnList joined = Column(48, -32, -224) + At(48, -260);
  static_assert(joined.count == 8 && joined.points[7].y == -260 && joined.points[6].y == -224);
  EXPECT_EQ(Line(16, -32, 336, -352).count, 11);
}

using StageScriptTest = ScriptedPlayWorldTest;

// Runs the script frame after frame, clearing the field after each (so nothing piles up
// and every window frame finds the field empty); gives the frames on which the section
// changed, counted from the first call (which sees frame 0).
std::vector<int> SectionChangeCalls(int stage, int lastSection) {
  std::vector<int> changes;
  EnterSection(stage, 1, 0);
  for (int call = 0; Play.section <= lastSection && call < 20000; ++call) {
    const int before = Play.section;
    RunStageScript();
    ClearPool(kPoolEnemies);
    if (Play.section != before) changes.push_back(call);
  }
  return changes;
}

TEST_F(StageScriptTest, SectionsEndAtTheirLengths) {
  // The first section's first call sees 0; every later section's first call sees 1, so a
  // section of length L lasts L calls after the first, which lasts L + 1.
  EXPECT_EQ(SectionChangeCalls(1, 4), (std::vector<int>{1100, 2400, 3200, 4300}));
  EXPECT_EQ(SectionChangeCalls(2, 4), (std::vector<int>{1200, 2600, 3800, 5600}));
  EXPECT_EQ(SectionChangeCalls(3, 4), (std::vector<int>{1200, 2400, 3900, 6700}));
  EXPECT_EQ(SectionChangeCalls(4, 5), (std::vector<int>{1100, 2440, 3440, 5040, 6540}));
  EXPECT_EQ(SectionChangeCalls(5, 5), (std::vector<int>{2000, 2900, 5000, 8100, 10100}));
  // The final stage's first section has no events, yet it ends, or the boss never comes.
  EXPECT_EQ(SectionChangeCalls(6, 1), (std::vector<int>{100}));
  EXPECT_EQ(Play.sectionFrame, 1);
}

TEST_F(StageScriptTest, TheFirstFrameOfASectionAfterAResetIsZeroAfterAnAdvanceOne) {
  EnterSection(1, 1, 0);
  std::vector<int> seen;
  for (int call = 0; call < 3; ++call) {
    seen.push_back(Play.sectionFrame);
    RunStageScript();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EnterSection(1, 1, 1100);
  RunStageScript();
  EXPECT_EQ(Play.section, 2);
  EXPECT_EQ(Play.sectionFrame, 1);
}

struct SpawnCase {
  const char* what;
  int stage, section, frame, waveFlag;
  std::vector<Placed> expected;
};

TEST_F(StageScriptTest, EventsSpawnTheirEnemiesInTableOrder) {
  const std::vector<SpawnCase> cases = {
      {"two columns", 1, 1, 600, 0,
       Join(ColumnOf(26, 80, {-32, -64, -96, -128}), ColumnOf(26, 304, {-32, -64, -96, -128}))},
      {"a row out to the left, then one from the right", 1, 3, 60, 0,
       {{27, -32, 272}, {27, -64, 272}, {27, -96, 272}, {27, -128, 272},
        {27, 416, 272}, {27, 448, 272}, {27, 480, 272}, {27, 512, 272}}},
      {"two events on one frame, in table order", 1, 2, 1020, 0,
       {{41, 96, -32}, {41, 160, -96}, {21, 368, -32}, {21, 336, -64}, {21, 304, -96}, {21, 272, -128}}},
      {"a long diagonal", 2, 1, 900, 0,
       {{21, 16, -32}, {21, 48, -64}, {21, 80, -96}, {21, 112, -128}, {21, 144, -160}, {21, 176, -192},
        {21, 208, -224}, {21, 240, -256}, {21, 272, -288}, {21, 304, -320}, {21, 336, -352}}},
      {"a row in steps of 64, both sides", 2, 4, 120, 0,
       {{27, -32, 336}, {27, -96, 336}, {27, -160, 336}, {27, 448, 336}, {27, 512, 336}, {27, 576, 336}}},
      {"one of the twelve single gunships", 2, 4, 580, 0, {{51, 224, -32}}},
      {"the last of the single gunships", 2, 4, 670, 0, {{51, 32, -32}}},
      {"shuttlers then swoopers", 3, 1, 780, 0,
       {{12, 16, -32}, {12, 368, -32}, {26, 48, -32}, {26, 80, -64}, {26, 112, -96}, {26, 80, -128},
        {26, 48, -160}, {26, 80, -192}, {26, 112, -224}, {26, 80, -260}}},
      {"a gated wave of two lines and a straggler", 3, 3, 1200, 1,
       {{26, 16, -32}, {26, 48, -64}, {26, 80, -96}, {26, 112, -128}, {26, 16, -160}, {26, 48, -192},
        {26, 80, -224}, {26, 112, -260}}},
      {"a gated wave that switches column", 3, 4, 1500, 1,
       Join(ColumnOf(26, 80, {-32, -64, -96, -128}), ColumnOf(26, 48, {-160, -192, -224, -260}))},
      {"two mirrored lines", 3, 4, 2400, 0,
       {{22, 176, -32}, {22, 144, -64}, {22, 112, -96}, {22, 80, -128}, {22, 48, -160}, {22, 16, -192},
        {22, 208, -32}, {22, 240, -64}, {22, 272, -96}, {22, 304, -128}, {22, 336, -160}, {22, 368, -192}}},
      {"a group of three from the right, the last one at the top", 4, 3, 390, 0,
       {{28, 416, 16}, {28, 448, 16}, {28, 480, 16}}},
      {"pairs side by side, pair by pair", 5, 4, 1200, 0,
       {{26, 176, -32}, {26, 208, -32}, {26, 176, -64}, {26, 208, -64}, {26, 176, -96}, {26, 208, -96},
        {26, 176, -128}, {26, 208, -128}, {26, 176, -160}, {26, 208, -160}, {26, 176, -192}, {26, 208, -192}}},
      {"a gated wave of two broken lines", 5, 1, 1800, 1,
       {{26, 112, -32}, {26, 80, -64}, {26, 48, -96}, {26, 112, -128}, {26, 80, -160}, {26, 48, -192},
        {26, 112, -224}, {26, 80, -256}, {26, 48, -284}, {26, 272, -32}, {26, 304, -64}, {26, 336, -96},
        {26, 272, -128}, {26, 304, -160}, {26, 336, -192}, {26, 272, -224}, {26, 304, -256}, {26, 336, -284}}},
      {"gunships after their row, on one frame", 5, 5, 300, 0,
       {{51, 32, -32}, {51, 96, -32}, {51, 160, -32}, {51, 224, -32}, {51, 288, -32}, {51, 352, -32},
        {41, 96, -32}, {41, 160, -32}, {41, 224, -32}, {41, 288, -32}}},
      {"nothing between events", 1, 1, 241, 0, {}},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPool(kPoolEnemies);
    // Gated waves are checked with a live enemy on the field, so only the flag lets them in.
    if (c.waveFlag == 1) SpawnEnemy(201, 0, 600);
    StageScript.waveFlag = c.waveFlag;
    EnterSection(c.stage, c.section, c.frame);
    RunStageScript();
    std::vector<Placed> placed = EnemiesOnField();
    if (c.waveFlag == 1) placed.erase(placed.begin());
    EXPECT_EQ(placed, c.expected);
  }
}

// Twelve columns of eight at once, alternately from below and from above, left to right.
TEST_F(StageScriptTest, TwelveColumnsComeInOneEvent) {
  ClearPool(kPoolEnemies);
  EnterSection(5, 2, 690);
  RunStageScript();
  std::vector<Placed> expected;
  for (int column = 0; column < 12; ++column) {
    const int x = 16 + 32 * column;
    const bool fromBelow = column % 2 == 0;
    for (int k = 0; k < 8; ++k) expected.push_back({28, x, fromBelow ? 480 + 32 * k : -32 - 32 * k});
  }
  EXPECT_EQ(EnemiesOnField(), expected);
}

// Stage 2 section 3: the window is 600 to 1000; waves due at 660, 720, 780, 840 and 900.
struct WindowCase {
  const char* what;
  int stage, section;
  int emptyFrom, emptyTo;              // frames on which the field is kept empty; -1: never
  int firstWaveFrame, lastWaveFrame;  // the section's ordinary events outside are not counted
  std::vector<int> waveFrames;
};

TEST_F(StageScriptTest, ExtraWavesComeOnlyAfterTheFieldWasEmptyInTheWindow) {
  const std::vector<WindowCase> cases = {
      {"empty at 700: the waves from 720 on", 2, 3, 700, 700, 61, 900, {720, 780, 840, 900}},
      {"empty before the window only", 2, 3, 500, 599, 61, 900, {}},
      {"never empty", 2, 3, -1, -1, 61, 900, {}},
      {"empty only after the last wave", 2, 3, 950, 1000, 61, 900, {}},
      {"empty on a wave's own frame: it comes", 2, 3, 660, 660, 61, 900, {660, 720, 780, 840, 900}},
      {"empty from the window's first frame", 3, 2, 60, 60, 61, 600, {}},  // the mid-boss spawns first
      {"stage 3, empty on 61", 3, 2, 61, 61, 61, 600, {240, 360, 480, 600}},
      {"the wheel fortress comes on the window's first frame", 5, 1, 1200, 1200, 1201, 1800, {}},
      {"empty just after the wheel fortress came", 5, 1, 1201, 1201, 1201, 1800, {1800}},
      {"both column waves", 5, 4, 1381, 1381, 1381, 1900, {1600, 1900}},
      {"every 20 frames but 1260 and 1400", 5, 5, 900, 900, 1200, 1580,
       {1200, 1220, 1240, 1280, 1300, 1320, 1340, 1360, 1380, 1420, 1440, 1460, 1480, 1500, 1520, 1540, 1560,
        1580}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPool(kPoolEnemies);
    StageScript.waveFlag = 0;
    EnterSection(c.stage, c.section, 1);
    std::vector<int> waveFrames;
    while (Play.section == c.section) {
      const int frame = Play.sectionFrame;
      const bool empty = frame >= c.emptyFrom && frame <= c.emptyTo;
      ClearPool(kPoolEnemies);
      if (!empty) SpawnEnemy(201, 0, 600);  // an invisible blocker
      const int before = Pools.enemyCount;
      RunStageScript();
      const bool counted = frame >= c.firstWaveFrame && frame <= c.lastWaveFrame;
      if (Pools.enemyCount > before && counted) waveFrames.push_back(frame);
    }
    EXPECT_EQ(waveFrames, c.waveFrames);
    EXPECT_EQ(StageScript.waveFlag, 0);
  }
}

TEST_F(StageScriptTest, TheWaveFlagGoesDownOnItsClearFrame) {
  const struct {
    int stage, section, clearFrame;
  } cases[] = {{2, 3, 1200}, {3, 2, 800}, {3, 3, 1400}, {3, 4, 2000}, {5, 1, 1900}, {5, 4, 2100}, {5, 5, 1800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << "-" << c.section);
    StageScript.waveFlag = 1;
    EnterSection(c.stage, c.section, c.clearFrame - 1);
    ClearPool(kPoolEnemies);
    SpawnEnemy(201, 0, 600);
    RunStageScript();
    EXPECT_EQ(StageScript.waveFlag, 1);
    RunStageScript();
    EXPECT_EQ(StageScript.waveFlag, 0);
  }
}

// Where the clear frame is also the window's last frame, an empty field on that frame must
// not raise the flag for the next section: its first gated wave stays away.
TEST_F(StageScriptTest, AFlagRaisedOnTheClearFrameDoesNotLeakIntoTheNextSection) {
  StageScript.waveFlag = 0;
  EnterSection(3, 3, 1400);
  ClearPool(kPoolEnemies);
  RunStageScript();
  EXPECT_EQ(StageScript.waveFlag, 0);
  SpawnEnemy(201, 0, 600);
  while (Play.section == 3) RunStageScript();
  EXPECT_EQ(StageScript.waveFlag, 0);
  EnterSection(3, 4, 1500);
  RunStageScript();
  EXPECT_EQ(Pools.enemyCount, 1);
}

TEST_F(StageScriptTest, ThePreBossSectionClearsTheFieldTellsTheStoryAndMovesOn) {
  ASSERT_TRUE(PrepareStoryTexts());
  ChangeBgm(1);
  const struct {
    int stage, section, conversation, entries;
    bool clears;
    int music;
  } cases[] = {{1, 5, 1, 10, true, 7}, {2, 5, 3, 6, true, 7},  {3, 5, 5, 11, true, 7},
               {4, 6, 7, 2, true, 7},  {5, 6, 9, 16, true, 7}, {6, 2, 11, 3, false, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    PressShotEveryOtherFrame(200);
    const int presentedBefore = KitPresentedFrameCount();
    ClearPool(kPoolEnemies);
    ClearPool(kPoolEnemyBullets);
    SpawnEnemy(26, 100, 100);
    FireEnemyBullet(0, 0, 1, 90, 1.0f, 200.0f, 200.0f);
    EnterSection(c.stage, c.section, 10);
    SoundsPlayed();
    RunStageScript();
    // The final boss speaks to an empty field, so nothing is cleared before it.
    EXPECT_EQ(Pools.enemyCount, c.clears ? 0 : 1);
    EXPECT_EQ(Pools.bulletCount, c.clears ? 0 : 1);
    EXPECT_EQ(LiveEffectTypes().empty(), !c.clears);
    EXPECT_EQ(CurrentMusic.id, c.music);
    EXPECT_EQ(Play.section, c.section + 1);
    EXPECT_EQ(Play.sectionFrame, 1);
    EXPECT_EQ(Play.frozen, 0);
    EXPECT_EQ(Conversation.number, 0);
    EXPECT_EQ(Conversation.leftPortrait + Conversation.rightPortrait, 0);
    // Two frames an entry: shown, then advanced by the press on the next one.
    EXPECT_EQ(KitPresentedFrameCount() - presentedBefore, 2 * c.entries);
    ClearPool(kPoolEffects);
  }
}

TEST_F(StageScriptTest, BossesComeOnTheirFramesWhereTheTablesPutThem) {
  const struct {
    int stage, section, frame, type, x, y;
  } cases[] = {{1, 6, 60, 101, 192, -128}, {2, 6, 60, 102, 192, -64}, {3, 6, 30, 103, 192, -64},
               {4, 7, 30, 104, 192, -64},  {5, 7, 30, 105, 192, -64}, {6, 3, 30, 106, 192, -160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    ClearPool(kPoolEnemies);
    EnterSection(c.stage, c.section, c.frame - 1);
    RunStageScript();
    EXPECT_EQ(Pools.enemyCount, 0);
    RunStageScript();
    EXPECT_EQ(EnemiesOnField(), (std::vector<Placed>{{c.type, c.x, c.y}}));
    EXPECT_EQ(Play.bossActive, 1);
    // The boss section never ends by length.
    EnterSection(c.stage, c.section, 0);
    for (int k = 0; k < 20; ++k) RunStageScript();
    EXPECT_EQ(Play.section, c.section);
  }
}

// A pause taken in the last play frame keeps the counter at 59; the story must not be
// told twice. A new stage start lets the next one be told. The final boss leaves no words.
TEST_F(StageScriptTest, ThePostBossConversationIsToldOnce) {
  ASSERT_TRUE(PrepareStoryTexts());
  const struct {
    int stage, section, entries;
  } cases[] = {{1, 6, 4}, {4, 7, 1}, {5, 7, 19}, {6, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    PressShotEveryOtherFrame(200);
    EnterSection(c.stage, c.section, 500);
    Play.stageClearCounter = 59;
    const int before = KitPresentedFrameCount();
    RunStageScript();
    EXPECT_EQ(KitPresentedFrameCount() - before, 2 * c.entries);
    RunStageScript();
    EXPECT_EQ(KitPresentedFrameCount() - before, 2 * c.entries);
    Play.stageClearCounter = 58;
    RunStageScript();
    ResetForStageStart();
    EXPECT_EQ(StageScript.postBossTalkDone, 0);
  }
}

}  // namespace

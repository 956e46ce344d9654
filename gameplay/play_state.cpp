#include "gameplay/play_state.h"

#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "gameplay/stage_map.h"
#include "stages/stage_script.h"

PlayState Play = {};
StageTimingTables StageTiming = {};

namespace {

constexpr int32_t kSectionLengths[kStageCount][6] = {
    {1100, 1300, 800, 1100, 10, 0},   {1200, 1400, 1200, 1800, 10, 0},
    {1200, 1200, 1500, 2800, 10, 0},  {1100, 1340, 1000, 1600, 1500, 10},
    {2000, 900, 2100, 3100, 2000, 10}, {100, 10, 0, 0, 0, 0},
};
constexpr int32_t kScrollLoopTo[kStageCount] = {19, 12, 5, 10, 58, 1};
constexpr int32_t kScrollLoopAt[kStageCount] = {21, 14, 7, 12, 60, 5};

constexpr int kFramesPerCounterCycle = 3600;

void ClearAllPools() {
  ClearPool(kPoolPlayerShots);
  ClearPool(kPoolEnemies);
  ClearPool(kPoolEnemyBullets);
  ClearPool(kPoolEffects);
}

}  // namespace

void FillStageTimingTables() {
  StageTiming = {};
  for (int stage = 1; stage <= kStageCount; ++stage) {
    for (int section = 1; section <= 6; ++section) {
      StageTiming.sectionLength[stage][section] = kSectionLengths[stage - 1][section - 1];
    }
    StageTiming.scrollLoopTo[stage] = kScrollLoopTo[stage - 1];
    StageTiming.scrollLoopAt[stage] = kScrollLoopAt[stage - 1];
  }
}

void ResetForStageStart() {
  ResetPlayerShip();
  Play.paused = 0;
  Play.frozen = 0;
  Play.gameOverCounter = 0;
  Play.stageClearCounter = 0;
  Play.bossActive = 0;
  StageScript.waveFlag = 0;
  StageScript.postBossTalkDone = 0;
  Play.scroll = 0.0f;
  Play.section = 1;
  Play.sectionFrame = 0;
  ClearAllPools();
}

void ResetPlayState(ResetMode mode) {
  ResetForStageStart();
  Player.lives = 3.0f;
  ResetScore();
  if (mode == NewGame) {
    Play.stage = 1;
    LoadStageMap(1);
  }
}

void AdvanceFrameCounter() {
  Play.frameCounter += 1;
  if (Play.frameCounter >= kFramesPerCounterCycle) Play.frameCounter = 0;
}

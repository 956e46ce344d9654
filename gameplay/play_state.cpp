/*
 * Holds the global play state and the per-stage timing tables, and the resets that restore them
 * for a new game, a continue or a new stage. FillStageTimingTables copies the 0-based fact tables
 * into arrays indexed from 1 by stage and section. ResetPlayState runs ResetForStageStart first,
 * then restores lives and score. Only NewGame goes back to stage 1 and loads its map.
 */
#include "gameplay/play_state.h"

#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "gameplay/stage_map.h"
#include "stages/stage_script.h"

PlayState Play = {};
StageTimingTables StageTiming = {};

namespace {

constexpr int kFramesPerCounterCycle = 3600;

void ClearAllPools() {
  ClearPool(kPoolPlayerShots);
  ClearPool(kPoolEnemies);
  ClearPool(kPoolEnemyBullets);
  ClearPool(kPoolEffects);
}

}  // namespace

void FillStageTimingTables() {
  // Clearing first leaves row 0 and column 0 at zero, since the loops below never write them.
  StageTiming = {};
  for (int stage = 1; stage <= kStageCount; ++stage) {
    for (int section = 1; section <= kTimedSectionsPerStage; ++section) {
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
  // Both modes give 3 lives and a fresh score; Continue keeps Play.stage and the map already
  // loaded.
  if (mode == NewGame) {
    Play.stage = 1;
    LoadStageMap(1);
  }
}

void AdvanceFrameCounter() {
  Play.frameCounter += 1;
  // Using >= also brings any value past the cycle back to 0: 3599 + 1 = 3600 becomes 0.
  if (Play.frameCounter >= kFramesPerCounterCycle) Play.frameCounter = 0;
}

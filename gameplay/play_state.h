// The state of the game in progress and the per-stage timing tables.
#pragma once

#include <cstdint>

#include "facts/stage_facts.h"

struct PlayState {
  int32_t playEnd;       // 1 ends the play scene's loop at the end of the frame
  int32_t frameCounter;  // 0..3599, +1 per unfrozen frame; survives resets
  int32_t stage;         // 1..6
  int32_t section;       // 1-based section of the stage's script
  int32_t sectionFrame;  // frames spent in the section
  float scroll;          // how far the background has moved up the map, in pixels
  int32_t paused;        // the pause overlay is wanted or showing
  int32_t frozen;        // the world stands still (pause, conversations)
  int32_t gameOverCounter;    // 0 idle; from 1 after the last life, overlay at 60
  int32_t stageClearCounter;  // 0 idle; from 1 after the boss falls, overlay at 60
  int32_t bossActive;
  int32_t bossTimeLeft;
  int32_t bossIndex;
};

extern PlayState Play;

constexpr int kSectionsPerStage = 10;

struct StageTimingTables {
  int32_t sectionLength[kStageCount + 1][kSectionsPerStage + 1];  // [stage][section], 1-based
  int32_t scrollLoopTo[kStageCount + 1];  // in screens of 448 pixels
  int32_t scrollLoopAt[kStageCount + 1];
};

extern StageTimingTables StageTiming;

void FillStageTimingTables();

enum ResetMode : int32_t { NewGame = 1, Continue = 3 };

// Puts the ship, score, counters and pools back for a fresh start of a stage. NewGame also
// goes back to stage 1 and its map; Continue keeps the stage and its map.
void ResetPlayState(ResetMode mode);

// What a new stage shares with both resets: ship, counters, script gate, scroll, sections
// and pools; lives, score and stage stay. The stage-clear overlay uses it on its own.
void ResetForStageStart();

// Wraps at 3600, so it always names a frame within the last minute.
void AdvanceFrameCounter();

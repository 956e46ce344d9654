#include "stages/stage_script.h"

#include "gameplay/play_state.h"
#include "gameplay/stage_map.h"

StageScriptState StageScript = {};

void CheckSectionEnd() {
  if (Play.stage < 1 || Play.stage > kStageCount) return;
  if (Play.section < 1 || Play.section > kSectionsPerStage) return;
  if (Play.sectionFrame == StageTiming.sectionLength[Play.stage][Play.section]) {
    Play.section += 1;
    Play.sectionFrame = 0;
  }
}

void RunStageScript() {
  if (Play.frozen != 0) return;
  Play.sectionFrame += 1;
  AdvanceScroll();
}

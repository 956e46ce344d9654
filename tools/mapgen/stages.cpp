/*
 * Converts a stage's loop timing, counted in screens, into a LoopShape counted in tile rows.
 */
#include "tools/mapgen/stages.h"

#include "tools/mapgen/stage_map.h"

namespace mapgen {

LoopShape LoopOfStage(int stage) {
  const StageTiming timing = TimingOfStage(stage);
  return LoopShape{timing.loopAt * kScreenRows, timing.loopTo * kScreenRows};
}

}  // namespace mapgen

// The six stages' background sets and maps.
#pragma once

#include <vector>

#include "tools/common/canvas.h"
#include "tools/mapgen/terrain_map.h"

namespace mapgen {

struct StageArt {
  content::Canvas sheet;  // the 768x480 background sheet
  std::vector<int> tiles;  // kMapRows x 12 tile numbers, row 0 (the stage's start) first
};

// The laid-out rows of a stage: up to its loop's end, the loop starting at its first screen.
LoopShape LoopOfStage(int stage);

StageArt BuildCoastStage();     // stage 1: sea, reefs, beaches and an island base
StageArt BuildForestStage();    // stage 2: a river through woods and meadows
StageArt BuildCityStage();      // stage 3: streets, plazas and rooftops
StageArt BuildDesertStage();    // stage 4: dunes, rock and ruins
StageArt BuildFortressStage();  // stage 5: decks, pits and bulkheads inside the fortress
StageArt BuildSpaceStage();     // stage 6: stars, nebulae and wreckage

}  // namespace mapgen

// Pictures of a stage map for looking at the layout: the tiles as the game would show
// them, bottom of the stage at the bottom, the loop's start and end marked.
#pragma once

#include <string>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/mapgen/terrain_map.h"

namespace mapgen {

// Rows 0 to `rows` - 1, scaled down by `shrink` (1 = full size).
bool WriteMapPreview(const content::Canvas& sheet, const std::vector<int>& tiles, const LoopShape& loop, int rows,
                     int shrink, const std::string& path);

}  // namespace mapgen

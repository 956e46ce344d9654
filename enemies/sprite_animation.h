// The cell-by-cell animation that enemies and bullets share: each cell shows for
// `framesPerCell` frames, and the counter stands still while the world is frozen.
#pragma once

#include <cstdint>

#include "gameplay/play_state.h"

// The cell to draw now; then (unless frozen) the counter moves on, wrapping after the
// last cell.
inline int32_t TakeAnimationCell(int32_t& counter, int32_t cells, int32_t framesPerCell) {
  const int32_t cell = framesPerCell > 0 ? counter / framesPerCell : 0;
  if (Play.frozen == 0) {
    counter += 1;
    if (counter >= cells * framesPerCell) counter = 0;
  }
  return cell;
}

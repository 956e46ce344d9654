// The five conversation portraits, all 160 x 288, facing the middle of the play field.
#pragma once

#include "tools/screengen/portrait_kit.h"

namespace screens {

Portrait PaintPilotPortrait();       // 101, the protagonist, a young pilot (left side)
Portrait PaintMagicianPortrait();    // 102, the magician (right side)
Portrait PaintPiratePortrait();      // 103, the pirate captain (right side)
Portrait PaintCultLeaderPortrait();  // 104, the cult leader (right side)
Portrait PaintMercenaryPortrait();   // 105, the mercenary (right side)

}  // namespace screens

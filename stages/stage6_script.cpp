// Stage 6: the final boss alone. A quiet approach, its monologue, then the fight.
#include "stages/stage_tables.h"

namespace {

constexpr SectionScript kSections[] = {
    EmptySection(),                      // section 1 (100 frames): nothing comes
    Monologue(11, kFinalBossMusic),      // section 2 (10 frames)
    BossSection(106, 30, 192, -160, 0),  // section 3: no words after the last fight
};

}  // namespace

constexpr StageScriptTable Stage6Script = {kSections, 3};

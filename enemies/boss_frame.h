// The frame every boss shares: the entry descent, the glide home when its second gauge
// starts, and the dispatch to each boss's own attack states.
#pragma once

#include <cstdint>

// The line below which a boss's entry descent ends and its attacks begin.
float BossEntryEndY(int32_t type);

// One behaviour step of the boss in slot i (types 101 to 106).
void StepBoss(int i);

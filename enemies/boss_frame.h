// The frame every boss shares: the entry descent, the glide home when its second gauge
// starts, and the dispatch to each boss's own attack states.
#pragma once

#include <cstdint>

// A boss's states: it enters (the state every enemy starts in), runs its own attack
// states from kBossFirstAttackState on, and when its first gauge is lost glides home and
// runs its final attack for the rest of the fight.
inline constexpr int32_t kBossEntryState = 1;
inline constexpr int32_t kBossFirstAttackState = 2;
inline constexpr int32_t kBossReturnState = 10;
inline constexpr int32_t kBossFinalAttackState = 11;

// The stage 2 boss's two pods sit this far either side of its core: drawn there, and
// firing from there.
inline constexpr float kBoss102PodOffsetX = 64.0f;

// The line below which a boss's entry descent ends and its attacks begin.
float BossEntryEndY(int32_t type);

// One behaviour step of the boss in slot i (types 101 to 106).
void StepBoss(int i);

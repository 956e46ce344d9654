// The whole program: start-up, the scene loop and shutdown.
#pragma once

#include <cstdint>
#include <optional>

// Seed for the random generator instead of the clock, so runs can be repeated.
extern std::optional<uint32_t> RandomSeedOverride;

// 0 after a normal end, -1 when the kit cannot start.
int GameMain();

// Runs the scene that Scene names once; values without a scene do nothing.
void RunSceneOnce();

// The effect types SpawnEffect knows, by what each looks like. The enemy table names its
// death effects by number (1 to 4, by size); the rest are spawned by name.
#pragma once

#include <cstdint>

inline constexpr int32_t kExplosionEffect = 1;         // one explosion
inline constexpr int32_t kExplosionClusterEffect = 2;  // seven scattered explosions
inline constexpr int32_t kRingBlastEffect = 3;         // a fast ring and sixteen explosions
inline constexpr int32_t kBossExplosionEffect = 4;     // slow ring, debris and blasts
inline constexpr int32_t kSparkEffect = 5;             // the three small sparks, one picture each
inline constexpr int32_t kSecondSparkEffect = 6;
inline constexpr int32_t kThirdSparkEffect = 7;
inline constexpr int32_t kBurstOverShipEffect = 11;   // the barrier going up
inline constexpr int32_t kBurstUnderShipEffect = 12;  // the barrier going down
inline constexpr int32_t kTurnedFlashEffect = 13;     // a flash at a random angle: the blade's hit
inline constexpr int32_t kRingAndExplosionEffect = 14;
inline constexpr int32_t kConvergingSquareEffect = 21;  // a square closing in: charge or warning
inline constexpr int32_t kBurstingRingEffect = 22;
inline constexpr int32_t kSpinningFlashEffect = 31;       // 256 pixels for 60 frames
inline constexpr int32_t kLargeSpinningFlashEffect = 32;  // 480 pixels for 60 frames
inline constexpr int32_t kLongSpinningFlashEffect = 33;   // 640 pixels for 300 frames
inline constexpr int32_t kBeamBandEffect = 34;            // a full-height band narrowing away

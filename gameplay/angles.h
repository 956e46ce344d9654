// Angles of the game: whole degrees, 0 along +x and 90 down the screen. The game has
// always turned degrees into radians with pi rounded to 3.1415, and every path, aim and
// replay depends on that exact figure, so it stays.
#pragma once

#include <cmath>

constexpr double kGamePi = 3.1415;

inline double Radians(double degrees) { return degrees * kGamePi / 180.0; }

// The heading from the origin to (dx, dy), in radians, rounded to single precision.
inline float AngleTo(float dy, float dx) { return static_cast<float>(std::atan2(dy, dx)); }

// The score with its slash multiplier and the extra-life thresholds.
#pragma once

#include <cstdint>

struct ScoreState {
  int32_t score;
  int32_t slashCount;   // blade and beam kills: the score multiplier
  int32_t nextExtend;   // score at which the next extra life comes
  int32_t extendCount;  // thresholds passed so far
};

extern ScoreState Score;

void ResetScore();

// Adds points to the score. The score never wraps: it stops at the largest 32-bit value
// (and never falls below 0).
void AwardScore(int64_t points);

// Gives at most one extra life when the score has reached the next threshold; the
// thresholds grow (1, 2, 4, 7, 11 ... million). At ten lives the threshold still moves on.
void AwardExtends();

constexpr float kMostLives = 10.0f;

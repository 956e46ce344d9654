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

// Adds points to the score. The score stops at the largest 32-bit value instead of
// wrapping round to a negative number, however long a game runs.
void AwardScore(int64_t points);

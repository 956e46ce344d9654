#include "gameplay/score.h"

#include <algorithm>
#include <limits>

ScoreState Score = {};

void ResetScore() { Score = ScoreState{0, 0, 1000000, 0}; }

void AwardScore(int64_t points) {
  const int64_t total = static_cast<int64_t>(Score.score) + points;
  const int64_t highest = std::numeric_limits<int32_t>::max();
  Score.score = static_cast<int32_t>(std::clamp<int64_t>(total, 0, highest));
}

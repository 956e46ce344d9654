#include "gameplay/score.h"

#include <cstdint>

#include "gameplay/player.h"
#include "services/sounds.h"

ScoreState Score = {};

namespace {

constexpr int kExtraLifeSound = 1;
constexpr int64_t kExtendStep = 1000000;

int32_t ClampToScore(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < 0) return 0;
  return static_cast<int32_t>(value);
}

}  // namespace

void ResetScore() { Score = ScoreState{0, 0, 1000000, 0}; }

void AwardScore(int64_t points) { Score.score = ClampToScore(int64_t{Score.score} + points); }

// Past the largest score the thresholds stop at INT32_MAX, which a score never passes, so
// a score stuck at the top gives no stream of lives.
void AwardExtends() {
  if (Score.score < Score.nextExtend || Score.nextExtend == INT32_MAX) return;
  if (Player.lives < kMostLives) {
    PlaySe(kExtraLifeSound);
    Player.lives += 1.0f;
  }
  Score.extendCount += 1;
  Score.nextExtend = ClampToScore(int64_t{Score.nextExtend} + Score.extendCount * kExtendStep);
}

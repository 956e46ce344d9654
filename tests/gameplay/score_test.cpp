// The score award: it saturates instead of wrapping.
#include <climits>

#include <gtest/gtest.h>

#include "gameplay/score.h"

namespace {

// AwardScore takes 64-bit points and clamps the score at INT32_MAX. The last row's 5e10 points
// exceed the 32-bit range on their own.
TEST(ScoreTest, AwardsAddUpAndStopAtTheLargestScore) {
  struct Case {
    int32_t start;
    int64_t points;
    int32_t expected;
  };
  constexpr Case kCases[] = {
      {0, 300, 300},
      {999999, 1, 1000000},
      {INT32_MAX - 10, 10, INT32_MAX},
      {INT32_MAX - 10, 11, INT32_MAX},
      {INT32_MAX, 50000, INT32_MAX},
      {2000000000, int64_t{50000} * 1000000, INT32_MAX},  // a huge multiplier
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    // The score is reset before each row so the previous row's result does not carry over.
    ResetScore();
    Score.score = c.start;
    AwardScore(c.points);
    EXPECT_EQ(Score.score, c.expected);
  }
}

}  // namespace

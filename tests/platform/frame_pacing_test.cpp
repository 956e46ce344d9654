#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kFrameNs = kNanosecondsPerSecond / kFramesPerSecond;

TEST(DeadlinePacerTest, DeadlinesFollowTheFrameCountWithoutDrift) {
  DeadlinePacer pacer;
  const int64_t origin = 5 * kNanosecondsPerSecond;
  EXPECT_EQ(NextFrameDeadline(pacer, origin), origin);
  int64_t deadline = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    // Each frame is ready a little early, as a light frame would be.
    deadline = NextFrameDeadline(pacer, origin + frame * kFrameNs - 3000000);
  }
  EXPECT_EQ(deadline, origin + 10 * kNanosecondsPerSecond);
}

TEST(DeadlinePacerTest, SlightLatenessIsCaughtUpButAStallStartsAfresh) {
  DeadlinePacer pacer;
  NextFrameDeadline(pacer, 0);
  // Two frames late: the next deadlines stay on the old grid so the time is made up.
  EXPECT_EQ(NextFrameDeadline(pacer, 3 * kFrameNs), 1 * kNanosecondsPerSecond / 60);
  EXPECT_EQ(NextFrameDeadline(pacer, 3 * kFrameNs), 2 * kNanosecondsPerSecond / 60);
  // A stall of a second: no burst of catch-up frames, the grid restarts at now.
  const int64_t afterStall = kNanosecondsPerSecond + 3 * kFrameNs;
  EXPECT_EQ(NextFrameDeadline(pacer, afterStall), afterStall);
  EXPECT_EQ(NextFrameDeadline(pacer, afterStall), afterStall + kFrameNs);
}

TEST(VsyncWatchTest, FlagsADisplayFasterThanSixtyHertz) {
  struct Case {
    double hertz;
    bool tooFast;
  };
  const Case cases[] = {{60.0, false}, {59.94, false}, {60.8, false}, {63.0, true}, {120.0, true}, {144.0, true},
                        {30.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hertz);
    VsyncWatch watch;
    bool flagged = false;
    for (int frame = 0; frame <= 2 * kVsyncWatchFrames; ++frame) {
      flagged |= VsyncIsNot60Hz(watch, static_cast<int64_t>(frame * (kNanosecondsPerSecond / c.hertz)));
    }
    EXPECT_EQ(flagged, c.tooFast);
  }
}

TEST(VsyncWatchTest, AStallRestartsTheWindowInsteadOfCounting) {
  VsyncWatch watch;
  int64_t now = 0;
  const int64_t fastFrame = kNanosecondsPerSecond / 63;
  for (int frame = 0; frame < kVsyncWatchFrames - 5; ++frame) EXPECT_FALSE(VsyncIsNot60Hz(watch, now += fastFrame));
  now += kNanosecondsPerSecond;  // loading a stage
  for (int frame = 0; frame < kVsyncWatchFrames; ++frame) EXPECT_FALSE(VsyncIsNot60Hz(watch, now += fastFrame));
  EXPECT_TRUE(VsyncIsNot60Hz(watch, now += fastFrame));
}

}  // namespace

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

TEST(VsyncWatchTest, FlagsADisplayThatIsNotSixtyHertz) {
  struct Case {
    double hertz;
    double workShare;  // how much of each interval the frame took to make
    bool flagged;
  };
  const Case cases[] = {
      {60.0, 0.2, false}, {59.94, 0.2, false}, {60.8, 0.2, false}, {63.0, 0.2, true}, {120.0, 0.2, true},
      {144.0, 0.9, true}, {50.0, 0.2, true},   {30.0, 0.2, true},  {30.0, 0.9, false}, {50.0, 0.8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hertz << " Hz, work " << c.workShare);
    VsyncWatch watch;
    bool flagged = false;
    const double interval = kNanosecondsPerSecond / c.hertz;
    for (int frame = 0; frame <= 2 * kVsyncWatchFrames; ++frame) {
      flagged |= VsyncIsNot60Hz(watch, static_cast<int64_t>(frame * interval),
                                static_cast<int64_t>(interval * c.workShare));
    }
    EXPECT_EQ(flagged, c.flagged);
  }
}

TEST(VsyncWatchTest, AStallRestartsTheWindowInsteadOfCounting) {
  VsyncWatch watch;
  int64_t now = 0;
  const int64_t fastFrame = kNanosecondsPerSecond / 63;
  for (int frame = 0; frame < kVsyncWatchFrames - 5; ++frame) EXPECT_FALSE(VsyncIsNot60Hz(watch, now += fastFrame, 0));
  now += kNanosecondsPerSecond;  // loading a stage
  for (int frame = 0; frame < kVsyncWatchFrames; ++frame) EXPECT_FALSE(VsyncIsNot60Hz(watch, now += fastFrame, 0));
  EXPECT_TRUE(VsyncIsNot60Hz(watch, now += fastFrame, 0));
}

}  // namespace

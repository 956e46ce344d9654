// Where a quit from outside is first seen, counted in pumps since the last presented frame,
// and a quit made to come at such a place, as replays need it.
#include <signal.h>

#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {

std::vector<PumpPosition> reported;

void Remember(PumpPosition seen) { reported.push_back(seen); }

class QuitPositionTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    reported.clear();
    KitSetOutsideQuitObserver(Remember);
  }
  void TearDown() override {
    KitSetOutsideQuitObserver(nullptr);
    KitQuitAtPump(PumpPosition{-1, 0});
    HeadlessKitTest::TearDown();
  }

  // Runs the steps, 'P' a presented frame and 'm' a pump, until a pump reports the end: the
  // place of that pump, or {-1, 0} when none did.
  static PumpPosition PumpThatEnds(const std::string& steps) {
    int frame = 0;
    int pump = 0;
    for (const char step : steps) {
      if (step == 'P') {
        PresentFrame();
        ++frame;
        pump = 0;
        continue;
      }
      ++pump;
      if (PumpMessages() != 0) return PumpPosition{frame, pump};
    }
    return PumpPosition{-1, 0};
  }
};

TEST_F(QuitPositionTest, AQuitMadeToComeAtAPumpComesThereOrAtTheFirstPumpAfter) {
  const struct {
    PumpPosition scheduled;
    const char* steps;
    PumpPosition ends;
  } cases[] = {
      {{0, 1}, "mmPm", {0, 1}},
      {{1, 2}, "mPmmmPm", {1, 2}},
      {{1, 3}, "mPmmPmm", {2, 1}},  // frame 1 had only two pumps
      {{2, 1}, "mmPmmmmm", {-1, 0}},
      {{-1, 0}, "mPmPmmPm", {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    KitEnd();
    ASSERT_EQ(KitInit(), 0);  // a fresh frame count and no quit
    reported.clear();
    KitQuitAtPump(c.scheduled);
    const PumpPosition ends = PumpThatEnds(c.steps);
    EXPECT_EQ(ends.frame, c.ends.frame);
    EXPECT_EQ(ends.pump, c.ends.pump);
    // The pump that saw it says where, once; later pumps still report the end.
    ASSERT_EQ(reported.size(), c.ends.frame < 0 ? 0u : 1u);
    if (c.ends.frame >= 0) {
      EXPECT_EQ(reported[0].frame, c.ends.frame);
      EXPECT_EQ(reported[0].pump, c.ends.pump);
      EXPECT_NE(PumpMessages(), 0);
      EXPECT_EQ(reported.size(), 1u);
    }
  }
}

// The harness's own end (a frame limit, a failed write) is no quit from outside: a replay
// gets it from its frame count.
TEST_F(QuitPositionTest, AQuitTheHarnessAsksForIsNotReported) {
  PresentFrame();
  KitRequestQuit();
  EXPECT_NE(PumpMessages(), 0);
  EXPECT_TRUE(reported.empty());
}

// SIGTERM arrives as a quit at the next pump. The handler lets a write that waits go on
// rather than fail (SA_RESTART).
TEST_F(QuitPositionTest, ASignalIsSeenByTheNextPump) {
  struct sigaction action {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &action), 0);
  ASSERT_NE(action.sa_handler, SIG_DFL) << "SIGTERM would end the tests";
  EXPECT_NE(action.sa_flags & SA_RESTART, 0);
  PresentFrame();
  PresentFrame();
  EXPECT_EQ(PumpMessages(), 0);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_NE(PumpMessages(), 0);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].frame, 2);
  EXPECT_EQ(reported[0].pump, 2);
}

}  // namespace

// Keeping the game at 60 frames per second whatever the display does. The game counts
// time in frames, so a 144 Hz monitor must not make it run faster.
#pragma once

#include <cstdint>

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int kFramesPerSecond = 60;

// Deadlines are origin + n / 60 s, computed from the frame count so they never drift.
struct DeadlinePacer {
  bool started = false;
  int64_t originNs = 0;
  int64_t frames = 0;
};

// The moment the next frame should be shown, given the time now. A pacer that has fallen
// more than a few frames behind (a stall, a suspended window) starts counting afresh from
// now instead of rushing frames out to catch up.
int64_t NextFrameDeadline(DeadlinePacer& pacer, int64_t nowNs);

// Watches the intervals between presents while vertical sync paces them, and tells when
// the display does not refresh at 60 Hz after all, so the deadline takes over.
struct VsyncWatch {
  int64_t lastNs = 0;
  int64_t windowStartNs = 0;
  int64_t workNs = 0;  // time spent making frames (not waiting in present) this window
  int samples = 0;
  bool havePrevious = false;
};

constexpr int kVsyncWatchFrames = 60;

// Returns true once a full window of presents came out faster than 61 frames per second,
// or slower than 59 while the frames took less than half the time. Long stalls (loading)
// restart the window instead of counting.
bool VsyncIsNot60Hz(VsyncWatch& watch, int64_t presentedNs, int64_t frameWorkNs);

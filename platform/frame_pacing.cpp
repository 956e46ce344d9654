#include "platform/frame_pacing.h"

namespace {

constexpr int64_t kResyncFrames = 6;

int64_t DeadlineOf(const DeadlinePacer& pacer) {
  return pacer.originNs + pacer.frames * kNanosecondsPerSecond / kFramesPerSecond;
}

}  // namespace

int64_t NextFrameDeadline(DeadlinePacer& pacer, int64_t nowNs) {
  if (!pacer.started) {
    pacer = DeadlinePacer{true, nowNs, 0};
    return nowNs;
  }
  ++pacer.frames;
  const int64_t deadline = DeadlineOf(pacer);
  const int64_t lateness = nowNs - deadline;
  if (lateness > kResyncFrames * kNanosecondsPerSecond / kFramesPerSecond) {
    pacer = DeadlinePacer{true, nowNs, 0};
    return nowNs;
  }
  return deadline;
}

bool VsyncIsNot60Hz(VsyncWatch& watch, int64_t presentedNs) {
  constexpr int64_t kStallNs = kNanosecondsPerSecond / 10;
  if (!watch.havePrevious || presentedNs - watch.lastNs > kStallNs) {
    watch.havePrevious = true;
    watch.lastNs = presentedNs;
    watch.windowStartNs = presentedNs;
    watch.samples = 0;
    return false;
  }
  watch.lastNs = presentedNs;
  if (++watch.samples < kVsyncWatchFrames) return false;
  const int64_t elapsed = presentedNs - watch.windowStartNs;
  watch.windowStartNs = presentedNs;
  watch.samples = 0;
  // 60 intervals at 61 Hz take 983.6 ms. Slow windows are not held against vsync: a
  // heavy scene misses refreshes on a true 60 Hz display too.
  const int64_t fastest = int64_t{kVsyncWatchFrames} * kNanosecondsPerSecond / 61;
  return elapsed < fastest;
}

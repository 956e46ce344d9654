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

bool VsyncIsNot60Hz(VsyncWatch& watch, int64_t presentedNs, int64_t frameWorkNs) {
  constexpr int64_t kStallNs = kNanosecondsPerSecond / 10;
  if (!watch.havePrevious || presentedNs - watch.lastNs > kStallNs) {
    watch = VsyncWatch{presentedNs, presentedNs, 0, 0, true};
    return false;
  }
  watch.lastNs = presentedNs;
  watch.workNs += frameWorkNs;
  if (++watch.samples < kVsyncWatchFrames) return false;
  const int64_t elapsed = presentedNs - watch.windowStartNs;
  const int64_t work = watch.workNs;
  watch = VsyncWatch{presentedNs, presentedNs, 0, 0, true};
  // 60 intervals take 983.6 ms at 61 Hz and 1016.9 ms at 59 Hz. A slow window counts
  // against the display only when the frames were light: a heavy scene misses
  // refreshes on a true 60 Hz display too.
  const int64_t fastest = int64_t{kVsyncWatchFrames} * kNanosecondsPerSecond / 61;
  const int64_t slowest = int64_t{kVsyncWatchFrames} * kNanosecondsPerSecond / 59;
  const bool framesWereLight = work * 2 < elapsed;
  return elapsed < fastest || (elapsed > slowest && framesWereLight);
}

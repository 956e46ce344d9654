#include "app/run_harness.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/frame_times.h"
#include "platform/harness.h"
#include "services/scene.h"

namespace {

struct RunHarness {
  InputScript script;
  std::vector<ScreenshotRequest> screenshots;
  int frameLimit = 0;  // 0: none
  std::string tracePath;
  std::FILE* trace = nullptr;
  int framesPresented = 0;
  bool failed = false;
  static constexpr int kMaxFieldWriters = 8;
  TraceFieldWriter fieldWriters[kMaxFieldWriters] = {};
  int fieldWriterCount = 0;
  std::string line;
};

RunHarness harness;

struct ScriptPlayback {
  bool active = false;
  InputScript script;
  int firstFrame = 0;
  int frames = 0;
  int backKey = 0;
};

ScriptPlayback playback;

bool WatcherHolds(int scanCode, int frameIndex) {
  if (KitLiveKeyDown(scanCode) != 0) return true;
  const ScriptStep* step = ScriptStepForFrame(harness.script, frameIndex);
  return step != nullptr && std::find(step->scanCodes.begin(), step->scanCodes.end(), scanCode) != step->scanCodes.end();
}

// The keys of the frame being made next, from the playback or from the run's own script.
void ApplyScriptsForFrame(int frameIndex) {
  if (!playback.active) {
    ApplyScriptForFrame(harness.script, frameIndex);
    return;
  }
  const int played = frameIndex - playback.firstFrame;
  ApplyScriptForFrame(playback.script, played);
  if ((playback.frames > 0 && played >= playback.frames) || WatcherHolds(playback.backKey, frameIndex)) {
    PlaybackEndRequested = 1;
  }
}

// A trace that cannot be written (a full disk) ends the run: a run whose trace stops
// short would pass for a shorter run.
void FailTrace() {
  std::fprintf(stderr, "vortane: cannot write trace file '%s': %s\n", harness.tracePath.c_str(),
               std::strerror(errno));
  std::fclose(harness.trace);
  harness.trace = nullptr;
  harness.failed = true;
  KitRequestQuit();
}

void WriteTraceLine(int frameIndex) {
  if (harness.trace == nullptr) return;
  std::string& line = harness.line;
  line = "{\"frame\":" + std::to_string(frameIndex) + ",\"loop\":\"" + CurrentFrameLoop() +
         "\",\"scene\":" + std::to_string(Scene);
  for (int i = 0; i < harness.fieldWriterCount; ++i) harness.fieldWriters[i](line);
  line += "}\n";
  if (std::fputs(line.c_str(), harness.trace) == EOF || std::fflush(harness.trace) != 0) FailTrace();
}

void SaveScreenshots(int frameIndex) {
  for (const ScreenshotRequest& request : harness.screenshots) {
    if (request.frame == frameIndex && !KitSaveBackBufferPng(request.path.c_str())) {
      std::fprintf(stderr, "vortane: cannot write screenshot '%s'\n", request.path.c_str());
    }
  }
}

// A screenshot asked for a frame the run never showed would otherwise just be missing.
void ReportScreenshotsNotTaken() {
  for (const ScreenshotRequest& request : harness.screenshots) {
    if (request.frame >= harness.framesPresented) {
      std::fprintf(stderr, "vortane: no screenshot '%s': the run ended before frame %d\n", request.path.c_str(),
                   request.frame);
    }
  }
}

void AfterPresentBookkeeping(int frameIndex) {
  // Once the frame limit has asked the program to end, a nested loop may still finish the
  // frame it was in and show it; that frame is past the run and goes unrecorded.
  if (harness.frameLimit > 0 && frameIndex >= harness.frameLimit) return;
  harness.framesPresented = frameIndex + 1;
  WriteTraceLine(frameIndex);
  SaveScreenshots(frameIndex);
  if (harness.frameLimit > 0 && frameIndex + 1 >= harness.frameLimit) KitRequestQuit();
  // The keys of line F are held while frame F is made: from the moment frame F - 1 is shown.
  ApplyScriptsForFrame(frameIndex + 1);
}

// The harness's own work on a frame is kept out of the frame's measured time.
void AfterPresent(int frameIndex) {
  MarkFramePresented();
  AfterPresentBookkeeping(frameIndex);
  MarkFrameWorkBegins();
}

}  // namespace

bool StartRunHarness(const LaunchOptions& options, InputScript script, std::string* error) {
  harness.script = std::move(script);
  harness.screenshots = options.screenshots;
  harness.frameLimit = options.frames.value_or(0);
  harness.tracePath = options.tracePath;
  harness.framesPresented = 0;
  harness.failed = false;
  if (!options.tracePath.empty()) {
    harness.trace = std::fopen(options.tracePath.c_str(), "w");
    if (harness.trace == nullptr) {
      *error = "cannot write trace file '" + options.tracePath + "'";
      return false;
    }
  }
  if (!options.frameTimesPath.empty() &&
      !StartFrameTimes(options.frameTimesPath, options.frames.value_or(0), error)) {
    return false;
  }
  ApplyScriptForFrame(harness.script, 0);
  KitSetPresentHook(AfterPresent);
  return true;
}

int FramesShownToTheHarness() { return harness.framesPresented; }

void BeginScriptPlayback(InputScript script, int firstFrame, int frames, int backKey) {
  playback = ScriptPlayback{true, std::move(script), firstFrame, frames, backKey};
  ApplyScriptsForFrame(firstFrame);
}

void EndScriptPlayback() {
  playback = ScriptPlayback{};
  ApplyScriptForFrame(harness.script, KitPresentedFrameCount());
}

bool StopRunHarness() {
  KitSetPresentHook(nullptr);
  if (harness.trace != nullptr && std::fclose(harness.trace) != 0 && !harness.failed) {
    std::fprintf(stderr, "vortane: cannot write trace file '%s'\n", harness.tracePath.c_str());
    harness.failed = true;
  }
  harness.trace = nullptr;
  if (!StopFrameTimes()) {
    std::fprintf(stderr, "vortane: cannot write the frame times file\n");
    harness.failed = true;
  }
  ReportScreenshotsNotTaken();
  return !harness.failed;
}

void AddTraceFieldWriter(TraceFieldWriter writer) {
  for (int i = 0; i < harness.fieldWriterCount; ++i) {
    if (harness.fieldWriters[i] == writer) return;
  }
  if (harness.fieldWriterCount < RunHarness::kMaxFieldWriters) {
    harness.fieldWriters[harness.fieldWriterCount++] = writer;
  }
}

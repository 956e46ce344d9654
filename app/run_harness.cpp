#include "app/run_harness.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/scene.h"
#include "platform/harness.h"

namespace {

struct RunHarness {
  InputScript script;
  std::vector<ScreenshotRequest> screenshots;
  int frameLimit = 0;  // 0: none
  std::FILE* trace = nullptr;
  static constexpr int kMaxFieldWriters = 8;
  TraceFieldWriter fieldWriters[kMaxFieldWriters] = {};
  int fieldWriterCount = 0;
  std::string line;
};

RunHarness harness;

void WriteTraceLine(int frameIndex) {
  if (harness.trace == nullptr) return;
  std::string& line = harness.line;
  line = "{\"frame\":" + std::to_string(frameIndex) + ",\"loop\":\"" + CurrentFrameLoop() +
         "\",\"scene\":" + std::to_string(Scene);
  for (int i = 0; i < harness.fieldWriterCount; ++i) harness.fieldWriters[i](line);
  line += "}\n";
  std::fputs(line.c_str(), harness.trace);
  std::fflush(harness.trace);
}

void SaveScreenshots(int frameIndex) {
  for (const ScreenshotRequest& request : harness.screenshots) {
    if (request.frame == frameIndex && !KitSaveBackBufferPng(request.path.c_str())) {
      std::fprintf(stderr, "vortane: cannot write screenshot '%s'\n", request.path.c_str());
    }
  }
}

void AfterPresent(int frameIndex) {
  WriteTraceLine(frameIndex);
  SaveScreenshots(frameIndex);
  if (harness.frameLimit > 0 && frameIndex + 1 >= harness.frameLimit) KitRequestQuit();
  // The keys of line F are held while frame F is made: from the moment frame F - 1 is shown.
  ApplyScriptForFrame(harness.script, frameIndex + 1);
}

}  // namespace

bool StartRunHarness(const LaunchOptions& options, InputScript script, std::string* error) {
  harness.script = std::move(script);
  harness.screenshots = options.screenshots;
  harness.frameLimit = options.frames.value_or(0);
  if (!options.tracePath.empty()) {
    harness.trace = std::fopen(options.tracePath.c_str(), "w");
    if (harness.trace == nullptr) {
      *error = "cannot write trace file '" + options.tracePath + "'";
      return false;
    }
  }
  ApplyScriptForFrame(harness.script, 0);
  KitSetPresentHook(AfterPresent);
  return true;
}

void StopRunHarness() {
  KitSetPresentHook(nullptr);
  if (harness.trace != nullptr) std::fclose(harness.trace);
  harness.trace = nullptr;
}

void AddTraceFieldWriter(TraceFieldWriter writer) {
  for (int i = 0; i < harness.fieldWriterCount; ++i) {
    if (harness.fieldWriters[i] == writer) return;
  }
  if (harness.fieldWriterCount < RunHarness::kMaxFieldWriters) {
    harness.fieldWriters[harness.fieldWriterCount++] = writer;
  }
}

void AppendTraceInt(std::string& line, long long value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

void AppendTraceFloat(std::string& line, float value) {
  if (!std::isfinite(value)) {
    line += "null";
    return;
  }
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

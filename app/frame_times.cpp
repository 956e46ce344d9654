/*
 * Measures the processor time of each frame into a buffer reserved up front, and writes it out
 * only when the run ends. StartFrameTimes opens the file and reserves room. MarkFrameWorkBegins
 * resets the start mark, and MarkFramePresented stores the time since that mark. StopFrameTimes
 * writes one value a line and closes the file. All four share one file-scope FrameTimes, and the
 * marks do nothing until a start succeeds.
 */
#include "app/frame_times.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr size_t kDefaultCapacity = 60 * 60 * 60;  // an hour of frames

struct FrameTimes {
  bool on = false;
  std::FILE* file = nullptr;
  std::vector<float> milliseconds;  // reserved up front: nothing grows while a stage runs
  double workBegan = 0.0;
};

FrameTimes times;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

bool StartFrameTimes(const std::string& path, int frames, std::string* error) {
  times.file = std::fopen(path.c_str(), "w");
  if (times.file == nullptr) {
    *error = "cannot write frame times file '" + path + "'";
    return false;
  }
  times.milliseconds.clear();
  times.milliseconds.reserve(frames > 0 ? static_cast<size_t>(frames) : kDefaultCapacity);
  times.on = true;
  times.workBegan = ThreadMilliseconds();
  return true;
}

void MarkFramePresented() {
  // Once the reserved room is full, further frames are dropped instead of growing the vector.
  if (!times.on || times.milliseconds.size() == times.milliseconds.capacity()) return;
  times.milliseconds.push_back(static_cast<float>(ThreadMilliseconds() - times.workBegan));
}

void MarkFrameWorkBegins() {
  if (times.on) times.workBegan = ThreadMilliseconds();
}

bool StopFrameTimes() {
  if (!times.on) return true;
  times.on = false;
  bool ok = true;
  for (float ms : times.milliseconds) ok = ok && std::fprintf(times.file, "%.4f\n", static_cast<double>(ms)) > 0;
  ok = std::fclose(times.file) == 0 && ok;
  times.file = nullptr;
  return ok;
}

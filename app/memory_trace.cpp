#include "app/memory_trace.h"

#include <cstdlib>
#include <cstring>

#include "app/run_harness.h"
#include "platform/harness.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct MemoryFigures {
  long long residentKb = 0;
  long long peakKb = 0;
};

#if defined(__linux__)
// The number after `key` in the status text, in KiB as the system writes it.
long long StatusValue(const char* status, const char* key) {
  const char* at = std::strstr(status, key);
  return at == nullptr ? 0 : std::strtoll(at + std::strlen(key), nullptr, 10);
}

// Read with a fixed buffer: this runs every frame of a stage, where nothing is allocated.
MemoryFigures ReadMemoryFigures() {
  static char status[4096];
  const int file = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (file < 0) return {};
  const ssize_t length = read(file, status, sizeof status - 1);
  close(file);
  if (length <= 0) return {};
  status[length] = '\0';
  return {StatusValue(status, "VmRSS:"), StatusValue(status, "VmHWM:")};
}
#else
MemoryFigures ReadMemoryFigures() { return {}; }
#endif

}  // namespace

void WriteMemoryTraceFields(std::string& line) {
  const MemoryFigures figures = ReadMemoryFigures();
  line += ",\"memory\":{\"rssKb\":";
  AppendTraceInt(line, figures.residentKb);
  line += ",\"peakKb\":";
  AppendTraceInt(line, figures.peakKb);
  line += ",\"rotationCacheKb\":";
  AppendTraceInt(line, KitRotationCacheTouchedBytes() / 1024);
  line += "}";
}

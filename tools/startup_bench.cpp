// Measures how quickly the game starts and how quickly it goes away. Runs the game headless
// a number of times and prints the median wall-clock time from starting the process to its
// first presented frame, and from its last presented frame to the end of the process.
//
//   startup_bench [GAME_DIR] [--runs N] [--frames N]
//
// GAME_DIR is the game folder (default: ../game beside this program, as in a build tree).
// Also prints the median processor time (user and system) of a whole run, which a busy
// machine disturbs less than the wall clock. The game writes its trace into a pipe; each trace line is written and flushed right after
// its frame is presented, so the time a line arrives is the time of that frame.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Settings {
  std::string gameDir;
  int runs = 20;
  int frames = 10;
};

struct RunTimes {
  double firstFrameMs = 0;
  double exitMs = 0;
  double processorMs = 0;  // the game's own user and system time, the whole run
};

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

std::string DefaultGameDir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "build/game";
  std::string self(path, size_t(length));
  const size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/../game";
}

bool ParseCount(const char* text, int lowest, int highest, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < lowest || parsed > highest) return false;
  value = int(parsed);
  return true;
}

// Empty when the arguments are fine, else what is wrong.
std::string Parse(int argc, char** argv, Settings& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--runs" || word == "--frames") {
      if (i + 1 >= argc) return word + " needs a value";
      int& target = word == "--runs" ? settings.runs : settings.frames;
      if (!ParseCount(argv[++i], 1, 100000, target)) return word + " takes 1 to 100000";
    } else if (word.compare(0, 2, "--") == 0) {
      return "unknown option " + word;
    } else if (settings.gameDir.empty()) {
      settings.gameDir = word;
    } else {
      return "more than one game folder given";
    }
  }
  if (settings.gameDir.empty()) settings.gameDir = DefaultGameDir();
  return {};
}

// Runs the game once; false with a message when it could not be run or did not end well.
bool RunOnce(const Settings& settings, RunTimes& times, std::string& error) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  const std::string program = settings.gameDir + "/vortane";
  const std::string tracePath = "/dev/fd/" + std::to_string(pipeEnds[1]);
  const std::string frames = std::to_string(settings.frames);
  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) {
    error = std::string("cannot start the game: ") + std::strerror(errno);
    return false;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), "--headless", "--frames", frames.c_str(), "--trace",
          tracePath.c_str(), "--data", settings.gameDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  // Counts trace lines as they come; a line is one presented frame.
  double firstLine = 0, lastLine = 0;
  int lines = 0;
  char buffer[1 << 16];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const double now = NowMs();
    const int newLines = int(std::count(buffer, buffer + got, '\n'));
    if (newLines > 0 && lines == 0) firstLine = now;
    if (newLines > 0) lastLine = now;
    lines += newLines;
  }
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const double end = NowMs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                ? "cannot run " + program
                : "the game did not end normally (status " + std::to_string(status) + ")";
    return false;
  }
  if (lines != settings.frames) {
    error = "the game traced " + std::to_string(lines) + " frames, not " + frames;
    return false;
  }
  times.firstFrameMs = firstLine - start;
  times.exitMs = end - lastLine;
  times.processorMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const std::string problem = Parse(argc, argv, settings);
  if (!problem.empty()) {
    std::fprintf(stderr, "startup_bench: %s\nusage: startup_bench [GAME_DIR] [--runs N] [--frames N]\n",
                 problem.c_str());
    return kExitUsage;
  }
  std::vector<double> firstFrame, exit, processor;
  for (int run = 0; run < settings.runs; ++run) {
    RunTimes times;
    std::string error;
    if (!RunOnce(settings, times, error)) {
      std::fprintf(stderr, "startup_bench: run %d: %s\n", run + 1, error.c_str());
      return kExitFailure;
    }
    firstFrame.push_back(times.firstFrameMs);
    exit.push_back(times.exitMs);
    processor.push_back(times.processorMs);
  }
  std::printf("%d headless runs of %d frames in %s (wall clock, median [min .. max])\n",
              settings.runs, settings.frames, settings.gameDir.c_str());
  std::printf("  start to first presented frame  %7.2f ms  [%.2f .. %.2f]\n", Median(firstFrame),
              *std::min_element(firstFrame.begin(), firstFrame.end()),
              *std::max_element(firstFrame.begin(), firstFrame.end()));
  std::printf("  last presented frame to exit    %7.2f ms  [%.2f .. %.2f]\n", Median(exit),
              *std::min_element(exit.begin(), exit.end()), *std::max_element(exit.begin(), exit.end()));
  // On a busy machine the wall-clock figures grow with the other work; the game's own
  // processor time does much less.
  std::printf("  processor time of the whole run %7.2f ms  [%.2f .. %.2f]\n", Median(processor),
              *std::min_element(processor.begin(), processor.end()),
              *std::max_element(processor.begin(), processor.end()));
  return 0;
}

// The operating system's entry: read the options, set up the harness, run the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/game_main.h"
#include "app/input_script.h"
#include "app/run_harness.h"
#include "platform/harness.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kRunFailed = 1;

int Refuse(const std::string& message) {
  std::fprintf(stderr, "vortane: %s (see --help)\n", message.c_str());
  return kUsageError;
}

// Paths given on the command line mean what they meant where the program was started,
// even after it moves into the data folder.
void MakePathsAbsolute(LaunchOptions& options) {
  std::error_code ignored;
  const auto absolute = [&ignored](std::string& path) {
    if (!path.empty()) path = std::filesystem::absolute(path, ignored).string();
  };
  absolute(options.inputPath);
  absolute(options.tracePath);
  for (ScreenshotRequest& request : options.screenshots) absolute(request.path);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok) return Refuse(parsed.error);
  LaunchOptions options = parsed.options;
  if (options.showHelp) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("VORTANE Ver1.1 (%s)\n", VORTANE_VERSION);
    return 0;
  }
  MakePathsAbsolute(options);

  InputScript script;
  std::string error;
  if (!options.inputPath.empty() && !LoadInputScript(options.inputPath, &script, &error)) return Refuse(error);
  if (!options.dataDirectory.empty()) {
    std::error_code failure;
    std::filesystem::current_path(options.dataDirectory, failure);
    if (failure) return Refuse("cannot use data folder '" + options.dataDirectory + "': " + failure.message());
  }
  if (!StartRunHarness(options, std::move(script), &error)) return Refuse(error);

  KitSetHeadless(options.headless);
  KitSetWindowScale(options.windowScale);
  RandomSeedOverride = options.seed;
  const int result = GameMain();
  if (result == -1) std::fprintf(stderr, "vortane: %s\n", KitLastError());
  const bool harnessOk = StopRunHarness();
  return result == 0 && !harnessOk ? kRunFailed : result;
}

// The program's options: how players pick a window size and how tests drive the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
  int frame;
  std::string path;
};

struct LaunchOptions {
  bool headless = false;
  std::optional<int> frames;  // end normally after this many presented frames
  std::string inputPath;
  std::optional<uint32_t> seed;
  std::string tracePath;
  std::vector<ScreenshotRequest> screenshots;
  std::string dataDirectory;
  int windowScale = 0;  // 0: the largest that fits, at most 2
  bool showHelp = false;
  bool showVersion = false;
};

struct ParsedCommandLine {
  bool ok = false;
  std::string error;  // one line saying what is wrong
  LaunchOptions options;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

const char* UsageText();

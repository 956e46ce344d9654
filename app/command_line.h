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

// An enemy put on the field without a stage script: at play frame `frame` of a direct
// stage start (0 is the stage's first frame), SpawnEnemy(type, x, y) with play-field x, y.
struct SpawnRequest {
  int frame;
  int type;
  float x;
  float y;
};

constexpr int kMaxSpawnRequests = 256;
// Spawn coordinates lie from -kSpawnCoordinateLimit to kSpawnCoordinateLimit.
constexpr int kSpawnCoordinateLimit = 10000;

struct LaunchOptions {
  bool headless = false;
  std::optional<int> frames;  // end normally after this many presented frames
  std::string inputPath;
  std::optional<uint32_t> seed;
  std::string tracePath;
  std::vector<ScreenshotRequest> screenshots;
  std::string dataDirectory;
  bool allowNoArchives = false;  // start even without data archives: no pictures, no sound
  int windowScale = 0;  // 0: the largest that fits, at most 2
  // A game started straight at a stage (stage practice), and its start options. -1: as the
  // settings file says.
  int stage = 0;
  int subWeapon = 1;    // 1 TYPE-A, 2 TYPE-B
  int style = 1;        // 1 OFFENSIVE, 2 DEFENSIVE
  int difficulty = -1;  // 1..4
  int bladeAuto = -1;   // 0 OFF, 1 HALF, 2 FULL
  int barrierType = -1; // 0 SWITCH, 1 TRIGGER
  bool practice = false;    // a practice game of that stage: never ranked, over at its clear
  bool invincible = false;  // enemy bullets pass through the ship (unattended test runs)
  std::vector<SpawnRequest> spawns;  // only with a direct stage start
  bool traceObjects = false;
  bool traceMemory = false;
  std::string recordPath;
  std::string frameTimesPath;
  std::string replayPath;
  bool showHelp = false;
  bool showVersion = false;
};

struct ParsedCommandLine {
  bool ok = false;
  std::string error;  // one line saying what is wrong
  LaunchOptions options;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The start options of a direct stage start as command-line words ("--stage 3 ..."), the
// form a replay keeps them in; empty without a direct start.
std::string DirectStartArguments(const LaunchOptions& options);

const char* UsageText();

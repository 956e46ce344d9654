/*
 * Turns a replay's start words, or the command line's own options, into the pending direct start
 * that the play scene begins with. ApplyReplayStart runs the words through the command-line parser
 * and copies only the start fields into the caller's options. RequestDirectStart copies those
 * options into the shared PendingDirectStart and InvincibleShip. RequestKeptGameStart, called
 * after it, adds the recorded first-frame input to that same pending start.
 */
#include "app/replay_start.h"

#include <sstream>
#include <vector>

#include "gameplay/collisions.h"
#include "gameplay/play_scene.h"

// A replay's start words are read as command-line options would be.
bool ApplyReplayStart(const std::string& words, LaunchOptions& options, std::string* error) {
  // A program name fills argv's first slot, as in main's arguments.
  std::vector<std::string> tokens{"vortane"};
  std::istringstream stream(words);
  for (std::string token; stream >> token;) tokens.push_back(token);
  std::vector<const char*> argv;
  // argv points into the strings held by tokens, so tokens must not change until the parse is
  // done.
  for (const std::string& token : tokens) argv.push_back(token.c_str());
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.ok) {
    *error = "replay start options: " + parsed.error;
    return false;
  }
  // Other fields of options, such as the trace and screenshot settings, keep the values from the
  // real command line.
  const LaunchOptions& start = parsed.options;
  options.stage = start.stage;
  options.subWeapon = start.subWeapon;
  options.style = start.style;
  options.difficulty = start.difficulty;
  options.bladeAuto = start.bladeAuto;
  options.barrierType = start.barrierType;
  options.invincible = start.invincible;
  options.spawns = start.spawns;
  options.practice = start.practice;
  return true;
}

// The command line's (or a replay's) direct start, for the scene loop to begin with.
void RequestDirectStart(const LaunchOptions& options) {
  PendingDirectStart = DirectStart{options.stage,      options.subWeapon, options.style,
                                   options.difficulty, options.bladeAuto, options.barrierType,
                                   {},                 0};
  PendingDirectStart.practice = options.practice;
  InvincibleShip = options.invincible;
  for (const SpawnRequest& spawn : options.spawns) {
    // Spawns past kMaxSpawnRequests are dropped.
    if (PendingDirectStart.spawnCount >= kMaxSpawnRequests) break;
    PendingDirectStart.spawns[PendingDirectStart.spawnCount++] =
        DirectStartSpawn{spawn.frame, spawn.type, spawn.x, spawn.y};
  }
}


void RequestKeptGameStart(const KeptGameStart& start) {
  if (!start.kept) return;
  PendingDirectStart.unranked = true;
  PendingDirectStart.hasStartInput = true;
  PendingDirectStart.startHeld = start.held;
  PendingDirectStart.startLatch = start.latch;
}

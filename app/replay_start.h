// How a run or a replay starts a game straight at a stage.
#pragma once

#include <string>

#include "app/command_line.h"
#include "services/input.h"

// A replay's start words are read as command-line options would be; they set the start
// options of `options` (stage, weapon, style, settings, practice, invincible, spawns).
bool ApplyReplayStart(const std::string& words, LaunchOptions& options, std::string* error);

// Hands the start options to the play scene, which begins with them.
void RequestDirectStart(const LaunchOptions& options);

// A game kept from the menus begins with the input its first frame saw, and is not ranked
// again when it is played back. Call after RequestDirectStart.
struct KeptGameStart {
  bool kept = false;
  ActionFlags held{};
  ActionFlags latch{};
};
void RequestKeptGameStart(const KeptGameStart& start);

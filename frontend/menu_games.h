// What the title's PRACTICE and REPLAY pages hand on: the practice the select screen then
// starts, the replay the program then plays back, and the way back to the replay list.
#pragma once

#include <cstdint>
#include <string>

struct PracticeChoice {
  bool chosen;
  int32_t stage;       // 1 .. the furthest stage reached
  int32_t difficulty;  // 1 .. 4
};
extern PracticeChoice PendingPractice;

// The replay chosen on the REPLAY page; the scene is then kSceneReplay.
extern std::string ChosenReplayPath;

// Set once a playback from the list ends, so that the title opens on the list again.
extern bool TitleOpensOnReplays;

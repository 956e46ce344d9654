// Process-wide state that every frame loop of every scene looks at.
#pragma once

#include <cstdint>

constexpr int32_t kSceneGame = 1;
constexpr int32_t kSceneTitle = 2;
constexpr int32_t kSceneSelect = 4;
constexpr int32_t kSceneEnding = 5;
constexpr int32_t kSceneReplay = 6;  // a replay chosen on the title, played back
constexpr int32_t kSceneLeave = 99;

extern int32_t Scene;          // the top-level scene the scene loop runs next
extern int32_t QuitRequested;  // 1 once Esc asked to leave; ends every frame loop
// 1 once a replay played from the title's list is over (its last frame, or the player
// went back); ends every frame loop, but the program goes on, to the list.
extern int32_t PlaybackEndRequested;
extern int32_t OffscreenImage; // the 640x480 image every frame is drawn into

// The end of every frame: stretch the off-screen image onto the back buffer and show it.
void PresentOffscreen();

// The top test of every frame loop: true while the loop may run another frame.
bool FrameLoopMayContinue();

// Asks every loop to end and the program to leave, as Esc does.
void RequestQuit();

// A value from 0 to n inclusive from the C library's generator.
int RandUpTo(int n);

// Each frame loop names itself at its top, so traces can tell which loop drew a frame.
void MarkFrameLoop(const char* name);
const char* CurrentFrameLoop();

/*
 * Keeps the scene, the two stop flags and the off-screen image that every frame loop shares;
 * RequestQuit sets the flag that FrameLoopMayContinue checks after pumping messages.
 */
#include "services/scene.h"

#include <cstdlib>

#include "platform/kit.h"

int32_t Scene = 0;
int32_t QuitRequested = 0;
int32_t PlaybackEndRequested = 0;
int32_t OffscreenImage = -1;

namespace {

const char* currentFrameLoop = "startup";

}  // namespace

void PresentOffscreen() {
  SetDrawTarget(kBackBuffer);
  DrawImageStretched(0, 0, 640, 480, OffscreenImage, 0);
  PresentFrame();
}

bool FrameLoopMayContinue() { return PumpMessages() == 0 && QuitRequested == 0 && PlaybackEndRequested == 0; }

void RequestQuit() {
  Scene = kSceneLeave;
  QuitRequested = 1;
}

// The remainder of n + 1 gives n + 1 values, so n 5 yields 0..5.
int RandUpTo(int n) { return std::rand() % (n + 1); }

void MarkFrameLoop(const char* name) { currentFrameLoop = name; }

const char* CurrentFrameLoop() { return currentFrameLoop; }

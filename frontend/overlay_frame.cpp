/*
 * BeginOverlayFrame stops when the loop may not continue; otherwise it blackens the off-screen
 * target and draws the HUD. EndOverlayFrame checks Esc, then presents and pumps messages.
 */
#include "frontend/overlay_frame.h"

#include "gameplay/hud.h"
#include "platform/kit.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"

bool BeginOverlayFrame(const char* loopName) {
  MarkFrameLoop(loopName);
  if (!FrameLoopMayContinue()) return false;
  SetRunWhenInactive(0);
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  FillScreenBlack();
  DrawHud();
  return true;
}

void EndOverlayFrame() {
  if (Input.held.quit == 1) RequestQuit();
  PresentOffscreen();
  PumpMessages();
}

void FillScreenBlack() {
  SetDrawTarget(OffscreenImage);
  DrawRectangle(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
}

void StopMusicForGood() {
  StopSound(CurrentMusic.handle);
  // Zeroing the id stops the pause overlay's resume from replaying this track.
  CurrentMusic.id = 0;
}

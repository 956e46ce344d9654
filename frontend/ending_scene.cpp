// The ending. For now a black screen with one line; Z returns to the title.
#include "app/input.h"
#include "app/scene.h"
#include "app/scenes.h"
#include "platform/kit.h"

void EndingScene() {
  for (;;) {
    MarkFrameLoop("ending");
    if (!FrameLoopMayContinue()) return;
    SetRunWhenInactive(0);
    SetDrawTarget(OffscreenImage);
    ClearTarget();
    SetTextWeight(4);
    SetTextSize(16);
    DrawText(100, 420, "THE END", MakeColor(255, 255, 255), 0);
    PresentOffscreen();
    PumpMessages();
    PollInput();
    if (Input.held.quit) {
      RequestQuit();
      return;
    }
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
      Scene = kSceneTitle;
      return;
    }
  }
}

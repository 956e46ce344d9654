// The play scene. For now the HUD frame around an empty field: Esc leaves the program,
// X returns to the title.
#include "app/images.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/scenes.h"
#include "platform/kit.h"

void PlayScene() {
  for (;;) {
    MarkFrameLoop("play");
    if (!FrameLoopMayContinue()) return;
    SetDrawTarget(OffscreenImage);
    ClearTarget();
    SetRunWhenInactive(1);
    DrawSprite(2, 0, 0);
    PresentOffscreen();
    PumpMessages();
    PollInput();
    if (Input.held.quit) {
      Scene = kSceneLeave;
      return;
    }
    if (TakeNewPress(Input.held.mainWeapon, Input.latch.mainWeapon)) {
      Scene = kSceneTitle;
      return;
    }
  }
}

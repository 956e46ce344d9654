// The title screen. For now it reads the settings file, shows the title picture and waits
// for Z (start) or Esc.
#include "app/images.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/scenes.h"
#include "platform/kit.h"
#include "save/settings_file.h"

namespace {

void DrawTitleFrame(int frame) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawSprite(1, 0, 0);
  // The prompt blinks: on for 40 frames, off for 20.
  if (frame % 60 < 40) {
    SetTextSize(20);
    SetTextWeight(7);
    DrawText(248, 380, "PUSH Z BUTTON", MakeColor(255, 255, 255), MakeColor(0, 0, 0));
  }
}

}  // namespace

void TitleScene() {
  LoadGameSettings();
  for (int frame = 0;; ++frame) {
    MarkFrameLoop("title");
    if (!FrameLoopMayContinue()) return;
    DrawTitleFrame(frame);
    PresentOffscreen();
    PumpMessages();
    PollInput();
    if (Input.held.quit) {
      RequestQuit();
      return;
    }
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
      Scene = kSceneSelect;
      return;
    }
  }
}

// The weapon and style select. For now: Z starts the game with TYPE-A and OFFENSIVE, X goes
// back to the title.
#include "app/images.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/scenes.h"
#include "gameplay/player.h"
#include "platform/kit.h"

namespace {

void DrawSelectFrame() {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawSprite(151, 0, 0);
  SetTextSize(20);
  SetTextWeight(7);
  DrawText(220, 200, "Z: START   X: BACK", MakeColor(255, 255, 255), MakeColor(0, 0, 0));
}

}  // namespace

void SelectScene() {
  for (;;) {
    MarkFrameLoop("select");
    if (!FrameLoopMayContinue()) return;
    DrawSelectFrame();
    PollInput();
    if (Input.held.quit) {
      RequestQuit();
      return;
    }
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
      Player.subWeapon = SubWeaponType::TypeA;
      Player.style = ShipStyle::Offensive;
      Scene = kSceneGame;
      return;
    }
    if (TakeNewPress(Input.held.mainWeapon, Input.latch.mainWeapon)) {
      Scene = kSceneTitle;
      return;
    }
    PresentOffscreen();
    PumpMessages();
  }
}

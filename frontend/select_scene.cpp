// The weapon and style select before every game: TYPE-A or TYPE-B, then OFFENSIVE or
// DEFENSIVE. The choices go to the ship and are made anew for every game.
#include "frontend/bitmap_text.h"
#include "frontend/menu_stack.h"
#include "frontend/overlay_frame.h"
#include "frontend/select_scene.h"
#include "gameplay/player.h"
#include "platform/kit.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

enum SelectPage : int32_t { SelectSubWeapon = 1, SelectStyle };

constexpr int kBackground = 151;

void DrawSelectFrame(const MenuStack& menu) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  FillScreenBlack();
  DrawSprite(kBackground, 0, 0);
  const bool weaponPage = CurrentPage(menu) == SelectSubWeapon;
  DrawBitmapText(80, 100, weaponPage ? "SUBWEAPON SELECT" : "STYLE SELECT");
  DrawBitmapText(100, 190, weaponPage ? "TYPE-A" : "OFFENSIVE");
  DrawBitmapText(100, 220, weaponPage ? "TYPE-B" : "DEFENSIVE");
  DrawMenuCursor(70, 158 + 30 * CurrentCursor(menu));
}

// True once both choices are made.
bool HandleSelectInput(MenuStack& menu, int32_t& chosenSubWeapon) {
  bool done = false;
  if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
    if (CurrentPage(menu) == SelectSubWeapon) {
      chosenSubWeapon = CurrentCursor(menu);
      PushMenuPage(menu, SelectStyle, 2);
    } else {
      Player.subWeapon = chosenSubWeapon;
      Player.style = CurrentCursor(menu);
      Scene = kSceneGame;
      done = true;
    }
  }
  if (TakeNewPress(Input.held.mainWeapon, Input.latch.mainWeapon) && CurrentPage(menu) == SelectStyle) {
    PopMenuPage(menu);
  }
  MoveMenuCursor(menu);
  if (Input.held.quit == 1) RequestQuit();
  return done;
}

}  // namespace

void SelectScene() {
  MenuStack menu;
  ResetMenu(menu, SelectSubWeapon, 2);
  int32_t chosenSubWeapon = 0;
  // The press that chose START on the title does not confirm here.
  Input.latch.subWeapon = 1;
  for (;;) {
    MarkFrameLoop("select");
    if (!FrameLoopMayContinue()) return;
    SetCurrentItemCount(menu, 2);
    DrawSelectFrame(menu);
    PollInput(ReadFor::Menu);
    const bool done = HandleSelectInput(menu, chosenSubWeapon);
    PresentOffscreen();
    PumpMessages();
    if (done) return;
  }
}

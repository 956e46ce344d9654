// The weapon and style select before every game: TYPE-A or TYPE-B, then OFFENSIVE or
// DEFENSIVE. The choices go to the ship and are made anew for every game.
#include "frontend/bitmap_text.h"
#include "frontend/help_line.h"
#include "frontend/menu_games.h"
#include "frontend/menu_stack.h"
#include "frontend/overlay_frame.h"
#include "frontend/select_scene.h"
#include "gameplay/play_scene.h"
#include "gameplay/player.h"
#include "platform/kit.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

constexpr int kBackground = 151;
constexpr int kHelpY = 419;  // in the strip of glass at the foot of the picture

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
  DrawHelpLine(kHelpY, SelectChoiceHelp(CurrentPage(menu), CurrentCursor(menu)));
}

// A practice starts its stage the way the command line's direct start does.
void StartPracticeIfChosen() {
  if (!PendingPractice.chosen) return;
  PendingPractice.chosen = false;
  DirectStart& start = PendingDirectStart;
  // The blade and barrier settings are the title's, as for a game from START.
  start = DirectStart{PendingPractice.stage, Player.subWeapon, Player.style, PendingPractice.difficulty,
                      Settings.bladeAuto,    Settings.barrierType, {},         0};
  start.practice = true;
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
      StartPracticeIfChosen();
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

// In the bitmap font's capitals, so in words of letters and digits only.
const char* SelectChoiceHelp(int32_t page, int32_t cursor) {
  static constexpr const char* kWeaponHelp[] = {"HOLD 1 SECOND TO CHARGE  RELEASE FOR A BEAM",
                                                "HOLD FOR A RAPID STREAM OF SMALL SHOTS"};
  static constexpr const char* kStyleHelp[] = {"THE BARRIER GIVES MORE SPEED BUT DRAINS FAST",
                                               "BARRIER LASTS TWICE AS LONG WITH LESS SPEED"};
  if (cursor < 1 || cursor > 2) return "";
  if (page == SelectSubWeapon) return kWeaponHelp[cursor - 1];
  return page == SelectStyle ? kStyleHelp[cursor - 1] : "";
}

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

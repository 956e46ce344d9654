// The pause menu: continue, restart the game, or return to the title.
#include "frontend/bitmap_text.h"
#include "frontend/menu_stack.h"
#include "frontend/overlay_frame.h"
#include "frontend/overlays.h"
#include "gameplay/play_state.h"
#include "platform/kit.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"

namespace {

enum PausePage : int32_t { PauseMain = 1, PauseConfirmRestart, PauseConfirmReturn };

int32_t ItemCount(int32_t page) { return page == PauseMain ? 3 : 2; }

void DrawPausePage(const MenuStack& menu) {
  switch (CurrentPage(menu)) {
    case PauseMain:
      DrawBitmapText(80, 210, "PAUSE");
      DrawBitmapText(80, 300, "CONTINUE");
      DrawBitmapText(80, 330, "RESTART");
      DrawBitmapText(80, 360, "RETURN TO TITLE");
      break;
    case PauseConfirmRestart:
    case PauseConfirmReturn:
      DrawBitmapText(80, 210, CurrentPage(menu) == PauseConfirmRestart ? "RESTART?" : "RETURN TO TITLE?");
      DrawBitmapText(80, 300, "YES");
      DrawBitmapText(80, 330, "NO");
      break;
  }
  DrawMenuCursor(40, 268 + 30 * CurrentCursor(menu));
}

// Only a track that is still the current one comes back: after a stage clear stopped the
// boss music, or in a silent stage, there is nothing to resume.
void ResumeMusic() {
  if (CurrentMusic.id != 0 && CurrentMusic.handle > 0) PlaySound(CurrentMusic.handle, kPlayLoop, 0);
}

void ContinuePlay() {
  Play.paused = 0;
  Play.frozen = 0;
  ResumeMusic();
}

void RestartGame() {
  ResetPlayState(NewGame);
  StopMusicForGood();
  ChangeBgm(Play.stage);
}

void ReturnToTitle() {
  FillScreenBlack();
  Scene = kSceneTitle;
  Play.playEnd = 1;
  StopMusicForGood();
}

// True when the choice ends the overlay.
bool Confirm(MenuStack& menu) {
  const int32_t cursor = CurrentCursor(menu);
  switch (CurrentPage(menu)) {
    case PauseMain:
      if (cursor == 1) {
        ContinuePlay();
        return true;
      }
      PushMenuPage(menu, cursor == 2 ? PauseConfirmRestart : PauseConfirmReturn, 2);
      return false;
    case PauseConfirmRestart:
      if (cursor == 2) {
        PopMenuPage(menu);
        return false;
      }
      RestartGame();
      return true;
    case PauseConfirmReturn:
      if (cursor == 2) {
        PopMenuPage(menu);
        return false;
      }
      ReturnToTitle();
      return true;
  }
  return false;
}

}  // namespace

void RunPauseOverlay() {
  MenuStack menu;
  ResetMenu(menu, PauseMain, 3);
  for (;;) {
    if (!BeginOverlayFrame("pause")) return;
    SetCurrentItemCount(menu, ItemCount(CurrentPage(menu)));
    DrawPausePage(menu);
    PollInput();
    bool done = false;
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) done = Confirm(menu);
    MoveMenuCursor(menu);
    EndOverlayFrame();
    if (done) return;
  }
}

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

// The pause key, once let go, continues as CONTINUE does. Its press is followed here and
// not in the shared latch, which keeps its meaning of the press that paused.
bool PauseKeyPressedAgain(bool& releasedSincePause) {
  if (Input.held.pause == 0) {
    releasedSincePause = true;
    return false;
  }
  return releasedSincePause;
}

}  // namespace

void RunPauseOverlay() {
  MenuStack menu;
  ResetMenu(menu, PauseMain, 3);
  bool pauseReleased = false;
  for (;;) {
    if (!BeginOverlayFrame("pause")) return;
    SetCurrentItemCount(menu, ItemCount(CurrentPage(menu)));
    DrawPausePage(menu);
    PollInput(ReadFor::Menu);
    bool done = false;
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) done = Confirm(menu);
    if (!done && PauseKeyPressedAgain(pauseReleased)) {
      ContinuePlay();
      done = true;
    }
    MoveMenuCursor(menu);
    EndOverlayFrame();
    if (done) return;
  }
}

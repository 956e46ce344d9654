// The game-over menu: continue the stage from its start, or return to the title.
#include "frontend/bitmap_text.h"
#include "frontend/menu_stack.h"
#include "frontend/overlay_frame.h"
#include "frontend/overlays.h"
#include "frontend/ranking_screen.h"
#include "gameplay/collisions.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/score.h"
#include "save/ranking_file.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"

namespace {

enum GameOverPage : int32_t { GameOverMain = 1 };

// The rank line shows only for a place above 0. The cursor's y is 268 + 30 × cursor, so cursor 1
// sits at 298 beside CONTINUE and cursor 2 at 328 beside RETURN TO TITLE.
void DrawGameOverPage(const MenuStack& menu, int rank) {
  DrawBitmapText(80, 210, "GAMEOVER");
  if (rank > 0) {
    DrawBitmapText(140, 240, "RANK IN NO.");
    DrawBitmapNumber(285, 240, rank);
  }
  DrawBitmapText(80, 300, "CONTINUE");
  DrawBitmapText(80, 330, "RETURN TO TITLE");
  DrawMenuCursor(40, 268 + 30 * CurrentCursor(menu));
}

// Cursor 1 resets the play state for a continue and restarts the stage's music. Any other item
// blacks the screen, sets the title scene, shows the ranking and sets playEnd.
void Choose(const MenuStack& menu) {
  if (CurrentCursor(menu) == 1) {
    ResetPlayState(Continue);
    ChangeBgm(Play.stage);
    return;
  }
  FillScreenBlack();
  Scene = kSceneTitle;
  ShowRanking();
  Play.playEnd = 1;
}

}  // namespace

// Returns 0 without touching the ranking when InvincibleShip or UnrankedGame is set. Otherwise it
// returns InsertScore's place.
int EnterScoreInRanking() {
  if (InvincibleShip || UnrankedGame) return 0;
  return InsertScore(Score.score);
}

void RunGameOverOverlay() {
  StopMusicForGood();
  // The place is taken once, before the loop, so every frame shows the same rank.
  const int rank = EnterScoreInRanking();
  MenuStack menu;
  ResetMenu(menu, GameOverMain, 2);
  for (;;) {
    if (!BeginOverlayFrame("gameover")) return;
    SetCurrentItemCount(menu, 2);
    DrawGameOverPage(menu, rank);
    PollInput(ReadFor::Menu);
    bool done = false;
    // The choice is acted on before MoveMenuCursor, so it uses the cursor as drawn this frame.
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
      Choose(menu);
      done = true;
    }
    MoveMenuCursor(menu);
    EndOverlayFrame();
    if (done) return;
  }
}

// The stage-clear screen: on to the next stage, or after the last one to the ending; a
// practice game ends here and goes back to the title.
#include "frontend/bitmap_text.h"
#include "frontend/overlay_frame.h"
#include "frontend/overlays.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/stage_map.h"
#include "save/player_options.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"

namespace {

constexpr int kLastStage = 6;

// Which way the overlay goes is decided by the stage that was cleared: clearing stage 5
// leads into stage 6, never also to the ending.
void LeaveClearedStage() {
  if (PracticeGame) {
    FillScreenBlack();
    Scene = kSceneTitle;
    Play.playEnd = 1;
    return;
  }
  ResetForStageStart();
  if (Play.stage < kLastStage) {
    Play.stage += 1;
    if (GameFromStart) NoteStageReached(Play.stage);
    LoadStageMap(Play.stage);
    if (Play.stage < kLastStage) ChangeBgm(Play.stage);
    return;
  }
  EnterScoreInRanking();
  FillScreenBlack();
  Scene = kSceneEnding;
  Play.playEnd = 1;
}

}  // namespace

void RunStageClearOverlay() {
  StopMusicForGood();
  for (;;) {
    if (!BeginOverlayFrame("stageclear")) return;
    DrawBitmapText(150, 100, "STAGE CLEAR");
    PollInput(ReadFor::Menu);
    bool done = false;
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) {
      LeaveClearedStage();
      done = true;
    }
    EndOverlayFrame();
    if (done) return;
  }
}

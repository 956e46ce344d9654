/*
 * Runs the game from start to end. ConfigureKit sets the window and data options before KitInit,
 * PrepareGame loads resources and picks the first scene, and RunSceneLoop runs one scene step per
 * pass until a quit. Scene is shared state that the scene functions change to move between scenes.
 */
#include "app/game_main.h"

#include "app/menu_replays.h"

#include <cstdlib>
#include <ctime>

#include "frontend/ending_scene.h"
#include "frontend/select_scene.h"
#include "frontend/title_scene.h"
#include "gameplay/play_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "save/player_options.h"
#include "save/ranking_file.h"
#include "save/save_folder.h"
#include "save/save_writer.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/kit_start.h"
#include "services/scene.h"
#include "services/sounds.h"
#include "stages/story.h"

// When empty, PrepareGame seeds std::srand from the clock.
std::optional<uint32_t> RandomSeedOverride;

namespace {

constexpr const char* kWindowTitle = "VORTANE Ver1.1";
constexpr int kIconResource = 101;

// Everything before the kit starts: how the window looks and where data comes from.
void ConfigureKit() {
  SetWindowTitle(kWindowTitle);
  ChangeWindowMode(1);
  SetKitLogging(0);
  UseGameArchives();
  SetWindowIcon(kIconResource);
  SetRunWhenInactive(0);
  // Player options are loaded before the two calls that apply their window scale and mode.
  LoadPlayerOptions();
  ApplyPlayerWindowScale();
  ApplyPlayerWindowMode();
}

// Temporary files of saves that were killed part way would otherwise stay for ever.
void RemoveLeftoversOfKilledSaves() {
  for (SaveFile file : kAllSaveFiles) RemoveLeftoverSaveTemporaries(SaveFilePath(file));
}

void PrepareGame() {
  SetScaleFilter(0);
  OffscreenImage = MakeOffscreen(640, 480);
  LoadPicturesAndTextStyle();
  LoadSoundEffects();
  // A direct stage start skips the title and opens on the game scene.
  Scene = PendingDirectStart.stage != 0 ? kSceneGame : kSceneTitle;
  InitInput();
  ApplyPlayerKeys();
  LoadRanking();
  PrepareStoryTexts();
  std::srand(RandomSeedOverride ? *RandomSeedOverride : static_cast<unsigned>(std::time(nullptr)));
}

void RunSceneLoop() {
  int32_t previousScene = 0;
  while (PumpMessages() == 0 && QuitRequested == 0) {
    if (Scene == kSceneLeave) break;
    // Receives the scene of the previous pass, so the call can compare it with the current Scene.
    BeginMenuGameIfStarting(previousScene);
    previousScene = Scene;
    RunSceneOnce();
    KeepMenuGameIfOver();
  }
  DropMenuGame();
}

}  // namespace

void RunSceneOnce() {
  switch (Scene) {
    case kSceneGame:
      PlayScene();
      break;
    case kSceneTitle:
      TitleScene();
      break;
    case kSceneSelect:
      SelectScene();
      break;
    case kSceneEnding:
      EndingScene();
      break;
    case kSceneReplay:
      PlayChosenReplay();
      break;
    default:
      break;  // no such scene: idle until something changes
  }
}

int GameMain() {
  RemoveLeftoversOfKilledSaves();
  ConfigureKit();
  // When the kit fails to start, KitEnd is not called and the scene loop never runs.
  if (KitInit() == -1) return -1;
  PrepareGame();
  RunSceneLoop();
  KitEnd();
  return 0;
}

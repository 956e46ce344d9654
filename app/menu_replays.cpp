#include "app/menu_replays.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "app/game_main.h"
#include "app/replay_start.h"
#include "app/run_harness.h"
#include "frontend/menu_games.h"
#include "frontend/overlay_frame.h"
#include "gameplay/collisions.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/score.h"
#include "platform/harness.h"
#include "save/language.h"
#include "save/player_options.h"
#include "save/replay_file.h"
#include "save/replay_folder.h"
#include "save/settings_file.h"
#include "services/scene.h"

namespace {

namespace fs = std::filesystem;

// The game being recorded is written here, and takes its dated name once it is kept; the
// name does not end in ".replay", so the list never shows a game still being played.
constexpr const char* kRecordingName = "recording.partial";

bool gamesRecorded = false;
ReplayRecorder keeping;
std::string keepingFolder;
int gameFirstFrame = 0;

int32_t InRangeOr(int32_t value, int32_t first, int32_t last) { return value >= first && value <= last ? value : -1; }

// The game about to begin as start options: a practice's own, or a game from START at
// stage 1 with the settings the title left.
LaunchOptions StartOfMenuGame() {
  LaunchOptions start;
  const DirectStart& practice = PendingDirectStart;
  start.stage = practice.stage != 0 ? practice.stage : 1;
  start.subWeapon = Player.subWeapon;
  start.style = Player.style;
  start.difficulty = InRangeOr(practice.stage != 0 ? practice.difficulty : Settings.difficulty, 1, 4);
  start.bladeAuto = InRangeOr(practice.stage != 0 ? practice.bladeAuto : Settings.bladeAuto, 0, 2);
  start.barrierType = InRangeOr(practice.stage != 0 ? practice.barrierType : Settings.barrierType, 0, 1);
  start.practice = practice.stage != 0 && practice.practice;
  start.invincible = InvincibleShip;
  return start;
}

// Every game from the menus begins from a seed of its own, so that its replay needs
// nothing of what the title did before it. The seed follows from the run's generator, so
// a replay of the whole run still meets the same games.
uint32_t SeedMenuGame() {
  const uint32_t seed = static_cast<uint32_t>(std::rand()) ^ (static_cast<uint32_t>(std::rand()) << 16);
  std::srand(seed);
  return seed;
}

void RecordMenuGame(uint32_t seed) {
  keepingFolder = ReplayFolderPath();
  std::error_code failure;
  fs::create_directories(keepingFolder, failure);
  keeping = ReplayRecorder{};
  keeping.failureEndsRun = false;
  std::string error;
  if (!BeginRecording(keeping, (fs::path(keepingFolder) / kRecordingName).string(), seed,
                      DirectStartArguments(StartOfMenuGame()), &error)) {
    std::fprintf(stderr, "vortane: this game is not kept as a replay: %s\n", error.c_str());
    return;
  }
  RecordStartInput(keeping, Input.held, Input.latch);
  RecordPageReadTo(keeping, 0, PageReadLanguage, static_cast<uint32_t>(Options.language));
  gameFirstFrame = KitPresentedFrameCount();
}

}  // namespace

void SetMenuGamesRecorded(bool recorded) { gamesRecorded = recorded; }

void BeginMenuGameIfStarting(int32_t previousScene) {
  if (Scene != kSceneGame || previousScene != kSceneSelect) return;
  const uint32_t seed = SeedMenuGame();
  if (gamesRecorded && keeping.file == nullptr) RecordMenuGame(seed);
}

void RecordMenuGameHeldActions(const ActionFlags& held) {
  RecordHeldActionsTo(keeping, KitPresentedFrameCount() - gameFirstFrame, held);
}

void KeepMenuGameIfOver() {
  if (keeping.file == nullptr || Scene != kSceneTitle) return;
  RecordResult(keeping, Play.stage, Score.score);
  const std::string partial = keeping.path;
  if (!EndRecording(keeping, KitPresentedFrameCount() - gameFirstFrame)) return;
  std::error_code failure;
  fs::rename(partial, fs::path(keepingFolder) / KeptReplayName(keepingFolder, std::time(nullptr)), failure);
  if (failure) {
    std::fprintf(stderr, "vortane: this game is not kept as a replay: %s\n", failure.message().c_str());
    return;
  }
  RemoveReplaysBeyondTheLast(keepingFolder);
}

void DropMenuGame() {
  if (keeping.file == nullptr) return;
  const std::string partial = keeping.path;
  EndRecording(keeping, 0);
  std::error_code ignored;
  fs::remove(partial, ignored);
}

namespace {

// What a playback changes for its own sake and gives back afterwards.
struct RunBeforePlayback {
  bool scriptedOnly;
  bool keysFixed;
  bool invincible;
  int32_t language;
};

RunBeforePlayback PrepareForPlayback(const Replay& replay, const LaunchOptions& start) {
  const RunBeforePlayback before{!gamesRecorded, PlayerKeysFixedToDefaults, InvincibleShip, Options.language};
  RequestDirectStart(start);
  RequestKeptGameStart(KeptGameStart{replay.hasStartInput, replay.startHeld, replay.startLatch});
  PendingDirectStart.unranked = true;  // whatever it is, a replay watched here ranks nothing
  // As a run that plays the replay from its start would be: fresh input, the default keys,
  // the replay's language and seed.
  Input.held = ActionFlags{};
  Input.latch = ActionFlags{};
  PlayerKeysFixedToDefaults = true;
  ApplyPlayerKeys();
  Options.language = static_cast<int32_t>(RecordedPageRead(replay.pageReads[PageReadLanguage], 0));
  KitSetScriptedInputOnly(true);
  std::srand(replay.seed);
  return before;
}

void RestoreAfterPlayback(const RunBeforePlayback& before) {
  StopMusicForGood();  // a playback left part way leaves its stage's track playing
  EndScriptPlayback();
  KitSetScriptedInputOnly(before.scriptedOnly);
  PlayerKeysFixedToDefaults = before.keysFixed;
  ApplyPlayerKeys();
  InvincibleShip = before.invincible;
  Options.language = before.language;
  PlaybackEndRequested = 0;
}

}  // namespace

void PlayChosenReplay() {
  Scene = kSceneTitle;
  TitleOpensOnReplays = true;
  Replay replay;
  LaunchOptions start;
  std::string error;
  if (!LoadReplay(ChosenReplayPath, &replay, &error) || !ApplyReplayStart(replay.startArguments, start, &error)) {
    std::fprintf(stderr, "vortane: cannot play the replay: %s\n", error.c_str());
    return;
  }
  if (start.stage == 0) return;  // a whole run from the title: only --replay plays it
  const RunBeforePlayback before = PrepareForPlayback(replay, start);
  // A run that plays a replay itself has no watching player: only its own replay counts.
  const int backKey = gamesRecorded ? Options.keys[1] : -1;
  BeginScriptPlayback(std::move(replay.script), KitPresentedFrameCount(), replay.frames, backKey);
  Scene = kSceneGame;
  while (PlaybackEndRequested == 0 && QuitRequested == 0 && Scene != kSceneTitle && Scene != kSceneLeave) {
    RunSceneOnce();
  }
  RestoreAfterPlayback(before);
  if (Scene != kSceneLeave) Scene = kSceneTitle;
  TitleOpensOnReplays = Scene == kSceneTitle;
}

// The play scene's frame loop. The order of the steps is part of the game: drawing also
// advances some state, collisions come after drawing, and input is read only after the
// frame has been shown.
#include "gameplay/play_scene.h"

#include <cmath>

#include "enemies/enemies.h"
#include "enemies/enemy_bullets.h"
#include "frontend/overlays.h"
#include "gameplay/angles.h"
#include "gameplay/collisions.h"
#include "gameplay/effects.h"
#include "gameplay/hud.h"
#include "gameplay/play_draw.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/stage_map.h"
#include "gameplay/weapons.h"
#include "platform/kit.h"
#include "save/player_options.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"
#include "stages/stage_script.h"

DirectStart PendingDirectStart = {0, SubWeaponType::TypeA, ShipStyle::Offensive, -1, -1, -1, {}, 0};
bool PracticeGame = false;
bool UnrankedGame = false;
bool GameFromStart = false;

namespace {

bool gameInProgress = false;

// The command line's spawns of this game, and the unfrozen play frames run since its start.
DirectStart commandLineSpawns = {};
int32_t framesSinceStart = 0;

constexpr int kGameOverOverlayFrame = 60;
constexpr int kStageClearOverlayFrame = 60;

void ApplyDirectStartSettings(const DirectStart& start) {
  LoadGameSettings();
  if (start.difficulty != -1) Settings.difficulty = start.difficulty;
  if (start.bladeAuto != -1) Settings.bladeAuto = start.bladeAuto;
  if (start.barrierType != -1) Settings.barrierType = start.barrierType;
  Player.subWeapon = start.subWeapon;
  Player.style = start.style;
}

// Enters the requested stage the way the stage-clear overlay enters a stage.
void EnterDirectStartStage(const DirectStart& start) {
  if (start.stage == 1) return;
  Play.stage = start.stage;
  LoadStageMap(start.stage);
}

void ApplyStartInput(const DirectStart& start) {
  if (!start.hasStartInput) return;
  Input.held = start.startHeld;
  Input.latch = start.startLatch;
}

void EnterPlayScene() {
  commandLineSpawns = PendingDirectStart;
  framesSinceStart = 0;
  PendingDirectStart = DirectStart{0, SubWeaponType::TypeA, ShipStyle::Offensive, -1, -1, -1, {}, 0};
  const bool direct = commandLineSpawns.stage != 0;
  PracticeGame = direct && commandLineSpawns.practice;
  UnrankedGame = direct && (commandLineSpawns.practice || commandLineSpawns.unranked);
  GameFromStart = !direct;
  if (direct) ApplyDirectStartSettings(commandLineSpawns);
  ResetPlayState(NewGame);
  if (direct) EnterDirectStartStage(commandLineSpawns);
  if (direct) ApplyStartInput(commandLineSpawns);
  if (GameFromStart) NoteStageReached(Play.stage);
  Player.hitHalfWidth = 2.0f;
  Player.hitHalfHeight = 2.0f;
  FillStageTimingTables();
  Play.playEnd = 0;
  // The last stage begins silent (music id 0), as it does when the stage-clear screen leads
  // into it; its script selects its own track.
  ChangeBgm(Play.stage < kStageCount ? Play.stage : 0);
}

void DrawPlayFrame() {
  SetRunWhenInactive(1);
  UpdateEnemies();
  UpdateBarrierGauge();
  DrawPlayField();
}

void SpawnCommandLineEnemies() {
  if (Play.playEnd != 0 || Play.frozen != 0) return;
  for (int k = 0; k < commandLineSpawns.spawnCount; ++k) {
    const DirectStartSpawn& spawn = commandLineSpawns.spawns[k];
    if (spawn.frame == framesSinceStart) SpawnEnemy(spawn.type, spawn.x, spawn.y);
  }
  framesSinceStart += 1;
}

void CountDownShipTimers() {
  if (Play.frozen == 0) {
    if (Player.shotCooldown > 0) Player.shotCooldown -= 1;
    if (Player.invulnerable > 0) Player.invulnerable -= 1;
  }
  if (Player.beamTimer > 0) Player.beamTimer -= 1;
}

void MovePlayerShots() {
  for (int i = 0; i <= Pools.shotTop; ++i) {
    PlayerShot& shot = PlayerShots[i];
    if (shot.active != 1) continue;
    const double heading = Radians(shot.angle);
    shot.x = static_cast<float>(shot.x + std::cos(heading) * shot.speed);
    shot.y = static_cast<float>(shot.y + std::sin(heading) * shot.speed);
    CullOffscreen(kPoolPlayerShots, i);
  }
}

void MoveShotsAndBullets() {
  if (Play.frozen != 0) return;
  MovePlayerShots();
  MoveEnemyBullets();
}

void HandlePauseKey() {
  if (!TakeNewPress(Input.held.pause, Input.latch.pause)) return;
  StopSound(CurrentMusic.handle);
  Play.paused = 1;
  Play.frozen = 1;
}

void HandleQuitKey() {
  if (Input.held.quit != 1) return;
  Play.playEnd = 1;
  Scene = kSceneLeave;
}

void RunPlayFrame() {
  DrawPlayFrame();
  RunOverlaysAndStageScript();
  SpawnCommandLineEnemies();
  CountDownShipTimers();
  MoveShotsAndBullets();
  ResolveCollisions();
  PresentOffscreen();
  PumpMessages();
  PollInput(ReadFor::Play);
  HandlePlayInput();
  AdvanceEndOfFrameCounters();
}

}  // namespace

bool GameInProgress() { return gameInProgress; }

// Once a game has been ended from inside this frame (an overlay chose the title, or the
// player quit), the rest of the frame's game logic must not run: no second overlay, no
// conversation, no music change for a game that is already over. Clearing the last stage
// is the exception: that game goes on to the ending, and its clear frame runs to the end
// like every other stage's, the stage script included.
void RunOverlaysAndStageScript() {
  if (Play.paused == 1) RunPauseOverlay();
  if (Play.playEnd == 0 && Play.gameOverCounter == kGameOverOverlayFrame) RunGameOverOverlay();
  bool lastStageCleared = false;
  if (Play.playEnd == 0 && Play.stageClearCounter == kStageClearOverlayFrame) {
    RunStageClearOverlay();
    lastStageCleared = Play.playEnd == 1;
  }
  if (Play.playEnd == 0 || lastStageCleared) RunStageScript();
}

void HandlePlayInput() {
  if (Play.paused == 1) {
    if (Input.held.quit == 1) RequestQuit();
    return;
  }
  HandleWeaponInput();
  HandlePauseKey();
  MovePlayer();
  HandleQuitKey();
}

void AdvanceEndOfFrameCounters() {
  if (Play.frozen != 0) return;
  AdvanceFrameCounter();
  if (Play.bossActive == 1) {
    Play.bossTimeLeft -= 1;
    if (Play.bossTimeLeft == 0) BossTimeOut();
  }
  if (Play.gameOverCounter >= 1) Play.gameOverCounter += 1;
  if (Play.stageClearCounter >= 1) Play.stageClearCounter += 1;
}

void PlayScene() {
  gameInProgress = true;
  EnterPlayScene();
  for (;;) {
    MarkFrameLoop("play");
    if (!FrameLoopMayContinue()) break;
    RunPlayFrame();
    if (Play.playEnd == 1) break;
  }
  gameInProgress = false;
}

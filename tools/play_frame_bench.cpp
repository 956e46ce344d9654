// Measures the real play frame with every pool full: 200 enemies of mixed types, 2000
// enemy bullets of mixed kinds (a fifth of them drawn rotated), 500 effects of mixed
// types, over a stage background with the HUD. Prints the median milliseconds per frame
// of the logic (behaviours, bullet movement, collisions), of the drawing (everything the
// frame draws, and the copy to the back buffer), and of the two together.
//
// Run it from the game folder, where the data archives are:
//   cd build/game && ../tools/play_frame_bench [frames] [stage]
//
// It also sums up the frame times of real play that the game writes with --frame-times,
// for instance over the replay of the heaviest scene of the game:
//   ./vortane --headless --replay ../../tools/scenes/stage5_arcade_boss.replay --frame-times ft.txt
//   ../tools/play_frame_bench times ft.txt 13400 14100
//
// The pools are topped up to full before every frame (not timed), since culls and expiring
// effects thin them out. Times are the thread's own processor time, so other programs
// sharing the machine do not inflate them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include "archive/archive_key.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullets.h"
#include "gameplay/collisions.h"
#include "gameplay/effects.h"
#include "gameplay/hud.h"
#include "gameplay/play_draw.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/pools.h"
#include "gameplay/stage_map.h"
#include "gameplay/weapons.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/scene.h"
#include "tools/common/game_kit.h"

namespace {

// Regular types only: they fly, hover and fire as in play. Bosses would stop the time
// limit and gauge from being part of every frame, so one boss is added on its own.
constexpr int kEnemyTypes[] = {1, 2, 3, 11, 12, 16, 21, 22, 26, 27, 28, 31, 41, 42, 51, 52, 61, 62, 71, 81, 91};
// Effects weighted the way a heavy moment of play has them: mostly sparks of cancelled
// bullets and hits, then explosions, blade flashes, barrier bursts, and now and then a
// ring, a warning square or a marker's spinning flash. The full-screen ring (22) and the
// big flashes of the bosses' final forms (32, 33) are too rare to weigh here.
constexpr int kEffectTypes[] = {5, 5, 5, 5, 6, 6, 7, 7, 1, 1, 1, 1, 2, 13, 13, 11, 12, 21, 31, 14};

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Without the game's pictures every draw does nothing and the figures mean nothing.
void StartKit() {
  if (!StartGameKitIn(".", "play_frame_bench")) std::exit(1);
  if (Images[2] <= 0) {
    std::fprintf(stderr, "play_frame_bench: no game pictures here; run it from the game folder\n");
    std::exit(1);
  }
}

void StartStage(int stage) {
  ResetPlayState(NewGame);
  Play.stage = stage;
  LoadStageMap(stage);
  FillStageTimingTables();
  Settings.difficulty = Difficulty::Arcade;  // the densest fire
  Player.hitHalfWidth = 2.0f;
  Player.hitHalfHeight = 2.0f;
  SpawnEnemy(101, 96.0f, 40.0f);
}

void FillEnemies() {
  for (int k = 0; Pools.enemyCount < kEnemyCapacity; ++k) {
    const int type = kEnemyTypes[std::rand() % std::size(kEnemyTypes)];
    SpawnEnemy(type, static_cast<float>(20 + std::rand() % 344), static_cast<float>(20 + std::rand() % 300));
  }
}

// Kinds 1 to 10 in turn, with kinds 4 to 6 (drawn rotated) one bullet in five.
int BulletKind(int k) {
  static constexpr int kPlain[] = {1, 2, 3, 7, 8, 9, 10, 1};
  return k % 5 == 0 ? 4 + (k / 5) % 3 : kPlain[k % 8];
}

void FillBullets() {
  for (int k = 0; Pools.bulletCount < kEnemyBulletCapacity; ++k) {
    const float x = static_cast<float>(40 + std::rand() % 368);
    const float y = static_cast<float>(24 + std::rand() % 432);
    FireEnemyBullet(0, 0, BulletKind(k), std::rand() % 360, 1.5f, x, y);
  }
}

void FillEffects() {
  for (int k = 0; Pools.effectCount < kEffectCapacity; ++k) {
    const int type = kEffectTypes[k % std::size(kEffectTypes)];
    SpawnEffect(type, static_cast<float>(48 + std::rand() % 352), static_cast<float>(32 + std::rand() % 416));
  }
}

void RunLogic() {
  UpdateEnemies();
  UpdateBarrierGauge();
  MoveEnemyBullets();
  ResolveCollisions();
}

// Milliseconds of each piece of the drawing in one frame.
struct DrawingPieces {
  double background, enemies, effects, bullets, hudAndCopy;
};

DrawingPieces timedPieces;
double lapMark = 0.0;

void LapPiece(PlayDrawPiece piece) {
  const double now = ThreadMilliseconds();
  const double spent = now - lapMark;
  lapMark = now;
  switch (piece) {
    case PlayDrawPiece::Background:
      timedPieces.background += spent;
      break;
    case PlayDrawPiece::Enemies:
      timedPieces.enemies += spent;
      break;
    case PlayDrawPiece::Effects:
      timedPieces.effects += spent;
      break;
    case PlayDrawPiece::Bullets:
      timedPieces.bullets += spent;
      break;
    case PlayDrawPiece::GaugesAndHud:
      timedPieces.hudAndCopy += spent;
      break;
  }
}

// The play frame's drawing, each piece timed on its own; the copy to the back buffer
// counts with the HUD.
DrawingPieces DrawFrame() {
  timedPieces = {};
  lapMark = ThreadMilliseconds();
  DrawPlayField(LapPiece);
  PresentOffscreen();
  timedPieces.hudAndCopy += ThreadMilliseconds() - lapMark;
  return timedPieces;
}

}  // namespace

// Median, 99th percentile and worst of the frames FROM to TO (all when not given) of a
// --frame-times file.
int SummariseFrameTimes(int argc, char** argv) {
  std::ifstream file(argv[2]);
  if (!file) {
    std::fprintf(stderr, "play_frame_bench: cannot read '%s'\n", argv[2]);
    return 1;
  }
  std::vector<double> times;
  for (double ms; file >> ms;) times.push_back(ms);
  const int from = argc > 3 ? std::clamp(std::atoi(argv[3]), 0, static_cast<int>(times.size())) : 0;
  const int to = argc > 4 ? std::clamp(std::atoi(argv[4]), from, static_cast<int>(times.size()) - 1)
                          : static_cast<int>(times.size()) - 1;
  if (times.empty() || to < from) {
    std::fprintf(stderr, "play_frame_bench: no frames in that range\n");
    return 1;
  }
  std::vector<double> window(times.begin() + from, times.begin() + to + 1);
  const auto worst = std::max_element(window.begin(), window.end());
  std::vector<double> sorted = window;
  std::sort(sorted.begin(), sorted.end());
  std::printf("frames %d to %d of %zu (logic, drawing and present, one thread)\n", from, to, times.size());
  std::printf("  median %.3f ms, 99th percentile %.3f ms, worst %.3f ms (frame %d)\n", Median(window),
              sorted[sorted.size() * 99 / 100], *worst, from + static_cast<int>(worst - window.begin()));
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "times") == 0) return SummariseFrameTimes(argc, argv);
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const int stage = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 6) : 1;
  std::srand(12345);
  StartKit();
  StartStage(stage);
  std::vector<double> logic;
  std::vector<double> drawing;
  std::vector<double> whole;
  std::vector<double> pieces[5];
  for (int frame = 0; frame < frames; ++frame) {
    FillEnemies();
    FillBullets();
    FillEffects();
    const double start = ThreadMilliseconds();
    RunLogic();
    const double logicDone = ThreadMilliseconds();
    const DrawingPieces piece = DrawFrame();
    pieces[0].push_back(piece.background);
    pieces[1].push_back(piece.enemies);
    pieces[2].push_back(piece.effects);
    pieces[3].push_back(piece.bullets);
    pieces[4].push_back(piece.hudAndCopy);
    const double end = ThreadMilliseconds();
    logic.push_back(logicDone - start);
    drawing.push_back(end - logicDone);
    whole.push_back(end - start);
    Play.frameCounter = (Play.frameCounter + 1) % 3600;
  }
  std::printf("play frame, stage %d, %d frames, pools full (200 enemies, 2000 bullets, 500 effects)\n", stage,
              frames);
  std::printf("  logic   (behaviours, bullet movement, collisions)  median %.3f ms\n", Median(logic));
  std::printf("  drawing (background to HUD, copy to back buffer)   median %.3f ms\n", Median(drawing));
  const char* kPieceNames[5] = {"background", "enemies and ship", "effects", "bullets", "HUD and copy"};
  for (int k = 0; k < 5; ++k) std::printf("    %-18s median %.3f ms\n", kPieceNames[k], Median(pieces[k]));
  std::printf("  whole frame                                        median %.3f ms\n", Median(whole));
  KitEnd();
  return 0;
}

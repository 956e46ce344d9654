// The ending: the epilogue told a line at a time, the staff roll, the ranking, and back to
// the title.
#include "frontend/ending_scene.h"

#include <algorithm>

#include "frontend/ending_text.h"
#include "frontend/overlay_frame.h"
#include "frontend/ranking_screen.h"
#include "platform/kit.h"
#include "save/player_options.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"

namespace {

constexpr int kEndingMusic = 9;
constexpr int kStaffRollMusic = 10;
constexpr int kFramesPerLine = 300;
constexpr int kRollEnd = 4050;
constexpr int kHeldRollStep = 4;  // extra pixels a frame while Z is held

struct RollEntry {
  int startY;
  const char* text;
};

// This game's credits: the people and the parts of the project that made it.
constexpr RollEntry kStaffRoll[] = {
    {750, "VORTANE"},
    {1080, "PROGRAM"},           {1140, "THE VORTANE TEAM"},
    {1440, "GRAPHIC"},           {1500, "THE VORTANE TEAM"},
    {1800, "SCENARIO"},          {1860, "THE VORTANE TEAM"},
    {2160, "CHARACTER DESIGN"},  {2220, "THE VORTANE TEAM"},
    {2520, "SOUND"},             {2580, "SOUNDGEN SYNTHESIZER"},
    {2610, "DRUM KIT MACHINE"},  {2640, "LOOP MIXDOWN DESK"},
    {2670, "THE VORTANE TEAM"},
    {3000, "TEST PLAY"},         {3060, "HEADLESS HARNESS"},
    {3090, "REPLAY CHECKER"},    {3120, "SANITIZER BUILD"},
    {3150, "ARCHIVE FUZZER"},
    {3480, "SPECIAL THANKS"},    {3540, "EVERYONE WHO FLEW TO THE END"},
    {3660, "AND YOU"},
    {4260, "PRESENTED BY"},      {4290, "VORTANE PROJECT"},
};

void BeginEndingFrame() {
  SetRunWhenInactive(0);
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  FillScreenBlack();
  SetTextWeight(4);
}

void EndEndingFrame() {
  if (Input.held.quit == 1) RequestQuit();
  PresentOffscreen();
  PumpMessages();
}

}  // namespace

// One line for 300 frames, or until a fresh press of Z; each press skips exactly one line.
void ShowNarrationLine(const char* text) {
  for (int frame = 0;;) {
    MarkFrameLoop("narration");
    if (!FrameLoopMayContinue()) return;
    BeginEndingFrame();
    SetTextSize(16);
    DrawText(100, 420, text, MakeColor(255, 255, 255), 0);
    bool done = ++frame >= kFramesPerLine;
    PollInput();
    if (TakeNewPress(Input.held.subWeapon, Input.latch.subWeapon)) done = true;
    EndEndingFrame();
    if (done) return;
  }
}

// Z held scrolls five times as fast; the roll waits at its end for a fresh press.
void RunStaffRoll() {
  ChangeBgm(kStaffRollMusic);
  int scroll = 0;
  for (;;) {
    MarkFrameLoop("staffroll");
    if (!FrameLoopMayContinue()) return;
    BeginEndingFrame();
    SetTextSize(24);
    for (const RollEntry& entry : kStaffRoll) {
      const int y = entry.startY - scroll;
      if (y > -40 && y < 480) DrawText(100, y, entry.text, MakeColor(255, 255, 255), 0);
    }
    // Reaching the end takes the Z latch once, so a press held from before cannot end the
    // roll; only a fresh press does. (Taking it on every frame at the end would leave the
    // roll waiting for ever.)
    if (scroll < kRollEnd) {
      scroll += 1;
      if (scroll >= kRollEnd) Input.latch.subWeapon = 1;
    }
    PollInput();
    bool done = false;
    if (Input.held.subWeapon != 1) {
      Input.latch.subWeapon = 0;
    } else if (Input.latch.subWeapon == 0) {
      if (scroll >= kRollEnd) {
        done = true;
      } else {
        scroll = std::min(scroll + kHeldRollStep, kRollEnd);
      }
      if (scroll >= kRollEnd) Input.latch.subWeapon = 1;
    }
    EndEndingFrame();
    if (done) return;
  }
}

void EndingScene() {
  ChangeBgm(kEndingMusic);
  if (!FrameLoopMayContinue()) return;
  SetRunWhenInactive(0);
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  for (int line = 0; line < kEpilogueLineCount; ++line) ShowNarrationLine(EpilogueLine(Options.language, line));
  RunStaffRoll();
  StopMusicForGood();
  ShowRanking();
  Input.latch.subWeapon = 1;
  Scene = kSceneTitle;
  if (Input.held.quit == 1) RequestQuit();
  MarkFrameLoop("ending");
  PresentOffscreen();
  PumpMessages();
}

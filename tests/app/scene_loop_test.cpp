// The scene loop, the shared frame-loop shape and start-up.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/game_main.h"
#include "frontend/ending_scene.h"
#include "frontend/select_scene.h"
#include "frontend/title_scene.h"
#include "gameplay/play_scene.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/input.h"
#include "services/scene.h"
#include "test_support.h"

namespace {

int closeAfterFrame = -1;

// Closing the window, as a player would, right after a chosen frame.
void CloseWindowAfterFrame(int frameIndex) {
  if (frameIndex == closeAfterFrame) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
}

struct SceneCase {
  const char* name;
  void (*run)();
  int framesShown;
};

class SceneLoopTest : public HeadlessKitTest {};

TEST_F(SceneLoopTest, ClosingTheWindowEndsEveryLoopAtItsNextTopTest) {
  const SceneCase scenes[] = {
      {"title", TitleScene, 4}, {"select", SelectScene, 4}, {"play", PlayScene, 4},
      // The ending's parts all return at their next top test; the scene itself then shows
      // its one closing frame before it hands back to the scene loop.
      {"ending", EndingScene, 5}};
  for (const SceneCase& scene : scenes) {
    SCOPED_TRACE(scene.name);
    TearDown();
    SetUp();
    closeAfterFrame = 3;
    KitSetPresentHook(CloseWindowAfterFrame);
    scene.run();
    EXPECT_EQ(KitPresentedFrameCount(), scene.framesShown);
    EXPECT_NE(PumpMessages(), 0);
  }
}

// The window closes after a fixed number of rounds of the loop, counted inside it.
TEST_F(SceneLoopTest, SceneWithoutAFunctionIdlesUntilTheWindowCloses) {
  constexpr int kRoundsBeforeClosing = 5;
  Scene = 3;
  // A scene run by mistake would show a frame: that closes the window too, so such a
  // loop ends (and fails below) instead of running for ever.
  closeAfterFrame = 0;
  KitSetPresentHook(CloseWindowAfterFrame);
  int idleRounds = 0;
  while (PumpMessages() == 0 && QuitRequested == 0) {
    RunSceneOnce();
    if (++idleRounds == kRoundsBeforeClosing) {
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }
    ASSERT_LE(idleRounds, kRoundsBeforeClosing) << "closing the window did not end the loop";
  }
  EXPECT_EQ(idleRounds, kRoundsBeforeClosing);
  EXPECT_EQ(Scene, 3);
  EXPECT_EQ(KitPresentedFrameCount(), 0);
}

TEST_F(SceneLoopTest, PresentOffscreenStretchesTheOffscreenImageOntoTheBackBuffer) {
  SetDrawTarget(OffscreenImage);
  DrawRectangle(10, 20, 30, 40, MakeColor(255, 0, 0), 1);
  KitStartRecording();
  PresentOffscreen();
  KitStopRecording();
  const auto& calls = KitRecordedCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].operation, "SetDrawTarget");
  EXPECT_EQ(calls[0].args, std::vector<double>{-2});
  EXPECT_EQ(calls[1].operation, "DrawImageStretched");
  EXPECT_EQ(calls[1].args, (std::vector<double>{0, 0, 640, 480, double(OffscreenImage), 0}));
  EXPECT_EQ(calls[2].operation, "PresentFrame");
  EXPECT_EQ(KitBackBufferPixels()[25 * 640 + 15] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(KitBackBufferPixels()[45 * 640 + 15] & 0xFFFFFF, 0u);
}

TEST(RandUpToTest, StaysWithinZeroToNInclusive) {
  std::srand(12345);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(RandUpTo(0), 0);
  bool sawZero = false;
  bool sawTop = false;
  for (int i = 0; i < 200000; ++i) {
    const int value = RandUpTo(352);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 352);
    sawZero |= value == 0;
    sawTop |= value == 352;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawTop);
}

// Start-up runs in a fixed order; the first frame ends the run here.
void QuitAtOnce(int) { KitRequestQuit(); }

bool IsAssetLoad(const KitCall& call) {
  return call.operation == "CutSubImage" || call.operation == "LoadImage" || call.operation == "SetSoundVolume" ||
         call.operation == "LoadSound";
}

TEST(StartUpTest, ConfiguresTheKitInOrderAndEndsWithExitCodeZero) {
  KitSetHeadless(true);
  KitSetPresentHook(QuitAtOnce);
  Scene = 0;
  QuitRequested = 0;
  KitStartRecording();
  EXPECT_EQ(GameMain(), 0);
  KitStopRecording();
  KitSetPresentHook(nullptr);
  // Every call with its arguments; the archive key is deliberately never recorded.
  const std::vector<KitCall> expected = {
      {"SetWindowTitle", {}, "VORTANE Ver1.1"},
      {"ChangeWindowMode", {1}, ""},
      {"SetKitLogging", {0}, ""},
      {"EnableArchives", {1}, ""},
      {"SetArchiveExtension", {}, "dat"},
      {"SetArchiveKey", {}, ""},
      {"SetWindowIcon", {101}, ""},
      {"SetRunWhenInactive", {0}, ""},
      {"KitInit", {}, ""},
      {"SetScaleFilter", {0}, ""},
      {"MakeOffscreen", {640, 480}, ""},
      {"SetTransparentColor", {0, 255, 0}, ""},
      {"SetTextStyle", {2}, ""},
  };
  std::vector<KitCall> startUp;
  for (const KitCall& call : KitRecordedCalls()) {
    if (!IsAssetLoad(call)) startUp.push_back(call);
    if (startUp.size() == expected.size()) break;
  }
  ASSERT_EQ(startUp.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].operation);
    EXPECT_EQ(startUp[i].operation, expected[i].operation);
    EXPECT_EQ(startUp[i].args, expected[i].args);
    EXPECT_EQ(startUp[i].text, expected[i].text);
  }
  EXPECT_EQ(KitRecordedCalls().back().operation, "KitEnd");
  EXPECT_EQ(Scene, kSceneTitle);
}

// A kit that cannot start (here: no video driver of that name) ends the game at once.
TEST(StartUpTest, WhenTheKitCannotStartNothingElseIsDone) {
  const char* previousDriver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = previousDriver ? previousDriver : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  KitSetHeadless(false);
  Scene = 0;
  // So that a GameMain going on regardless would leave its scene loop at once, not hang.
  QuitRequested = 1;
  KitStartRecording();
  EXPECT_EQ(GameMain(), -1);
  KitStopRecording();
  QuitRequested = 0;
  KitSetHeadless(true);
  if (previousDriver != nullptr) {
    setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  ASSERT_FALSE(KitRecordedCalls().empty());
  EXPECT_EQ(KitRecordedCalls().back().operation, "KitInit");
  EXPECT_EQ(Scene, 0);
}

TEST(StartUpTest, TheSameSeedGivesTheSameRandomSequence) {
  const auto firstValuesWithSeed = [](uint32_t seed) {
    KitSetHeadless(true);
    KitSetPresentHook(QuitAtOnce);
    RandomSeedOverride = seed;
    Scene = 0;
    QuitRequested = 0;
    EXPECT_EQ(GameMain(), 0);
    KitSetPresentHook(nullptr);
    RandomSeedOverride.reset();
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(RandUpTo(1000000));
    return values;
  };
  EXPECT_EQ(firstValuesWithSeed(7), firstValuesWithSeed(7));
  EXPECT_NE(firstValuesWithSeed(7), firstValuesWithSeed(8));
}

}  // namespace

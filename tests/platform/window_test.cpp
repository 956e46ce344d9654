// A real window, on whatever display there is (a virtual one in the test script).
#include <cstdlib>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "test_support.h"

namespace {

bool DisplayAvailable() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

void SkipWithoutDisplay() {
  if (DisplayAvailable()) return;
  if (std::getenv("VORTANE_REQUIRE_DISPLAY") != nullptr) FAIL() << "the window tests need a display";
  GTEST_SKIP() << "no display";
}

TEST(WindowTest, TheWindowShowsThePresentedPicture) {
  SkipWithoutDisplay();
  if (!DisplayAvailable()) return;
  KitSetHeadless(false);
  KitSetWindowScale(1);
  SetWindowTitle("window test");
  ASSERT_EQ(KitInit(), 0) << KitLastError();
  SetDrawTarget(kBackBuffer);
  ClearTarget();
  DrawRectangle(100, 50, 300, 250, MakeColor(255, 200, 0), 1);
  PresentFrame();
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(KitReadWindowPicture(shown, &width, &height));
  KitEnd();
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  EXPECT_EQ(shown[150 * 640 + 200] & 0xFFFFFF, 0xFFC800u);
  EXPECT_EQ(shown[20 * 640 + 20] & 0xFFFFFF, 0u);
  EXPECT_EQ(shown[250 * 640 + 300] & 0xFFFFFF, 0u);  // right and bottom edges are outside
}

TEST(WindowTest, TheGameRunsInAWindowAndEndsAfterItsFrames) {
  SkipWithoutDisplay();
  if (!DisplayAvailable()) return;
  const ScratchDir dir("window");
  const GameRun run = RunGame({"--frames", "5", "--scale", "1", "--trace", dir.File("t.jsonl"), "--screenshot",
                               "0:" + dir.File("first.png"), "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(ReadLines(dir.File("t.jsonl")).size(), 5u);
  EXPECT_FALSE(ReadFile(dir.File("first.png")).empty());
}

TEST(WindowTest, WithoutADisplayTheKitCannotStart) {
  const ScratchDir dir("nodisplay");
  const GameRun run =
      RunGame({"--frames", "5", "--allow-no-archives", "--data", dir.path().string()}, "DISPLAY= WAYLAND_DISPLAY=");
  EXPECT_EQ(run.exitCode, 255);  // -1 from GameMain
  EXPECT_NE(run.standardError.find("window"), std::string::npos) << run.standardError;
}

}  // namespace

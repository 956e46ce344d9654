// A real window, on whatever display there is (a virtual one in the test script).
#include <algorithm>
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

// How the picture of one-pixel stripes, black and white in turn, comes out across the middle
// row of the window at `width` x `height`: the picture's column under each output pixel
// when the pixel is pure black or white, -1 for a blend.
struct ShownRow {
  int width = 0;
  int blends = 0;
  std::vector<int> pure;  // 0 black, 1 white, -1 a blend, per output column
};

ShownRow ShowStripesAt(int width, int height) {
  KitResizeWindow(width, height);
  SetDrawTarget(kBackBuffer);
  ClearTarget();
  for (int x = 0; x < 640; x += 2) DrawRectangle(x, 0, x + 1, 480, MakeColor(255, 255, 255), 1);
  PresentFrame();
  std::vector<uint32_t> shown;
  int shownWidth = 0, shownHeight = 0;
  ShownRow row;
  if (!KitReadWindowPicture(shown, &shownWidth, &shownHeight)) return row;
  row.width = shownWidth;
  for (int x = 0; x < shownWidth; ++x) {
    const uint32_t green = (shown[static_cast<size_t>(shownHeight / 2) * shownWidth + x] >> 8) & 0xFF;
    const int kind = green == 0 ? 0 : green == 255 ? 1 : -1;
    row.pure.push_back(kind);
    if (kind < 0) ++row.blends;
  }
  return row;
}

// Pixel art stays crisp at any size: a whole multiple is drawn pixel for pixel, any other
// size is scaled up by whole pixels first and only then smoothly, so blends stay at the
// picture's pixel edges (at most one a picture column) instead of everywhere (a plain
// smooth stretch) or nowhere with columns of uneven width (nearest neighbour).
TEST(WindowTest, ThePictureIsScaledSharplyAtEverySize) {
  SkipWithoutDisplay();
  if (!DisplayAvailable()) return;
  KitSetHeadless(false);
  KitSetWindowScale(1);
  ASSERT_EQ(KitInit(), 0) << KitLastError();
  SetScaleFilter(0);

  const ShownRow twice = ShowStripesAt(1280, 960);
  const ShownRow between = ShowStripesAt(1000, 750);
  KitEnd();

  ASSERT_EQ(twice.width, 1280);
  EXPECT_EQ(twice.blends, 0);
  for (int x = 0; x < 1280; ++x) {
    if (twice.pure[x] != ((x / 2) % 2 == 0 ? 1 : 0)) {
      ADD_FAILURE() << "column " << x << " shows " << twice.pure[x];
      break;
    }
  }
  ASSERT_EQ(between.width, 1000);
  EXPECT_GT(between.blends, 0);     // not nearest neighbour
  EXPECT_LE(between.blends, 640);   // blends only where picture columns meet
  int widestRun = 0;
  for (int x = 0, run = 0; x < 1000; ++x) {
    run = (x > 0 && between.pure[x] >= 0 && between.pure[x] == between.pure[x - 1]) ? run + 1 : 1;
    widestRun = std::max(widestRun, run);
  }
  EXPECT_LE(widestRun, 2);  // no picture column shows twice as wide as another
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
  // The sound libraries' own complaints (a machine without sound gets eight lines of them)
  // stay off the game's stderr; at most the game's one line about it shows.
  EXPECT_EQ(run.standardError.find("ALSA lib"), std::string::npos) << run.standardError;
  EXPECT_LE(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
}

TEST(WindowTest, WithoutADisplayTheKitCannotStart) {
  const ScratchDir dir("nodisplay");
  const GameRun run =
      RunGame({"--frames", "5", "--allow-no-archives", "--data", dir.path().string()}, "DISPLAY= WAYLAND_DISPLAY=");
  EXPECT_EQ(run.exitCode, 255);  // -1 from GameMain
  EXPECT_NE(run.standardError.find("window"), std::string::npos) << run.standardError;
}

}  // namespace

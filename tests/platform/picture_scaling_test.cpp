// Where the picture goes in a window of any size, and how it is scaled on the way.
#include <gtest/gtest.h>

#include "platform/picture_scaling.h"

namespace {

TEST(PictureScalingTest, ThePictureKeepsItsShapeCentredAndScalesUpByWholePixelsFirst) {
  const struct {
    int outputWidth, outputHeight;
    bool wholeMultiplesOnly;
    SDL_Rect placed;
    int wholeMultiple, upscaleMultiple;
  } cases[] = {
      {640, 480, false, {0, 0, 640, 480}, 1, 1},
      {1280, 960, false, {0, 0, 1280, 960}, 2, 2},
      {800, 600, false, {0, 0, 800, 600}, 0, 2},         // 1.25 times: up to 2, then down
      {1920, 1080, false, {240, 0, 1440, 1080}, 0, 3},   // bars at the sides
      {1000, 1000, false, {0, 125, 1000, 750}, 0, 2},    // bars above and below
      {1920, 1080, true, {320, 60, 1280, 960}, 2, 2},    // full screen with room for twice
      {2000, 1500, true, {40, 30, 1920, 1440}, 3, 3},
      {600, 450, true, {0, 0, 600, 450}, 0, 1},          // not even once: the picture shrinks
      {641, 481, false, {0, 0, 641, 481}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outputWidth) + "x" + std::to_string(c.outputHeight));
    const SDL_Rect placed = PlacePicture(c.outputWidth, c.outputHeight, c.wholeMultiplesOnly);
    EXPECT_EQ(placed.x, c.placed.x);
    EXPECT_EQ(placed.y, c.placed.y);
    EXPECT_EQ(placed.w, c.placed.w);
    EXPECT_EQ(placed.h, c.placed.h);
    EXPECT_EQ(WholeMultipleOf(placed), c.wholeMultiple);
    EXPECT_EQ(UpscaleMultipleFor(placed), c.upscaleMultiple);
  }
}

}  // namespace

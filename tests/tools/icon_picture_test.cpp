// The desktop icon drawn from a sprite: only its drawn part, in even blocks of whole
// sprite pixels (or the nearest pixels when shrunk), centred, on a ground with no colour.
#include "tools/common/icon_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kKeyedGreen = 0x0000FF00;  // a colour-keyed pixel: transparent, still green
constexpr uint32_t kA = 0xFF112233, kB = 0xFF445566, kC = 0xFF778899, kD = 0xFFAABBCC, kE = 0xFFDDEEFF;

// 6x4 with its drawn part, 3x2, at (2, 1); one pixel inside that part is transparent.
const std::vector<uint32_t> kSprite = {
    kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen,
    kKeyedGreen, kKeyedGreen, kA,          kB,          kC,          kKeyedGreen,
    kKeyedGreen, kKeyedGreen, kD,          kKeyedGreen, kE,          kKeyedGreen,
    kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen, kKeyedGreen,
};
const ConstPixelView kView{kSprite.data(), 6, 4, 6};

// The drawn part as rows, for expectations: 0 is the transparent pixel.
const uint32_t kDrawn[2][3] = {{kA, kB, kC}, {kD, 0, kE}};

TEST(IconPictureTest, GrowsTheDrawnPartInWholeBlocksCentred) {
  const struct {
    int size;
    int block;  // sprite pixels become block x block
    int left, top;
  } cases[] = {
      {12, 4, 0, 2},  // 3x2 grows to 12x8
      {7, 2, 0, 1},   // to 6x4, with one column and row to spare
      {3, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::vector<uint32_t> icon = IconPicture(kView, c.size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(c.size * c.size));
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const int sx = (x - c.left) / c.block, sy = (y - c.top) / c.block;
        const bool inside = x >= c.left && y >= c.top && sx < 3 && sy < 2;
        EXPECT_EQ(icon[y * c.size + x], inside ? kDrawn[sy][sx] : 0u) << x << "," << y;
      }
    }
  }
}

TEST(IconPictureTest, ShrinksByPickingTheNearestPixels) {
  const std::vector<uint32_t> icon = IconPicture(kView, 2);
  // 3x2 to 2x1: columns 0 and 1 of the first row; the row to spare goes below.
  EXPECT_EQ(icon, (std::vector<uint32_t>{kA, kB, 0, 0}));
}

TEST(IconPictureTest, ASpriteWithNothingDrawnGivesAnEmptyIcon) {
  const std::vector<uint32_t> empty(4, kKeyedGreen);
  const std::vector<uint32_t> icon = IconPicture(ConstPixelView{empty.data(), 2, 2, 2}, 16);
  EXPECT_EQ(icon, std::vector<uint32_t>(256, 0u));
}

}  // namespace

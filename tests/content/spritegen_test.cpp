// The sprite generator: keyed sprites sit inside their cells on pure green, additive
// effects are on black. What every picture generator owes is in picture_generators_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/image_table.h"
#include "content/sheet_bitmap.h"
#include "test_support.h"

namespace {

struct ImageRange {
  int first;
  int last;
};

// Explosions, hit flashes, the large flash and ring, the beam band: drawn additively.
constexpr ImageRange kAdditiveImages[] = {{1011, 1017}, {1031, 1035}, {1311, 1313}};

using sheet_test::Bitmap;
using sheet_test::kKey;
using sheet_test::Cell;
using sheet_test::CellsOf;
using sheet_test::kSpriteSheets;
using sheet_test::Rgb;

bool IsAdditive(int number) {
  return std::any_of(std::begin(kAdditiveImages), std::end(kAdditiveImages),
                     [number](ImageRange range) { return number >= range.first && number <= range.last; });
}

const char kGenerator[] = "vortane_spritegen";

sheet_test::Bitmap LoadSheet(int sheet) { return sheet_test::LoadSheet(kGenerator, sheet); }

TEST(SpritegenTest, KeyedSpritesHaveOpaquePixelsAndStayInsideTheirCells) {
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet);
    for (const Cell& cell : CellsOf(sheet)) {
      if (IsAdditive(cell.number)) continue;
      int opaque = 0;
      int borderPainted = 0;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          if (picture.At(x, y) == kKey) continue;
          ++opaque;
          const bool border =
              x == cell.x || y == cell.y || x == cell.x + cell.width - 1 || y == cell.y + cell.height - 1;
          if (border) ++borderPainted;
        }
      }
      EXPECT_GT(opaque, 0) << "image " << cell.number << " is empty";
      EXPECT_EQ(borderPainted, 0) << "image " << cell.number << " touches its cell's edge";
    }
  }
}

TEST(SpritegenTest, AdditiveEffectsAreOnBlackWithoutKeyGreen) {
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet);
    for (const Cell& cell : CellsOf(sheet)) {
      if (!IsAdditive(cell.number)) continue;
      int green = 0;
      int lit = 0;
      int litSides = 0;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          const Rgb p = picture.At(x, y);
          if (p == kKey) ++green;
          if (std::max({p.r, p.g, p.b}) > 24) ++lit;
          const bool side = x == cell.x || x == cell.x + cell.width - 1;
          if (side && std::max({p.r, p.g, p.b}) > 4) ++litSides;
        }
      }
      EXPECT_EQ(green, 0) << "image " << cell.number;
      EXPECT_GT(lit, 0) << "image " << cell.number << " is dark";
      // The wide beam band is stretched over the full screen height, so only its sides fade.
      EXPECT_EQ(litSides, 0) << "image " << cell.number << " does not fade out at its sides";
    }
  }
}

}  // namespace

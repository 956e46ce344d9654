// The sprite generator: every sheet it writes is a 24-bit BMP exactly as large as its cells,
// keyed sprites sit inside their cells on pure green without green-tinted edges, additive
// effects are on black, and two runs write the same bytes.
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

const std::string kGenerator = std::string(VORTANE_TOOLS_DIR) + "/vortane_spritegen";

constexpr int kSpriteSheets[] = {image_table::kCharacter, image_table::kShot,    image_table::kEffect1,
                                 image_table::kEffect2,   image_table::kEffect3, image_table::kEnemy1,
                                 image_table::kEnemy2};

struct ImageRange {
  int first;
  int last;
};

// Explosions, hit flashes, the large flash and ring, the beam band: drawn additively.
constexpr ImageRange kAdditiveImages[] = {{1011, 1017}, {1031, 1035}, {1311, 1313}};

using sheet_test::Bitmap;
using sheet_test::kKey;
using sheet_test::Rgb;

struct Cell {
  int number;
  int x, y, width, height;
};

std::vector<Cell> CellsOf(int sheet) {
  std::vector<Cell> cells;
  for (const auto& cut : image_table::kCuts) {
    if (cut.sheet != sheet) continue;
    for (int number = cut.first; number <= cut.last; ++number) {
      cells.push_back({number, cut.x + (number - cut.first) * cut.width, cut.y, cut.width, cut.height});
    }
  }
  return cells;
}

bool IsAdditive(int number) {
  return std::any_of(std::begin(kAdditiveImages), std::end(kAdditiveImages),
                     [number](ImageRange range) { return number >= range.first && number <= range.last; });
}

// Close to the key but not the key: what a soft edge blended into green leaves behind.
bool IsGreenish(Rgb p) { return !(p == kKey) && p.g >= 150 && p.g > p.r + 70 && p.g > p.b + 70; }

struct GeneratorRun {
  std::unique_ptr<ScratchDir> folder;
  int exitCode = -1;
};

GeneratorRun RunGenerator(const std::string& name) {
  GeneratorRun run;
  run.folder = std::make_unique<ScratchDir>(name);
  const std::string command = "'" + kGenerator + "' '" + run.folder->path().string() + "' >/dev/null 2>&1";
  run.exitCode = std::system(command.c_str());
  return run;
}

// The generator runs once for all checks and once more for the determinism test.
const GeneratorRun& SharedRun() {
  static const GeneratorRun run = RunGenerator("sheets");
  return run;
}

Bitmap LoadSheet(int sheet) { return sheet_test::DecodeBmp24(ReadFile(SharedRun().folder->File(sheet_test::SheetFileName(sheet)))); }

TEST(SpritegenTest, WritesEverySheetAsA24BitBmpJustLargeEnoughForItsCells) {
  ASSERT_EQ(SharedRun().exitCode, 0);
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet) << " is missing or not a 24-bit BMP";
    int width = 0;
    int height = 0;
    for (const Cell& cell : CellsOf(sheet)) {
      width = std::max(width, cell.x + cell.width);
      height = std::max(height, cell.y + cell.height);
    }
    EXPECT_EQ(picture.width, width) << sheet_test::SheetFileName(sheet);
    EXPECT_EQ(picture.height, height) << sheet_test::SheetFileName(sheet);
  }
}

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

TEST(SpritegenTest, NothingNextToTheKeyIsTintedGreen) {
  for (const int sheet : kSpriteSheets) {
    const Bitmap picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << sheet_test::SheetFileName(sheet);
    const int fringe = sheet_test::CountGreenFringe(picture, IsGreenish);
    EXPECT_EQ(fringe, 0) << sheet_test::SheetFileName(sheet);
  }
}

TEST(SpritegenTest, TwoRunsWriteTheSameBytes) {
  ASSERT_EQ(SharedRun().exitCode, 0);
  const GeneratorRun second = RunGenerator("again");
  ASSERT_EQ(second.exitCode, 0);
  for (const int sheet : kSpriteSheets) {
    const std::string first = ReadFile(SharedRun().folder->File(sheet_test::SheetFileName(sheet)));
    EXPECT_FALSE(first.empty()) << sheet_test::SheetFileName(sheet);
    EXPECT_TRUE(first == ReadFile(second.folder->File(sheet_test::SheetFileName(sheet)))) << sheet_test::SheetFileName(sheet) << " differs";
  }
}

TEST(SpritegenTest, RefusesToRunWithoutAnOutputFolder) {
  EXPECT_NE(std::system(("'" + kGenerator + "' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace

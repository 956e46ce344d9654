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

struct Pixel {
  uint8_t r, g, b;
  bool operator==(const Pixel&) const = default;
};
constexpr Pixel kKey{0, 255, 0};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Cell {
  int number;
  int x, y, width, height;
};

uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Parses an uncompressed bottom-up 24-bit BMP; width 0 when it is not one.
Picture ParseBmp24(const std::string& bytes) {
  Picture picture;
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return picture;
  const uint32_t offset = Read32(bytes, 10);
  const int width = static_cast<int>(Read32(bytes, 18));
  const int height = static_cast<int>(Read32(bytes, 22));
  const int bitsPerPixel = static_cast<uint8_t>(bytes[28]) | (static_cast<uint8_t>(bytes[29]) << 8);
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (bitsPerPixel != 24 || Read32(bytes, 30) != 0 || width <= 0 || height <= 0 ||
      bytes.size() < offset + rowBytes * height) {
    return picture;
  }
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y) {
    const size_t row = offset + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const size_t at = row + 3 * static_cast<size_t>(x);
      picture.pixels.push_back(
          {static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]), static_cast<uint8_t>(bytes[at])});
    }
  }
  return picture;
}

std::string FileNameOf(int sheet) {
  for (const auto& entry : image_table::kSheets) {
    if (entry.number == sheet) {
      const std::string path = entry.path;
      return path.substr(path.find_last_of('/') + 1);
    }
  }
  return {};
}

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
bool IsGreenish(Pixel p) { return !(p == kKey) && p.g >= 150 && p.g > p.r + 70 && p.g > p.b + 70; }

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

Picture LoadSheet(int sheet) { return ParseBmp24(ReadFile(SharedRun().folder->File(FileNameOf(sheet)))); }

TEST(SpritegenTest, WritesEverySheetAsA24BitBmpJustLargeEnoughForItsCells) {
  ASSERT_EQ(SharedRun().exitCode, 0);
  for (const int sheet : kSpriteSheets) {
    const Picture picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << FileNameOf(sheet) << " is missing or not a 24-bit BMP";
    int width = 0;
    int height = 0;
    for (const Cell& cell : CellsOf(sheet)) {
      width = std::max(width, cell.x + cell.width);
      height = std::max(height, cell.y + cell.height);
    }
    EXPECT_EQ(picture.width, width) << FileNameOf(sheet);
    EXPECT_EQ(picture.height, height) << FileNameOf(sheet);
  }
}

TEST(SpritegenTest, KeyedSpritesHaveOpaquePixelsAndStayInsideTheirCells) {
  for (const int sheet : kSpriteSheets) {
    const Picture picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << FileNameOf(sheet);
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
    const Picture picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << FileNameOf(sheet);
    for (const Cell& cell : CellsOf(sheet)) {
      if (!IsAdditive(cell.number)) continue;
      int green = 0;
      int lit = 0;
      int litSides = 0;
      for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          const Pixel p = picture.At(x, y);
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
    const Picture picture = LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << FileNameOf(sheet);
    int fringe = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        if (!IsGreenish(picture.At(x, y))) continue;
        const bool nextToKey = (x > 0 && picture.At(x - 1, y) == kKey) || (y > 0 && picture.At(x, y - 1) == kKey) ||
                               (x + 1 < picture.width && picture.At(x + 1, y) == kKey) ||
                               (y + 1 < picture.height && picture.At(x, y + 1) == kKey);
        if (nextToKey) ++fringe;
      }
    }
    EXPECT_EQ(fringe, 0) << FileNameOf(sheet);
  }
}

TEST(SpritegenTest, TwoRunsWriteTheSameBytes) {
  ASSERT_EQ(SharedRun().exitCode, 0);
  const GeneratorRun second = RunGenerator("again");
  ASSERT_EQ(second.exitCode, 0);
  for (const int sheet : kSpriteSheets) {
    const std::string first = ReadFile(SharedRun().folder->File(FileNameOf(sheet)));
    EXPECT_FALSE(first.empty()) << FileNameOf(sheet);
    EXPECT_TRUE(first == ReadFile(second.folder->File(FileNameOf(sheet)))) << FileNameOf(sheet) << " differs";
  }
}

TEST(SpritegenTest, RefusesToRunWithoutAnOutputFolder) {
  EXPECT_NE(std::system(("'" + kGenerator + "' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace

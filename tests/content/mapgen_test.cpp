// The background generator: six tile sheets and six stage maps, checked as the game
// reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/generated_content.h"
#include "facts/stage_facts.h"
#include "sheet_bitmap.h"
#include "test_support.h"

namespace {

// Frames of play before each stage's boss and the loop's screens, as the game plays them.
struct StageTiming {
  int bossFrame;
  int loopTo;
  int loopAt;
};
StageTiming TimingOf(int stage) {
  return {FramesBeforeBoss(stage), kScrollLoopTo[stage - 1], kScrollLoopAt[stage - 1]};
}

using Files = std::map<std::string, std::string>;

std::string Numbered(const char* prefix, int stage, const char* suffix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%02d%s", prefix, stage, suffix);
  return name;
}

// Runs the generator into a fresh folder and keeps every file it wrote.
Files RunGenerator(const std::string& folderName) {
  const ScratchDir scratch(folderName);
  const std::filesystem::path folder = scratch.path();
  const std::string command =
      "'" + std::string(VORTANE_TOOLS_DIR) + "/vortane_mapgen' '" + folder.string() + "' >/dev/null 2>&1";
  Files files;
  if (std::system(command.c_str()) == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
  }
  return files;
}

// The maps and tile sheets as the build generated them.
const Files& BuiltFiles() {
  static const Files files = [] {
    Files built;
    for (int stage = 1; stage <= 6; ++stage) {
      for (const std::string& name : {Numbered("save_data", stage, ".dat"), Numbered("VTN_BackGround", stage, ".bmp")}) {
        if (std::filesystem::is_regular_file(GeneratedFile(name))) built[name] = ReadFile(GeneratedFile(name));
      }
    }
    return built;
  }();
  return files;
}

int32_t Read32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
  return static_cast<int32_t>(value);
}

struct StageMap {
  int32_t speedCode[kSpeedCodeCount];
  int32_t tiles[kMapColumns][kMapRows];
};

// Reads a map the way the game does: each value at its own odd offset.
StageMap ParseMap(const std::string& bytes) {
  StageMap map{};
  for (int i = 0; i < kSpeedCodeCount; ++i) map.speedCode[i] = Read32(bytes, kSpeedCodeOffset + 4 * i);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      map.tiles[column][row] = Read32(bytes, kTilesOffset + kMapRowBytes * row + 4 * column);
    }
  }
  return map;
}

const std::string& MapFile(int stage) {
  static const std::string missing;
  const auto found = BuiltFiles().find(Numbered("save_data", stage, ".dat"));
  return found == BuiltFiles().end() ? missing : found->second;
}

// The game's scroll step, frame by frame, until the view reaches `screen`.
int FramesToReach(const StageMap& map, const StageTiming& timing, int screen) {
  float scroll = 0.0f;
  for (int frame = 1; frame <= 100000; ++frame) {
    scroll += ScrollSpeedForCode(map.speedCode[static_cast<int>(scroll) / kScrollStretch]);
    if (static_cast<int>(scroll) / 448 >= screen) return frame;
    if (static_cast<int>(scroll) / 448 == timing.loopAt) scroll -= (timing.loopAt - timing.loopTo) * 448.0f;
  }
  return -1;
}

TEST(MapgenTest, WritesEverySheetAndMap) {
  for (int stage = 1; stage <= 6; ++stage) {
    EXPECT_EQ(BuiltFiles().count(Numbered("VTN_BackGround", stage, ".bmp")), 1u) << stage;
    EXPECT_GE(MapFile(stage).size(), static_cast<size_t>(kMapFileSize)) << stage;
  }
}

TEST(MapgenTest, MapValuesSitAtTheirOddOffsetsAndNowhereElse) {
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string& bytes = MapFile(stage);
    ASSERT_GE(bytes.size(), static_cast<size_t>(kMapFileSize)) << stage;
    const StageMap map = ParseMap(bytes);
    for (int i = 0; i < kSpeedCodeCount; ++i) EXPECT_GE(map.speedCode[i], 1) << "stage " << stage << " stretch " << i;
    for (int i = 0; i < kSpeedCodeCount; ++i) EXPECT_LE(map.speedCode[i], 9) << "stage " << stage << " stretch " << i;
    // Every byte outside the value slots is zero: nothing is shifted onto an even offset.
    for (size_t offset = 0; offset < bytes.size(); ++offset) {
      const bool speedSlot = offset >= kSpeedCodeOffset && offset < kSpeedCodeOffset + 4 * kSpeedCodeCount;
      const bool tileSlot = offset >= kTilesOffset && offset < static_cast<size_t>(kMapFileSize);
      if (!speedSlot && !tileSlot) {
        ASSERT_EQ(bytes[offset], 0) << "stage " << stage << " offset " << offset;
      }
    }
  }
}

TEST(MapgenTest, EveryTileIsOneOfTheSheetsCells) {
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string& bytes = MapFile(stage);
    ASSERT_GE(bytes.size(), static_cast<size_t>(kMapFileSize)) << stage;
    const StageMap map = ParseMap(bytes);
    for (int row = 0; row < kMapRows; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        const int tile = map.tiles[column][row];
        ASSERT_TRUE(tile >= 1 && tile <= 360) << "stage " << stage << " row " << row << " tile " << tile;
      }
    }
  }
}

// After the jump back the view shows rows (At - To) screens lower; they must be the same.
TEST(MapgenTest, TheLoopJumpIsInvisible) {
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string& bytes = MapFile(stage);
    ASSERT_GE(bytes.size(), static_cast<size_t>(kMapFileSize)) << stage;
    const StageMap map = ParseMap(bytes);
    const int shift = 14 * (TimingOf(stage).loopAt - TimingOf(stage).loopTo);
    for (int row = 14 * TimingOf(stage).loopAt; row < kMapRows; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        ASSERT_EQ(map.tiles[column][row], map.tiles[column][row - shift]) << "stage " << stage << " row " << row;
      }
    }
  }
}

TEST(MapgenTest, TheScrollMeetsTheBossAtTheLoop) {
  for (int stage = 1; stage <= 6; ++stage) {
    const std::string& bytes = MapFile(stage);
    ASSERT_GE(bytes.size(), static_cast<size_t>(kMapFileSize)) << stage;
    const StageMap map = ParseMap(bytes);
    const StageTiming timing = TimingOf(stage);
    // The last stage is too short to cross its loop even at top speed; it has to be in
    // the loop by the time its boss comes.
    const int screen = stage == 6 ? timing.loopTo : timing.loopAt;
    const int frames = FramesToReach(map, timing, screen);
    EXPECT_NEAR(frames, timing.bossFrame, timing.bossFrame * 0.15) << "stage " << stage;
  }
}

TEST(MapgenTest, SheetsAreOpaqueTrueColourBitmapsOfTheTileLayout) {
  for (int stage = 1; stage <= 6; ++stage) {
    const auto found = BuiltFiles().find(Numbered("VTN_BackGround", stage, ".bmp"));
    ASSERT_NE(found, BuiltFiles().end()) << stage;
    const std::string& bmp = found->second;
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const int width = Read32(bmp, 18);
    const int height = Read32(bmp, 22);
    EXPECT_EQ(width, 768) << stage;
    EXPECT_EQ(std::abs(height), 480) << stage;
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24) << stage;  // bits per pixel
    EXPECT_EQ(Read32(bmp, 30), 0) << stage;                 // uncompressed
    const size_t pixels = static_cast<size_t>(Read32(bmp, 10));
    const size_t rowBytes = 768 * 3;
    ASSERT_GE(bmp.size(), pixels + rowBytes * 480) << stage;
    for (size_t row = 0; row < 480; ++row) {
      for (size_t x = 0; x < 768; ++x) {
        const size_t at = pixels + row * rowBytes + x * 3;  // blue, green, red
        const bool keyGreen = static_cast<uint8_t>(bmp[at]) == 0 && static_cast<uint8_t>(bmp[at + 1]) == 255 &&
                              static_cast<uint8_t>(bmp[at + 2]) == 0;
        ASSERT_FALSE(keyGreen) << "stage " << stage << " pixel " << x << ", row " << row;
      }
    }
  }
}

// Without generated content (the sanitizer build) the run is still made: it must finish
// cleanly and write its twelve files.
TEST(MapgenRunTest, WritesTheSameBytesAsTheBuildsRun) {
  const Files run = RunGenerator("mapgen-run");
  ASSERT_EQ(run.size(), 12u);
  if (!GeneratedContentBuilt()) return;
  ASSERT_EQ(BuiltFiles().size(), 12u);
  for (const auto& [name, bytes] : BuiltFiles()) {
    const auto found = run.find(name);
    ASSERT_NE(found, run.end()) << name;
    EXPECT_TRUE(found->second == bytes) << name << " differs from the build's";
  }
}

// ---- What the player sees: the tiles of the screens up to the loop's end ------------------

using sheet_test::Bitmap;
using sheet_test::Rgb;

float Luminance(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Every other pixel each way of every cell the stage shows, counted as often as its tile is shown.
struct BackgroundStats {
  std::vector<float> luminance;                 // sorted
  std::map<int, double> colourShare;            // quantised colour (16 levels a channel) -> share
  double mostUsedTileShare = 0.0;
  float Percentile(float p) const { return luminance[static_cast<size_t>(p * (luminance.size() - 1))]; }
};

int Quantise(Rgb c) { return (c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16; }

BackgroundStats StatsOfStage(int stage) {
  BackgroundStats stats;
  const auto found = BuiltFiles().find(Numbered("VTN_BackGround", stage, ".bmp"));
  if (found == BuiltFiles().end() || MapFile(stage).size() < static_cast<size_t>(kMapFileSize)) return stats;
  const Bitmap sheet = sheet_test::DecodeBmp24(found->second);
  if (sheet.width != 768) return stats;
  const StageMap map = ParseMap(MapFile(stage));
  std::map<int, int> uses;
  const int rows = 14 * TimingOf(stage).loopAt;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) ++uses[map.tiles[column][row]];
  }
  std::vector<float> luminance;
  double pixels = 0.0;
  for (const auto& [tile, count] : uses) {
    stats.mostUsedTileShare = std::max(stats.mostUsedTileShare, static_cast<double>(count) / (rows * kMapColumns));
    // Tile t sits in the left half (t <= 180) or the right one, 12 cells of 32 pixels a row.
    const int index = tile - 1;
    const int x0 = ((index / 180) * 12 + (index % 180) % 12) * 32;
    const int y0 = ((index % 180) / 12) * 32;
    for (int y = y0; y < y0 + 32; y += 2) {
      for (int x = x0; x < x0 + 32; x += 2) {
        const Rgb pixel = sheet.At(x, y);
        for (int i = 0; i < count; ++i) luminance.push_back(Luminance(pixel));
        stats.colourShare[Quantise(pixel)] += count;
        pixels += count;
      }
    }
  }
  for (auto& [colour, share] : stats.colourShare) share /= pixels;
  std::sort(luminance.begin(), luminance.end());
  stats.luminance = std::move(luminance);
  return stats;
}

const BackgroundStats& Stats(int stage) {
  static const std::array<BackgroundStats, 6> stats = [] {
    std::array<BackgroundStats, 6> all;
    for (int s = 1; s <= 6; ++s) all[s - 1] = StatsOfStage(s);
    return all;
  }();
  return stats[stage - 1];
}

// The opaque pixels of one sprite image, brightest first.
std::vector<Rgb> SpritePixels(int image) {
  const sheet_test::Cell cell = sheet_test::CellOf(image);
  const Bitmap sheet = sheet_test::LoadSheet(image < 2000 ? image_table::kShot
                                                                  : (image < 2100 ? image_table::kEnemy1
                                                                                  : image_table::kEnemy2));
  std::vector<Rgb> pixels;
  if (sheet.width == 0 || cell.width == 0) return pixels;
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      if (sheet.Opaque(x, y)) pixels.push_back(sheet.At(x, y));
    }
  }
  std::sort(pixels.begin(), pixels.end(), [](Rgb a, Rgb b) { return Luminance(a) > Luminance(b); });
  return pixels;
}

constexpr int kEnemyBullets[] = {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1111, 1112, 1113, 1114};
constexpr int kEnemies[] = {2001, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2031,
                            2032, 2033, 2041, 2101, 2111, 2116, 2121, 2122, 2123, 2131, 2141, 2142, 2143, 2151};

// Bright backgrounds are wanted, but an enemy bullet's core must outshine nearly all of
// the ground under it, whatever colour its rim has.
TEST(MapgenTest, EnemyBulletCoresOutshineEveryBackground) {
  for (int stage = 1; stage <= 6; ++stage) {
    ASSERT_FALSE(Stats(stage).luminance.empty()) << stage;
    EXPECT_LE(Stats(stage).Percentile(0.995f), 205.0f) << "stage " << stage << ": no room left above it for bullets";
  }
  for (int bullet : kEnemyBullets) {
    const std::vector<Rgb> pixels = SpritePixels(bullet);
    ASSERT_FALSE(pixels.empty()) << bullet;
    const Rgb core = pixels[pixels.size() / 10];  // the brightest tenth of the bullet
    for (int stage = 1; stage <= 6; ++stage) {
      EXPECT_GE(Luminance(core), Stats(stage).Percentile(0.995f) + 20.0f) << "bullet " << bullet << " on stage " << stage;
    }
  }
}

// An enemy melts into a background whose common colours cover most of its body. Its dark
// outline is left out: that is there to part it from bright ground, and on dark ground
// its lit body has to do the work.
TEST(MapgenTest, EnemiesAreNotPaintedInTheBackgroundsColours) {
  for (int enemy : kEnemies) {
    const std::vector<Rgb> pixels = SpritePixels(enemy);
    ASSERT_FALSE(pixels.empty()) << enemy;
    for (int stage = 1; stage <= 6; ++stage) {
      const BackgroundStats& stats = Stats(stage);
      ASSERT_FALSE(stats.colourShare.empty()) << stage;
      int common = 0;
      int body = 0;
      for (Rgb pixel : pixels) {
        if (Luminance(pixel) < 48.0f) continue;
        ++body;
        const auto found = stats.colourShare.find(Quantise(pixel));
        common += found != stats.colourShare.end() && found->second >= 0.002 ? 1 : 0;
      }
      ASSERT_GT(body, 0) << enemy;
      const double share = static_cast<double>(common) / body;
      // The olive fighters over the old dark olive forest came to about 40 %.
      EXPECT_LE(share, 0.3) << "enemy " << enemy << " on stage " << stage;
    }
  }
}

// Lively, not muddy: a middle that is neither murky nor glaring, lit and shaded sides far
// enough apart to read as depth, and no single tile covering the screens like grid paper.
TEST(MapgenTest, BackgroundsHaveDepthAndNoDominantTile) {
  struct Range {
    float medianLow, medianHigh, spread;
  };
  // The open sea is deep blue by nature and space dark; their stars, crests and clouds
  // still need a spread.
  constexpr Range kRanges[6] = {{55, 150, 70}, {80, 150, 50}, {80, 150, 50},
                                {115, 165, 50}, {80, 150, 50}, {8, 40, 40}};
  for (int stage = 1; stage <= 6; ++stage) {
    const BackgroundStats& stats = Stats(stage);
    ASSERT_FALSE(stats.luminance.empty()) << stage;
    const float median = stats.Percentile(0.5f);
    const float spread = stats.Percentile(0.95f) - stats.Percentile(0.05f);
    std::printf("stage %d: luminance 5%% %.0f, median %.0f, 95%% %.0f, 99.5%% %.0f; most used tile %.1f%%\n", stage,
                stats.Percentile(0.05f), median, stats.Percentile(0.95f), stats.Percentile(0.995f),
                stats.mostUsedTileShare * 100.0);
    EXPECT_GE(median, kRanges[stage - 1].medianLow) << stage;
    EXPECT_LE(median, kRanges[stage - 1].medianHigh) << stage;
    EXPECT_GE(spread, kRanges[stage - 1].spread) << stage;
    EXPECT_LE(stats.mostUsedTileShare, 0.15) << stage;
  }
}

// ---- The stage as the player sees it: the laid-out rows drawn from the sheet ----------------

// Luminance of every pixel of the rows up to the loop's end, row 0 of the map at the bottom.
struct StagePicture {
  int width = 0;
  int height = 0;
  std::vector<float> luminance;
  float At(int x, int y) const { return luminance[static_cast<size_t>(y) * width + x]; }
};

StagePicture DrawStage(int stage, float (*measure)(Rgb) = Luminance) {
  StagePicture picture;
  const auto found = BuiltFiles().find(Numbered("VTN_BackGround", stage, ".bmp"));
  if (found == BuiltFiles().end() || MapFile(stage).size() < static_cast<size_t>(kMapFileSize)) return picture;
  const Bitmap sheet = sheet_test::DecodeBmp24(found->second);
  if (sheet.width != 768) return picture;
  const StageMap map = ParseMap(MapFile(stage));
  const int rows = 14 * TimingOf(stage).loopAt;
  picture.width = 32 * kMapColumns;
  picture.height = 32 * rows;
  picture.luminance.assign(static_cast<size_t>(picture.width) * picture.height, 0.0f);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const int index = map.tiles[column][row] - 1;
      const int x0 = ((index / 180) * 12 + (index % 180) % 12) * 32;
      const int y0 = ((index % 180) / 12) * 32;
      const int top = (rows - 1 - row) * 32;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          picture.luminance[static_cast<size_t>(top + y) * picture.width + column * 32 + x] =
              measure(sheet.At(x0 + x, y0 + y));
        }
      }
    }
  }
  return picture;
}

// The picture averaged over a square of (2 r + 1) pixels a side: stars and grain vanish,
// broad shapes stay.
StagePicture Blurred(const StagePicture& picture, int r) {
  StagePicture out = picture;
  std::vector<double> sums(static_cast<size_t>(picture.width + 1) * (picture.height + 1), 0.0);
  const auto sum = [&](int x, int y) -> double& { return sums[static_cast<size_t>(y) * (picture.width + 1) + x]; };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) sum(x + 1, y + 1) = picture.At(x, y) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int x0 = std::max(x - r, 0), x1 = std::min(x + r + 1, picture.width);
      const int y0 = std::max(y - r, 0), y1 = std::min(y + r + 1, picture.height);
      out.luminance[static_cast<size_t>(y) * picture.width + x] =
          static_cast<float>((sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0)) / ((x1 - x0) * (y1 - y0)));
    }
  }
  return out;
}

// Where the outline at `threshold` crosses the rows and columns of pixels, counted by the
// place of the crossing within its tile (0..31), across and down together.
std::array<int, 32> OutlinePlaces(const StagePicture& picture, float threshold) {
  std::array<int, 32> places{};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 1; x < picture.width; ++x) {
      if ((picture.At(x - 1, y) < threshold) != (picture.At(x, y) < threshold)) ++places[x % 32];
    }
  }
  for (int x = 0; x < picture.width; ++x) {
    for (int y = 1; y < picture.height; ++y) {
      if ((picture.At(x, y - 1) < threshold) != (picture.At(x, y) < threshold)) ++places[y % 32];
    }
  }
  return places;
}

// The largest share of the crossings that falls within any 8 neighbouring places of the
// tile: a quarter when the outline pays no heed to the grid.
double CrowdedShare(const std::array<int, 32>& places) {
  int total = 0;
  for (int count : places) total += count;
  int most = 0;
  for (int start = 0; start < 32; ++start) {
    int window = 0;
    for (int i = 0; i < 8; ++i) window += places[(start + i) % 32];
    most = std::max(most, window);
  }
  return total == 0 ? 1.0 : static_cast<double>(most) / total;
}

// The nebula's rim, where the void gives way to the veil, must not run along the tiles:
// a border cut to the tile grid crosses every tile at the same few places.
TEST(MapgenTest, TheNebulasOutlinePaysNoHeedToTheTileGrid) {
  const StagePicture picture = DrawStage(6);
  ASSERT_GT(picture.width, 0);
  const StagePicture soft = Blurred(picture, 4);
  for (float threshold : {16.0f, 22.0f, 30.0f}) {
    const std::array<int, 32> places = OutlinePlaces(soft, threshold);
    int total = 0;
    for (int count : places) total += count;
    std::printf("threshold %.0f: %d crossings, crowded share %.3f:", threshold, total, CrowdedShare(places));
    for (int count : places) std::printf(" %d", count);
    std::printf("\n");
    EXPECT_GT(total, 2000) << threshold;
    EXPECT_LE(CrowdedShare(places), 0.42) << threshold;
  }
}

// A big picture of several tiles (a planet, a station) is a landmark: met twice on the way
// in, it looks stamped. Its tiles are the rarely used ones; no 3x3 block of them repeats.
TEST(MapgenTest, SpaceShowsEachLandmarkOnce) {
  const std::string& bytes = MapFile(6);
  ASSERT_GE(bytes.size(), static_cast<size_t>(kMapFileSize));
  const StageMap map = ParseMap(bytes);
  const int rows = 14 * TimingOf(6).loopAt;
  std::map<int, int> uses;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) ++uses[map.tiles[column][row]];
  }
  std::map<std::vector<int>, int> blocks;
  for (int row = 0; row + 3 <= rows; ++row) {
    for (int column = 0; column + 3 <= kMapColumns; ++column) {
      std::vector<int> block;
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) block.push_back(map.tiles[column + dx][row + dy]);
      }
      std::vector<int> sorted = block;
      std::sort(sorted.begin(), sorted.end());
      const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
      const bool rare = std::all_of(block.begin(), block.end(), [&](int tile) { return uses[tile] <= 2; });
      if (distinct && rare) ++blocks[block];
    }
  }
  int landmarks = 0;
  for (const auto& [block, count] : blocks) {
    ++landmarks;
    EXPECT_EQ(count, 1) << "a landmark starting with tile " << block[0] << " is shown " << count << " times";
  }
  EXPECT_GE(landmarks, 1);
}

// The laid-out rows' tiles, and how often each is used there.
struct LaidMap {
  StageMap map;
  int rows = 0;
  std::map<int, int> uses;
};

LaidMap LaidRows(int stage) {
  LaidMap laid;
  if (MapFile(stage).size() < static_cast<size_t>(kMapFileSize)) return laid;
  laid.map = ParseMap(MapFile(stage));
  laid.rows = 14 * TimingOf(stage).loopAt;
  for (int row = 0; row < laid.rows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) ++laid.uses[laid.map.tiles[column][row]];
  }
  return laid;
}

Bitmap SheetOf(int stage) {
  const auto found = BuiltFiles().find(Numbered("VTN_BackGround", stage, ".bmp"));
  return found == BuiltFiles().end() ? Bitmap{} : sheet_test::DecodeBmp24(found->second);
}

// Whether a tile holds a square of `side` pixels all of one flat tint: lit (not the shafts'
// depth) and coloured rather than grey. Bare metal is grey; hazard stripes alternate with
// black; a square of tinted plate is paint.
bool HoldsTintedSquare(const Bitmap& sheet, int tile, int side) {
  const int index = tile - 1;
  const int x0 = ((index / 180) * 12 + (index % 180) % 12) * 32;
  const int y0 = ((index % 180) / 12) * 32;
  int runs[33][33] = {};  // side of the largest tinted square ending at each pixel
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const Rgb c = sheet.At(x0 + x, y0 + y);
      const int chroma = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      if (Luminance(c) < 60.0f || chroma < 20) continue;
      runs[y + 1][x + 1] = 1 + std::min({runs[y][x + 1], runs[y + 1][x], runs[y][x]});
      if (runs[y + 1][x + 1] >= side) return true;
    }
  }
  return false;
}

// The fortress is bare steel: no plate carries a square of signal paint, the look of a
// placeholder left in the art.
TEST(MapgenTest, FortressPlatesCarryNoSquaresOfPaint) {
  const LaidMap laid = LaidRows(5);
  const Bitmap sheet = SheetOf(5);
  ASSERT_EQ(sheet.width, 768);
  ASSERT_GT(laid.rows, 0);
  int painted = 0;
  for (const auto& [tile, count] : laid.uses) {
    if (HoldsTintedSquare(sheet, tile, 18)) {
      ++painted;
      ADD_FAILURE() << "tile " << tile << " (shown " << count << " times) holds a square of paint";
    }
  }
  EXPECT_EQ(painted, 0);
}

// Rows where a set piece stands: a block of 4 x 2 tiles, all different and each shown only a
// few times, is a picture of its own rather than the deck's texture.
std::vector<int> SetPieceRows(const LaidMap& laid, int rareUses) {
  std::vector<int> rows;
  for (int row = 0; row + 2 <= laid.rows; ++row) {
    bool found = false;
    for (int column = 0; column + 4 <= kMapColumns && !found; ++column) {
      std::vector<int> block;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 4; ++dx) block.push_back(laid.map.tiles[column + dx][row + dy]);
      }
      std::vector<int> sorted = block;
      std::sort(sorted.begin(), sorted.end());
      const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
      found = distinct && std::all_of(block.begin(), block.end(), [&](int tile) { return laid.uses.at(tile) <= rareUses; });
    }
    if (found) rows.push_back(row);
  }
  return rows;
}

// The fortress is 60 screens long; a set piece (hangar, battery, bridge, trench) must come
// along at least every 32 rows (about two screens), from the stage's start to the loop.
TEST(MapgenTest, FortressHasASetPieceEveryStretch) {
  const LaidMap laid = LaidRows(5);
  ASSERT_GT(laid.rows, 0);
  const std::vector<int> rows = SetPieceRows(laid, 12);
  ASSERT_FALSE(rows.empty());
  int previous = 0;
  for (int row : rows) {
    EXPECT_LE(row - previous, 32) << "no set piece between rows " << previous << " and " << row;
    previous = row;
  }
  EXPECT_LE(laid.rows - previous, 32) << "no set piece after row " << previous;
}

// How red a pixel is against its green: the desert's plateaus of red rock stand out by it
// from the yellow sand and the pale clay around them.
float Redness(Rgb c) { return static_cast<float>(c.r) - static_cast<float>(c.g); }

// The plateaus' rims, like the nebula's, must wander off the tile grid: a mesa whose outline
// is a run of tile edges reads as a block of bricks.
TEST(MapgenTest, DesertPlateausHaveErodedRims) {
  const StagePicture picture = DrawStage(4, Redness);
  ASSERT_GT(picture.width, 0);
  const std::array<int, 32> places = OutlinePlaces(Blurred(picture, 2), 56.0f);
  int total = 0;
  for (int count : places) total += count;
  std::printf("plateau rims: %d crossings, crowded share %.3f\n", total, CrowdedShare(places));
  EXPECT_GT(total, 1000);
  EXPECT_LE(CrowdedShare(places), 0.45);
}

// The hue of sand whatever its shading: red over green, which light and shadow keep.
float SandHue(Rgb c) { return c.g == 0 ? 0.0f : static_cast<float>(c.r) / static_cast<float>(c.g); }

// Dunes of one shape all lie one way: every crescent's shadowed slip face is a bow lying
// across the screen. Star dunes throw their shadows along arms that point every way, and
// slanting ridges slant them; so with several shapes some of the shadows stand steeply on
// the screen.
TEST(MapgenTest, DesertDunesComeInSeveralShapes) {
  const StagePicture light = Blurred(DrawStage(4), 1);
  const StagePicture hue = DrawStage(4, SandHue);
  ASSERT_GT(light.width, 0);
  // Shadowed sand: the sand's hue, well below the sunlit sand's brightness.
  std::vector<uint8_t> shadow(light.luminance.size(), 0);
  for (int y = 0; y < light.height; ++y) {
    for (int x = 0; x < light.width; ++x) {
      const float h = hue.At(x, y);
      shadow[static_cast<size_t>(y) * light.width + x] = h > 1.22f && h < 1.45f && light.At(x, y) < 112.0f ? 1 : 0;
    }
  }
  int shadows = 0;
  int steep = 0;
  std::vector<int> stack;
  for (size_t start = 0; start < shadow.size(); ++start) {
    if (shadow[start] != 1) continue;
    // One shadow: its pixels' spread along and across the screen.
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    stack.assign(1, static_cast<int>(start));
    shadow[start] = 2;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % light.width, y = at / light.width;
      n += 1; sx += x; sy += y; sxx += double(x) * x; syy += double(y) * y; sxy += double(x) * y;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= light.width || ny >= light.height) continue;
        const size_t i = static_cast<size_t>(ny) * light.width + nx;
        if (shadow[i] == 1) { shadow[i] = 2; stack.push_back(static_cast<int>(i)); }
      }
    }
    if (n < 40) continue;
    const double vx = sxx / n - (sx / n) * (sx / n), vy = syy / n - (sy / n) * (sy / n);
    const double cxy = sxy / n - (sx / n) * (sy / n);
    const double angle = 0.5 * std::atan2(2.0 * cxy, vx - vy);  // of the long axis, from across
    ++shadows;
    steep += std::fabs(angle) > 0.5 ? 1 : 0;  // more than about 30 degrees off
  }
  ASSERT_GT(shadows, 20);
  const double share = static_cast<double>(steep) / shadows;
  std::printf("dune shadows: %d, %.3f of them standing steeply\n", shadows, share);
  // Crescents alone leave none standing; a few per hundred show the other shapes.
  EXPECT_GE(share, 0.04);
}

// Streaks running down a grass tile make its columns differ far more from each other than
// its rows do; grass in clumps differs about as much either way.
double ColumnOverRowVariance(const Bitmap& sheet, int tile) {
  const int index = tile - 1;
  const int x0 = ((index / 180) * 12 + (index % 180) % 12) * 32;
  const int y0 = ((index % 180) / 12) * 32;
  double columns[32] = {}, rows[32] = {};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float value = Luminance(sheet.At(x0 + x, y0 + y));
      columns[x] += value / 32.0;
      rows[y] += value / 32.0;
    }
  }
  const auto variance = [](const double* values) {
    double mean = 0.0, square = 0.0;
    for (int i = 0; i < 32; ++i) mean += values[i] / 32.0;
    for (int i = 0; i < 32; ++i) square += (values[i] - mean) * (values[i] - mean) / 32.0;
    return square;
  };
  return variance(columns) / std::max(variance(rows), 1e-6);
}

// The forest's open grass (the commonest green tiles that are not the woods' dark crowns)
// has no vertical grain.
TEST(MapgenTest, ForestGrassHasNoVerticalStreaks) {
  const LaidMap laid = LaidRows(2);
  const Bitmap sheet = SheetOf(2);
  ASSERT_EQ(sheet.width, 768);
  double weighted = 0.0;
  int shown = 0;
  for (const auto& [tile, count] : laid.uses) {
    if (count < 20) continue;  // the plain ground, not the borders and outposts
    const int index = tile - 1;
    const int x0 = ((index / 180) * 12 + (index % 180) % 12) * 32;
    const int y0 = ((index % 180) / 12) * 32;
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const Rgb c = sheet.At(x0 + x, y0 + y);
        r += c.r / 1024.0; g += c.g / 1024.0; b += c.b / 1024.0;
      }
    }
    const bool grass = g > r + 20 && g > b + 40 && Luminance(Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}) > 90;
    if (!grass) continue;
    weighted += ColumnOverRowVariance(sheet, tile) * count;
    shown += count;
  }
  ASSERT_GT(shown, 100);
  std::printf("grass: %d cells, columns vary %.2f times as much as rows\n", shown, weighted / shown);
  EXPECT_LE(weighted / shown, 2.0);
}

// Water is the only ground in the forest bluer than it is green.
float Wetness(Rgb c) { return static_cast<float>(c.b) - static_cast<float>(c.g); }

// The river's bays and bends are cut as slants and curves, not squared off along the tiles.
TEST(MapgenTest, ForestRiverBanksWanderOffTheGrid) {
  const StagePicture picture = DrawStage(2, Wetness);
  ASSERT_GT(picture.width, 0);
  const std::array<int, 32> places = OutlinePlaces(Blurred(picture, 2), -20.0f);
  int total = 0;
  for (int count : places) total += count;
  std::printf("river banks: %d crossings, crowded share %.3f\n", total, CrowdedShare(places));
  EXPECT_GT(total, 1000);
  EXPECT_LE(CrowdedShare(places), 0.45);
}

}  // namespace

// What every picture generator owes the game, checked the same way for each: every sheet
// it writes is a 24-bit BMP exactly as large as its cells, nothing next to the key colour
// is tinted green, a run of its own writes the same bytes as the build's run, and it
// refuses to run without an output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "content/generated_content.h"
#include "content/sheet_bitmap.h"
#include "test_support.h"

namespace {

using sheet_test::Bitmap;
using sheet_test::kKey;
using sheet_test::Rgb;
using sheet_test::SheetFileName;

struct PictureGenerator {
  const char* name;  // for the test names
  const char* program;
  std::vector<int> sheets;
  // Close to the key but not the key: what a soft edge blended into green leaves behind.
  // Each generator's own palette sets how close counts.
  bool (*isGreenish)(Rgb);
};

void PrintTo(const PictureGenerator& generator, std::ostream* out) { *out << generator.name; }

bool SpriteGreenish(Rgb p) { return !(p == kKey) && p.g >= 150 && p.g > p.r + 70 && p.g > p.b + 70; }
bool ScreenGreenish(Rgb p) { return !(p == kKey) && p.g >= 120 && p.g > p.r + 60 && p.g > p.b + 60; }

const PictureGenerator kGenerators[] = {
    {"Sprites", "vortane_spritegen",
     std::vector<int>(std::begin(sheet_test::kSpriteSheets), std::end(sheet_test::kSpriteSheets)), SpriteGreenish},
    {"Screens", "vortane_screengen",
     std::vector<int>(std::begin(sheet_test::kScreenSheets), std::end(sheet_test::kScreenSheets)), ScreenGreenish},
};

// What the build generated.
class PictureGeneratorTest : public ::testing::TestWithParam<PictureGenerator> {};
// The program itself, run here.
class PictureGeneratorRunTest : public ::testing::TestWithParam<PictureGenerator> {};

TEST_P(PictureGeneratorTest, WritesEverySheetAsA24BitBmpJustLargeEnoughForItsCells) {
  const PictureGenerator& generator = GetParam();
  ASSERT_TRUE(GeneratedContentBuilt());
  for (const int sheet : generator.sheets) {
    const Bitmap picture = sheet_test::LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << SheetFileName(sheet) << " is missing or not a 24-bit BMP";
    int width = 0;
    int height = 0;
    for (const sheet_test::Cell& cell : sheet_test::CellsOf(sheet)) {
      width = std::max(width, cell.x + cell.width);
      height = std::max(height, cell.y + cell.height);
    }
    EXPECT_EQ(picture.width, width) << SheetFileName(sheet);
    EXPECT_EQ(picture.height, height) << SheetFileName(sheet);
  }
}

TEST_P(PictureGeneratorTest, NothingNextToTheKeyIsTintedGreen) {
  const PictureGenerator& generator = GetParam();
  for (const int sheet : generator.sheets) {
    const Bitmap picture = sheet_test::LoadSheet(sheet);
    ASSERT_GT(picture.width, 0) << SheetFileName(sheet);
    EXPECT_EQ(sheet_test::CountGreenFringe(picture, generator.isGreenish), 0) << SheetFileName(sheet);
  }
}

// Without generated content (the sanitizer build) the run is still made: it must finish
// cleanly and write every sheet.
TEST_P(PictureGeneratorRunTest, WritesTheSameBytesAsTheBuildsRun) {
  const PictureGenerator& generator = GetParam();
  const sheet_test::GeneratorRun run = sheet_test::RunGenerator(generator.program, "again");
  ASSERT_EQ(run.exitCode, 0);
  for (const int sheet : generator.sheets) {
    const std::string bytes = ReadFile(run.folder->File(SheetFileName(sheet)));
    EXPECT_FALSE(bytes.empty()) << SheetFileName(sheet);
    if (!GeneratedContentBuilt()) continue;
    EXPECT_TRUE(bytes == ReadFile(GeneratedFile(SheetFileName(sheet)))) << SheetFileName(sheet) << " differs";
  }
}

TEST_P(PictureGeneratorRunTest, RefusesToRunWithoutAnOutputFolder) {
  const std::string program = std::string(VORTANE_TOOLS_DIR) + "/" + GetParam().program;
  EXPECT_NE(std::system(("'" + program + "' >/dev/null 2>&1").c_str()), 0);
}

std::string GeneratorName(const ::testing::TestParamInfo<PictureGenerator>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Generators, PictureGeneratorTest, ::testing::ValuesIn(kGenerators), GeneratorName);
INSTANTIATE_TEST_SUITE_P(Generators, PictureGeneratorRunTest, ::testing::ValuesIn(kGenerators), GeneratorName);

}  // namespace

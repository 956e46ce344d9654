// The screen generator: title, HUD frame and pieces, menu font, portraits and select
// screen with art in every cell, the frame open exactly over the play field and font
// glyphs that fit the 13-pixel pen. What every picture generator owes is in
// picture_generators_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/sheet_bitmap.h"
#include "facts/image_table.h"
#include "test_support.h"

namespace {

using sheet_test::Bitmap;
using sheet_test::kKey;
using sheet_test::kScreenSheets;
using sheet_test::Rgb;

using Box = sheet_test::Cell;
using sheet_test::CellOf;
using sheet_test::CellsOf;

using sheet_test::LoadSheet;

Bitmap LoadSheetOfImage(int image) {
  for (const auto& cut : image_table::kCuts) {
    if (image >= cut.first && image <= cut.last) return LoadSheet(cut.sheet);
  }
  return {};
}

// The columns of a cell that hold opaque pixels, as [first, last]; first > last when none.
std::pair<int, int> OpaqueColumns(const Bitmap& sheet, Box cell) {
  int first = cell.width, last = -1;
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (!sheet.Opaque(cell.x + x, y)) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return {first, last};
}

std::vector<Rgb> CellPixels(const Bitmap& sheet, Box cell) {
  std::vector<Rgb> pixels;
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) pixels.push_back(sheet.At(x, y));
  }
  return pixels;
}

TEST(ScreengenTest, EveryCellHasArt) {
  for (const int sheet : kScreenSheets) {
    const Bitmap bitmap = LoadSheet(sheet);
    ASSERT_GT(bitmap.width, 0) << sheet_test::SheetFileName(sheet);
    for (const Box& cell : CellsOf(sheet)) {
      const auto [first, last] = OpaqueColumns(bitmap, cell);
      EXPECT_LE(first, last) << sheet_test::SheetFileName(sheet) << " has an empty cell at " << cell.x << "," << cell.y;
    }
  }
}

TEST(ScreengenTest, TheFrameIsOpenExactlyOverThePlayField) {
  const Bitmap frame = LoadSheet(image_table::kMainFrame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const bool field = x >= 32 && x < 416 && y >= 16 && y < 464;
      if (field == frame.Opaque(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ScreengenTest, TheFullScreensAreOpaque) {
  for (const int image : {1, 151}) {
    const Bitmap sheet = LoadSheetOfImage(image);
    ASSERT_GT(sheet.width, 0);
    const std::vector<Rgb> pixels = CellPixels(sheet, CellOf(image));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kKey), 0) << "image " << image;
  }
}

// Pieces drawn side by side at a fixed pitch must keep within it, so that neighbours
// never overlap: menu glyphs 13 apart, HUD digits and life icons 12 apart.
struct Pitch {
  int first;
  int last;
  int columns;
};
constexpr Pitch kPitches[] = {{201, 226, 13}, {230, 239, 13}, {10, 19, 12}, {25, 25, 12}};

TEST(ScreengenTest, RowPiecesKeepWithinTheirPitch) {
  for (const Pitch& pitch : kPitches) {
    const Bitmap sheet = LoadSheetOfImage(pitch.first);
    ASSERT_GT(sheet.width, 0);
    for (int image = pitch.first; image <= pitch.last; ++image) {
      const auto [first, last] = OpaqueColumns(sheet, CellOf(image));
      EXPECT_LE(first, last) << "image " << image << " is empty";
      EXPECT_LT(last - first, pitch.columns) << "image " << image << " is wider than its pitch";
    }
  }
}

TEST(ScreengenTest, FontGlyphsLeaveTheCellRimTransparentAndDifferFromEachOther) {
  const Bitmap font = LoadSheet(image_table::kStrings);
  ASSERT_GT(font.width, 0);
  std::vector<std::vector<Rgb>> glyphs;
  for (const int range : {201, 230}) {
    for (int image = range; image < range + (range == 201 ? 26 : 10); ++image) {
      const Box cell = CellOf(image);
      for (int i = 0; i < cell.width; ++i) {
        EXPECT_FALSE(font.Opaque(cell.x + i, cell.y)) << "image " << image << " touches its top";
        EXPECT_FALSE(font.Opaque(cell.x + i, cell.y + cell.height - 1)) << "image " << image << " touches its foot";
      }
      for (int i = 0; i < cell.height; ++i) {
        EXPECT_FALSE(font.Opaque(cell.x, cell.y + i)) << "image " << image << " touches its left edge";
        EXPECT_FALSE(font.Opaque(cell.x + cell.width - 1, cell.y + i))
            << "image " << image << " touches its right edge";
      }
      glyphs.push_back(CellPixels(font, cell));
    }
  }
  for (size_t a = 0; a < glyphs.size(); ++a) {
    for (size_t b = a + 1; b < glyphs.size(); ++b)
      EXPECT_FALSE(glyphs[a] == glyphs[b]) << "glyphs " << a << " and " << b;
  }
}

// The game stretches a gauge fill over the bar's length, so every column must match.
TEST(ScreengenTest, GaugeFillsAreTheSameInEveryColumn) {
  const Bitmap system = LoadSheet(image_table::kSystem);
  ASSERT_GT(system.width, 0);
  for (const int image : {4, 5, 8}) {
    const Box cell = CellOf(image);
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
      for (int x = cell.x + 1; x < cell.x + cell.width; ++x) {
        ASSERT_TRUE(system.At(x, y) == system.At(cell.x, y)) << "image " << image << " row " << y - cell.y;
      }
    }
  }
}

}  // namespace

// The conversation portraits are cel-shaded character art: inked, in a few flat tones,
// with eyes that catch the light. Each visible, un-patched eye sits where its painter puts
// it; the speakers on the right are mirrored to face the middle of the play field.
struct PortraitEye {
  int image;
  int x, y;  // centre of the eye within the cell
};
constexpr PortraitEye kPortraitEyes[] = {{101, 75, 93}, {102, 84, 94}, {103, 55, 93}, {104, 84, 95}, {105, 84, 95}};

int Brightest(Rgb c) { return std::max({c.r, c.g, c.b}); }
int Dimmest(Rgb c) { return std::min({c.r, c.g, c.b}); }

TEST(ScreengenTest, PortraitsAreInkedFlatToneArtWithLitEyes) {
  for (const PortraitEye& eye : kPortraitEyes) {
    const Bitmap sheet = LoadSheetOfImage(eye.image);
    ASSERT_GT(sheet.width, 0);
    const Box cell = CellOf(eye.image);
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < cell.width && y < cell.height; };
    const auto at = [&](int x, int y) { return sheet.At(cell.x + x, cell.y + y); };

    // Line art: every painted pixel that touches the transparent ground is dark ink, so
    // the figure reads on any background and no soft edge bleeds into the key colour.
    int lightEdges = 0;
    for (int y = 0; y < cell.height; ++y) {
      for (int x = 0; x < cell.width; ++x) {
        if (at(x, y) == kKey) continue;
        bool edge = false;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
          edge = edge || (inside(x + dx, y + dy) && at(x + dx, y + dy) == kKey);
        if (edge && Brightest(at(x, y)) > 60) ++lightEdges;
      }
    }
    EXPECT_EQ(lightEdges, 0) << "image " << eye.image << " has unlined edge pixels";

    // A limited palette of flat tones: soft airbrushed shading runs into thousands of
    // colours, while a figure with too few has no shading at all.
    std::vector<Rgb> colours = CellPixels(sheet, cell);
    colours.erase(std::remove(colours.begin(), colours.end(), kKey), colours.end());
    std::sort(colours.begin(), colours.end(), [](Rgb a, Rgb b) {
      return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });
    const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
    EXPECT_GE(distinct, 24) << "image " << eye.image;
    EXPECT_LE(distinct, 96) << "image " << eye.image;

    // The eye: a bright catch light set right against the dark of the pupil or lashes.
    int catchLights = 0;
    for (int y = eye.y - 8; y <= eye.y + 8; ++y) {
      for (int x = eye.x - 10; x <= eye.x + 10; ++x) {
        if (at(x, y) == kKey || Dimmest(at(x, y)) < 200) continue;
        bool besideDark = false;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) besideDark = besideDark || Brightest(at(x + dx, y + dy)) <= 80;
        }
        if (besideDark) ++catchLights;
      }
    }
    EXPECT_GE(catchLights, 2) << "image " << eye.image << " has no lit eye at " << eye.x << "," << eye.y;
  }
}

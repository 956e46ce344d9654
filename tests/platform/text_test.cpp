// The kit's font, drawn into a black back buffer and read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/raster.h"
#include "platform/test_hooks.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
// Two-byte Shift-JIS characters, each a lead byte and a trail byte. The first is the pair the
// encoding test expects for あ.
constexpr char kHiraganaA[] = "\x82\xA0";
constexpr char kKanjiKan[] = "\x8A\xBF";

// Drops the top byte so that only colour is compared. A pixel cleared to 0xFF000000 reads as 0
// here.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Rows are read at y * pitch, so any pixels past the width in each row are skipped.
std::vector<uint32_t> TargetPixels() {
  const PixelView view = kit::TargetView();
  std::vector<uint32_t> pixels;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) pixels.push_back(Rgb(view.pixels[y * view.pitch + x]));
  }
  return pixels;
}

// The bounds start out of range so that the first lit pixel replaces them. With count 0, left
// stays greater than right.
struct LitArea {
  int count = 0;
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive bounds
};

LitArea FindLitArea() {
  const PixelView view = kit::TargetView();
  LitArea area;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      // Any colour other than black counts as lit, including smoothed pixels and edge colour.
      if (Rgb(view.pixels[y * view.pitch + x]) == 0) continue;
      ++area.count;
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitSetHeadless(true);
    ASSERT_EQ(KitInit(), 0);
  }
  static void TearDownTestSuite() { KitEnd(); }

  // Every test starts from the same state: the back buffer, no blending, style 2 (smoothing
  // without an edge), size 16, weight 4 (below the bold threshold of 7) and all black.
  void SetUp() override {
    SetDrawTarget(kBackBuffer);
    SetBlend(kBlendNone, 255);
    SetTextStyle(2);
    SetTextSize(16);
    SetTextWeight(4);
    ClearToBlack();
  }

  static void ClearToBlack() { RasterClear(kit::TargetView(), 0xFF000000); }
};

TEST_F(TextTest, TextFillsTheBoxBelowAndRightOfItsPosition) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    ClearToBlack();
    SetTextSize(size);
    // Glyphs must stay in the box from (100, 200), three sizes wide and one size high. For size 32
    // that is x in [100, 196) and y in [200, 232).
    ASSERT_EQ(DrawText(100, 200, "ABC", kWhite, 0), 0);
    const LitArea area = FindLitArea();
    ASSERT_GT(area.count, 0);
    EXPECT_GE(area.left, 100);
    EXPECT_LT(area.right, 100 + 3 * size);
    EXPECT_GE(area.top, 200);
    EXPECT_LT(area.bottom, 200 + size);
    // Integer division gives a minimum of 9 lit rows at size 16 and 19 at size 32.
    EXPECT_GE(area.bottom - area.top + 1, size * 3 / 5) << "capitals span most of the size";
  }
}

TEST_F(TextTest, JapaneseCharactersHaveTheirOwnShapes) {
  DrawText(100, 200, kHiraganaA, kWhite, 0);
  const LitArea kana = FindLitArea();
  const std::vector<uint32_t> kanaPixels = TargetPixels();
  ClearToBlack();
  DrawText(100, 200, kKanjiKan, kWhite, 0);
  const LitArea kanji = FindLitArea();

  EXPECT_GT(kana.count, 20);
  EXPECT_GT(kanji.count, 20);
  // A font without them would draw the same missing-character box twice.
  EXPECT_NE(kanaPixels, TargetPixels());
  // The kanji may start one row above its position and reach row 216 inclusive.
  EXPECT_GE(kanji.top, 199);
  EXPECT_LE(kanji.bottom, 200 + 16);
}

TEST_F(TextTest, StylesChooseEdgeAndSmoothing) {
  struct Case {
    int style;
    bool edge;
    bool smooth;
  };
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ClearToBlack();
    SetTextStyle(c.style);
    // The edge colour is pure red. White text on black gives only equal-channel greys, so a
    // red-only pixel means an edge was drawn. Any channel strictly between 0 and 255 means
    // smoothing.
    DrawText(100, 200, "ABC", kWhite, kRed);
    bool sawEdge = false;
    bool sawPartial = false;
    for (uint32_t pixel : TargetPixels()) {
      const uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
      if (red > 0 && green == 0 && blue == 0) sawEdge = true;
      for (uint32_t channel : {red, green, blue}) {
        if (channel != 0 && channel != 255) sawPartial = true;
      }
    }
    EXPECT_EQ(sawEdge, c.edge);
    EXPECT_EQ(sawPartial, c.smooth);
  }
}

TEST_F(TextTest, WeightSevenAndAboveIsBold) {
  SetTextSize(24);
  DrawText(100, 200, "ABC", kWhite, 0);
  const int normal = FindLitArea().count;
  ClearToBlack();
  SetTextWeight(7);
  DrawText(100, 200, "ABC", kWhite, 0);
  // Bold must light more than 10% more pixels. For example, 400 normal pixels need at least 441
  // when bold.
  EXPECT_GT(FindLitArea().count, normal + normal / 10);
}

TEST_F(TextTest, BrokenShiftJisIsDrawnAroundAndEmptyTextDrawsNothing) {
  // The cases are a lone lead byte, bytes that are not Shift-JIS, a trailing lead byte, and a bad
  // byte between two letters. Each call still returns 0, and the valid characters among them light
  // pixels.
  for (const char* text : {"\x82", "\xFF\xFE", "\x82\xA0\x81", "A\x80" "B"}) {
    EXPECT_EQ(DrawText(100, 200, text, kWhite, 0), 0);
  }
  EXPECT_GT(FindLitArea().count, 0);

  ClearToBlack();
  DrawText(100, 200, "", kWhite, 0);
  // A null string is treated like an empty one.
  DrawText(100, 200, nullptr, kWhite, 0);
  EXPECT_EQ(FindLitArea().count, 0);
}

// The measured width is where the drawn text ends: its last lit column lies inside it, at
// most a side bearing short of it, for the size and weight set now.
TEST_F(TextTest, TheMeasuredWidthIsWhereTheDrawnTextEnds) {
  const char* texts[] = {"Wide words, then a full stop.", kKanjiKan, "WWW"};
  for (int size : {16, 32}) {
    for (int weight : {4, 7}) {
      for (const char* text : texts) {
        SCOPED_TRACE(testing::Message() << "size " << size << " weight " << weight << ": " << text);
        ClearToBlack();
        SetTextSize(size);
        SetTextWeight(weight);
        const int width = GetTextWidth(text);
        ASSERT_GT(width, 0);
        DrawText(100, 200, text, kWhite, 0);
        const LitArea area = FindLitArea();
        EXPECT_LT(area.right, 100 + width);
        // Size 16 and width 200 allow a last lit column from 295 to 299.
        EXPECT_GE(area.right, 100 + width - 1 - size / 4);
      }
    }
  }
  EXPECT_EQ(GetTextWidth(""), 0);
  EXPECT_EQ(GetTextWidth(nullptr), 0);
}

TEST_F(TextTest, DrawTextIsRecordedWithItsText) {
  KitStartRecording();
  DrawText(5, 6, kHiraganaA, 0x010203, 7);
  KitStopRecording();
  // Only the call made between start and stop is recorded.
  ASSERT_EQ(KitRecordedCalls().size(), 1u);
  const KitCall& call = KitRecordedCalls()[0];
  EXPECT_EQ(call.operation, "DrawText");
  // x, y, colour and edge colour are kept as numbers; the string is kept apart in text.
  EXPECT_EQ(call.args, (std::vector<double>{5, 6, 0x010203, 7}));
  EXPECT_EQ(call.text, kHiraganaA);
}

// The font is looked for when text is first drawn, once per start of the kit: a kit ended
// before any text and one ended after some both draw text when started again.
TEST(TextRestartTest, AKitStartedAgainDrawsText) {
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0);
  ASSERT_EQ(KitEnd(), 0);  // before any text
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(DrawText(100, 200, "ABC", kWhite, 0), 0);
  ASSERT_EQ(KitEnd(), 0);  // after some
  ASSERT_EQ(KitInit(), 0);
  // This test is outside the fixture, so the draw target and the black clear are set up here.
  SetDrawTarget(kBackBuffer);
  RasterClear(kit::TargetView(), 0xFF000000);
  EXPECT_EQ(DrawText(100, 200, "ABC", kWhite, 0), 0);
  EXPECT_GT(FindLitArea().count, 0);
  KitEnd();
}

}  // namespace

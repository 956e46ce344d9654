#include "platform/raster.h"

#include "platform/kit.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr double kPi = 3.14159265358979323846;

struct Canvas {
  int width;
  int height;
  std::vector<uint32_t> pixels;

  Canvas(int w, int h, uint32_t fill = kOpaque) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  PixelView View() { return PixelView{pixels.data(), width, height, width}; }
  ConstPixelView Source() const { return ConstPixelView{pixels.data(), width, height, width}; }
  bool operator==(const Canvas& other) const = default;
};

// Equal canvases, or the first pixel where they differ.
testing::AssertionResult Same(const Canvas& got, const Canvas& expected) {
  if (got.width != expected.width || got.height != expected.height) {
    return testing::AssertionFailure() << "sizes differ";
  }
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (got.At(x, y) != expected.At(x, y)) {
        return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                           << got.At(x, y) << ", expected " << expected.At(x, y)
                                           << std::dec;
      }
    }
  }
  return testing::AssertionSuccess();
}

// A fixed-seed generator for reproducible noise.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state_ >> 32);
  }

 private:
  uint64_t state_;
};

// Opaque noise with every seventh pixel transparent (alpha 0, with colour bits set so that a
// draw that wrongly uses them shows).
Canvas NoiseImage(int width, int height, uint64_t seed) {
  Canvas image(width, height);
  Random random(seed);
  for (uint32_t& pixel : image.pixels) {
    const uint32_t colour = random.Next() & 0x00FFFFFFu;
    pixel = random.Next() % 7 == 0 ? colour : colour | kOpaque;
  }
  return image;
}

// Opaque noise with alpha bits that are neither 0 nor 0xFF, like a target nobody cleaned up.
Canvas NoiseTarget(int width, int height, uint64_t seed) {
  Canvas target(width, height);
  Random random(seed);
  for (uint32_t& pixel : target.pixels) pixel = random.Next() | 0x01000000u;
  return target;
}

int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// ---- A plain reference rasteriser: one pixel at a time, straight from the definitions -----

uint32_t ReferenceBlend(uint32_t target, uint32_t source, bool keyed, Blend blend) {
  if (keyed && (source >> 24) == 0) return target;
  const int amount = std::clamp(blend.amount, 0, 255);
  uint32_t result = kOpaque;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = Channel(target, shift);
    const int s = Channel(source, shift);
    int value = s;
    if (blend.mode == kBlendAlpha) value = (s * amount + d * (255 - amount) + 255) >> 8;
    if (blend.mode == kBlendAdd) value = std::min(255, d + ((s * amount + 255) >> 8));
    result |= uint32_t(value) << shift;
  }
  return result;
}

void ReferenceBlit(Canvas& target, const Canvas& source, int x, int y, bool keyed, Blend blend) {
  for (int sy = 0; sy < source.height; ++sy) {
    for (int sx = 0; sx < source.width; ++sx) {
      const int64_t tx = int64_t(x) + sx;
      const int64_t ty = int64_t(y) + sy;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      uint32_t& pixel = target.At(int(tx), int(ty));
      pixel = ReferenceBlend(pixel, source.At(sx, sy), keyed, blend);
    }
  }
}

const Blend kNone{kBlendNone, 255};

std::vector<Blend> AllBlends() {
  return {kNone,
          {kBlendAlpha, 0},
          {kBlendAlpha, 1},
          {kBlendAlpha, 100},
          {kBlendAlpha, 254},
          {kBlendAlpha, 255},
          {kBlendAdd, 0},
          {kBlendAdd, 77},
          {kBlendAdd, 255},
          {kBlendAlpha, 400},  // out of range: clamped to 255
          {kBlendAdd, -5}};    // out of range: clamped to 0
}

std::string Describe(Blend blend, bool keyed) {
  return "mode " + std::to_string(blend.mode) + " amount " + std::to_string(blend.amount) +
         (keyed ? " keyed" : " unkeyed");
}

// Every case runs twice: with the wide kernels (on a processor that has AVX2) and with the
// portable ones, which such a processor would otherwise never run.
enum class Kernels { kWide, kPortable };

void PrintTo(Kernels kernels, std::ostream* out) { *out << (kernels == Kernels::kWide ? "wide" : "portable"); }

class KernelsTest : public ::testing::TestWithParam<Kernels> {
 protected:
  void SetUp() override { RasterUsePortableKernels(GetParam() == Kernels::kPortable); }
  void TearDown() override { RasterUsePortableKernels(false); }
};

std::string KernelsName(const ::testing::TestParamInfo<Kernels>& info) {
  return info.param == Kernels::kWide ? "Wide" : "Portable";
}

#define VORTANE_RASTER_SUITE(suite)                                                              \
  class suite : public KernelsTest {};                                                           \
  INSTANTIATE_TEST_SUITE_P(Kernels, suite, ::testing::Values(Kernels::kWide, Kernels::kPortable), \
                           KernelsName)

VORTANE_RASTER_SUITE(RasterBlendTest);
VORTANE_RASTER_SUITE(RasterBlitTest);
VORTANE_RASTER_SUITE(RasterClearTest);
VORTANE_RASTER_SUITE(RasterCoverageTest);
VORTANE_RASTER_SUITE(RasterLineTest);
VORTANE_RASTER_SUITE(RasterRectTest);
VORTANE_RASTER_SUITE(RasterRotateCacheTest);
VORTANE_RASTER_SUITE(RasterRotateTest);
VORTANE_RASTER_SUITE(RasterStretchTest);

// ---- Blend arithmetic -------------------------------------------------------------------

TEST_P(RasterBlendTest, ChannelFormulasHoldForEveryValueAtTheirEndsAndStayWithinRoundingBetween) {
  // One blit of a 256x256 source onto a 256x256 target covers every (target, source) pair of
  // channel values; red sweeps the source, green the target, blue mixes both.
  Canvas source(256, 256);
  Canvas target(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      source.At(x, y) = kOpaque | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(255 - x);
      target.At(x, y) = kOpaque | uint32_t(y) << 16 | uint32_t(x) << 8 | uint32_t(y);
    }
  }
  for (const int amount : {0, 1, 64, 128, 200, 254, 255}) {
    for (const int mode : {kBlendNone, kBlendAlpha, kBlendAdd}) {
      Canvas result = target;
      RasterBlit(result.View(), source.Source(), 0, 0, false, Blend{mode, amount});
      for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
          const uint32_t got = result.At(x, y);
          ASSERT_EQ(got >> 24, 0xFFu);
          for (int shift = 0; shift < 24; shift += 8) {
            const int s = Channel(source.At(x, y), shift);
            const int d = Channel(target.At(x, y), shift);
            const int value = Channel(got, shift);
            double exact = s;
            if (mode == kBlendAlpha) exact = d + (s - d) * amount / 255.0;
            if (mode == kBlendAdd) exact = std::min(255.0, d + s * amount / 255.0);
            const bool endpoint = mode == kBlendNone || amount == 0 || amount == 255;
            if (endpoint) {
              ASSERT_EQ(value, int(exact)) << "mode " << mode << " amount " << amount << " s " << s << " d " << d;
            } else {
              ASSERT_LE(std::fabs(value - exact), 1.0) << "mode " << mode << " amount " << amount;
            }
          }
        }
      }
    }
  }
}

TEST_P(RasterBlendTest, EveryBlendKeyedAndUnkeyedMatchesTheReferenceForAllRowLengths) {
  // Row lengths around vector widths catch mistakes in vector bodies and their tails;
  // the 1500-wide row crosses the kernels' internal piece size.
  for (const int width : {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64, 1500}) {
    const Canvas source = NoiseImage(width, 3, uint64_t(width));
    for (const Blend blend : AllBlends()) {
      for (const bool keyed : {false, true}) {
        Canvas expected = NoiseTarget(width + 2, 3, 99);
        Canvas got = expected;
        ReferenceBlit(expected, source, 1, 0, keyed, blend);
        RasterBlit(got.View(), source.Source(), 1, 0, keyed, blend);
        if (blend.mode != kBlendNone && blend.amount <= 0) {
          // Nothing to draw: the target stays exactly as it was, odd alpha included.
          ASSERT_TRUE(Same(got, NoiseTarget(width + 2, 3, 99))) << Describe(blend, keyed);
          continue;
        }
        ASSERT_TRUE(Same(got, expected)) << "width " << width << " " << Describe(blend, keyed);
      }
    }
  }
}

TEST_P(RasterBlendTest, KeyedDrawsSkipTransparentPixelsAndUnkeyedDrawsPaintThemOpaque) {
  Canvas source(2, 1);
  source.At(0, 0) = 0x00123456u;  // transparent
  source.At(1, 0) = 0xFF654321u;
  Canvas keyed(2, 1, 0xFFAAAAAAu);
  Canvas unkeyed(2, 1, 0xFFAAAAAAu);
  RasterBlit(keyed.View(), source.Source(), 0, 0, true, kNone);
  RasterBlit(unkeyed.View(), source.Source(), 0, 0, false, kNone);
  EXPECT_EQ(keyed.At(0, 0), 0xFFAAAAAAu);
  EXPECT_EQ(keyed.At(1, 0), 0xFF654321u);
  EXPECT_EQ(unkeyed.At(0, 0), 0xFF123456u);
  EXPECT_EQ(unkeyed.At(1, 0), 0xFF654321u);
}

// ---- Blit clipping ----------------------------------------------------------------------

TEST_P(RasterBlitTest, ClipsAtEveryEdgeAndIgnoresPositionsFarOutside) {
  const Canvas source = NoiseImage(9, 7, 5);
  const struct {
    int x, y;
  } kPositions[] = {{3, 2},    {-4, 2},     {16, 2},     {3, -3},   {3, 11},   {-4, -3},
                    {16, 11},  {-9, 0},     {20, 0},     {0, -7},   {0, 14},   {-8, -6},
                    {INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {INT_MAX, INT_MAX},
                    {INT_MIN, INT_MIN}, {INT_MAX - 3, INT_MIN + 2}};
  for (const auto& position : kPositions) {
    for (const Blend blend : {kNone, Blend{kBlendAlpha, 90}, Blend{kBlendAdd, 255}}) {
      for (const bool keyed : {false, true}) {
        Canvas expected = NoiseTarget(20, 14, 3);
        Canvas got = expected;
        ReferenceBlit(expected, source, position.x, position.y, keyed, blend);
        RasterBlit(got.View(), source.Source(), position.x, position.y, keyed, blend);
        ASSERT_TRUE(Same(got, expected)) << "at " << position.x << "," << position.y << " "
                                 << Describe(blend, keyed);
      }
    }
  }
}

TEST_P(RasterBlitTest, SourceThatIsPartOfTheTargetIsReadBeforeItIsOverwritten) {
  // Moving a region of an image within the same image, in every direction.
  const struct {
    int dx, dy;
  } kShifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, 2}, {-3, -2}, {2, -3}, {-2, 3}};
  for (const auto& shift : kShifts) {
    Canvas image = NoiseImage(1100, 12, 8);  // wider than the kernels' pieces
    const Canvas original = image;
    const Canvas region = [&] {
      Canvas copy(1090, 6);
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 1090; ++x) copy.At(x, y) = original.At(4 + x, 3 + y);
      }
      return copy;
    }();
    Canvas expected = original;
    ReferenceBlit(expected, region, 4 + shift.dx, 3 + shift.dy, true, Blend{kBlendAdd, 128});
    const ConstPixelView inPlace{image.pixels.data() + 3 * 1100 + 4, 1090, 6, 1100};
    RasterBlit(image.View(), inPlace, 4 + shift.dx, 3 + shift.dy, true, Blend{kBlendAdd, 128});
    ASSERT_TRUE(Same(image, expected)) << "shift " << shift.dx << "," << shift.dy;
  }
}

// ---- Stretched --------------------------------------------------------------------------

// Destination pixel i of a run of n samples source floor((i + 0.5) * size / n), counted from
// the far end when mirrored. Walks the target, so even rectangles 2^32 pixels wide are cheap.
int64_t StretchSample(int64_t i, int64_t n, int64_t size, bool mirrored) {
  const int64_t sample = (2 * i + 1) * size / (2 * n);
  return mirrored ? size - 1 - sample : sample;
}

void ReferenceStretch(Canvas& target, const Canvas& source, int x1, int y1, int x2, int y2,
                      bool keyed, Blend blend) {
  const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  const int64_t width = std::llabs(int64_t(x2) - x1), height = std::llabs(int64_t(y2) - y1);
  for (int ty = 0; ty < target.height; ++ty) {
    for (int tx = 0; tx < target.width; ++tx) {
      const int64_t i = tx - left, j = ty - top;
      if (i < 0 || j < 0 || i >= width || j >= height) continue;
      const int64_t sx = StretchSample(i, width, source.width, x2 < x1);
      const int64_t sy = StretchSample(j, height, source.height, y2 < y1);
      target.At(tx, ty) = ReferenceBlend(target.At(tx, ty), source.At(int(sx), int(sy)), keyed, blend);
    }
  }
}

TEST_P(RasterStretchTest, SameSizeIsAPlainBlit) {
  const Canvas source = NoiseImage(11, 6, 21);
  for (const Blend blend : {kNone, Blend{kBlendAdd, 200}}) {
    Canvas expected = NoiseTarget(16, 10, 4);
    Canvas got = expected;
    RasterBlit(expected.View(), source.Source(), -3, 5, true, blend);
    RasterBlitStretched(got.View(), source.Source(), -3, 5, 8, 11, true, blend);
    EXPECT_TRUE(Same(got, expected));
  }
}

TEST_P(RasterStretchTest, DoubledImageRepeatsEachPixelAsATwoByTwoBlock) {
  const Canvas source = NoiseImage(5, 4, 31);
  Canvas got(12, 10, 0xFF000000u);
  RasterBlitStretched(got.View(), source.Source(), 1, 1, 11, 9, false, kNone);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(got.At(1 + x, 1 + y), source.At(x / 2, y / 2) | kOpaque) << x << "," << y;
    }
  }
  EXPECT_EQ(got.At(0, 0), 0xFF000000u);
  EXPECT_EQ(got.At(11, 9), 0xFF000000u);
}

TEST_P(RasterStretchTest, MatchesTheSamplingRuleForGrowShrinkMirrorAndClipping) {
  const Canvas source = NoiseImage(7, 5, 41);
  const struct {
    int x1, y1, x2, y2;
  } kRects[] = {
      {2, 2, 9, 7},      // same size
      {9, 2, 2, 7},      // same size mirrored horizontally: not a plain blit
      {2, 7, 9, 2},      // mirrored vertically
      {1, 1, 4, 3},      // shrunk
      {0, 0, 23, 17},    // grown by an odd factor, clipped right and bottom
      {20, 15, -6, -9},  // grown and mirrored both ways, clipped on all sides
      {-30, -30, 5, 5},  // mostly outside
      {3, 3, 3, 9},      // no width: nothing
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},  // huge: every sample still from inside the source
      {INT_MAX, 4, INT_MIN, 9},
  };
  for (const auto& rect : kRects) {
    for (const bool keyed : {false, true}) {
      Canvas expected = NoiseTarget(20, 15, 6);
      Canvas got = expected;
      ReferenceStretch(expected, source, rect.x1, rect.y1, rect.x2, rect.y2, keyed, kNone);
      RasterBlitStretched(got.View(), source.Source(), rect.x1, rect.y1, rect.x2, rect.y2, keyed, kNone);
      ASSERT_TRUE(Same(got, expected)) << rect.x1 << "," << rect.y1 << " " << rect.x2 << "," << rect.y2;
    }
  }
}

// ---- Rotated ----------------------------------------------------------------------------

uint64_t NextTestKey() {
  static uint64_t key = 0x7E57000000000000ull;
  return ++key;
}

TEST_P(RasterRotateTest, AngleZeroScaleOneLandsExactlyLikeABlit) {
  const Canvas source = NoiseImage(96, 96, 51);
  const struct {
    int x, y;
  } kCentres[] = {{100, 80}, {10, 10}, {190, 150}, {-40, 70}, {48, 48}};
  for (const auto& centre : kCentres) {
    for (const Blend blend : {kNone, Blend{kBlendAlpha, 100}, Blend{kBlendAdd, 255}}) {
      for (const uint64_t key : {uint64_t(0), NextTestKey()}) {
        Canvas expected = NoiseTarget(200, 160, 7);
        RasterBlit(expected.View(), source.Source(), centre.x - 48, centre.y - 48, true, blend);
        for (int repeat = 0; repeat < 3; ++repeat) {  // direct, then cached copies
          Canvas target = NoiseTarget(200, 160, 7);
          RasterBlitRotated(target.View(), source.Source(), centre.x, centre.y, 1.0, 0.0, true,
                            false, blend, key);
          ASSERT_TRUE(Same(target, expected)) << "centre " << centre.x << "," << centre.y << " key "
                                      << key << " repeat " << repeat;
        }
        RasterForgetSource(key);
      }
    }
  }
}

// A picture with every pixel different, to see exactly where each one lands.
Canvas Distinct(int width, int height) {
  Canvas image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.At(x, y) = kOpaque | uint32_t(0x10 * (y + 1) + x + 1);
  }
  return image;
}

TEST_P(RasterRotateTest, QuarterTurnsAndFlipPutEveryPixelInItsPlace) {
  struct Case {
    int width, height;
    double angle;
    bool flip;
    // Where source pixel (sx, sy) lands when the picture is centred on (10, 10).
    int (*x)(int sx, int sy);
    int (*y)(int sx, int sy);
  };
  const Case kCases[] = {
      // Clockwise quarter turn: the top edge becomes the right edge.
      {4, 2, kPi / 2, false, [](int, int sy) { return 10 - sy; }, [](int sx, int) { return 8 + sx; }},
      // Anticlockwise quarter turn: the top edge becomes the left edge.
      {4, 2, -kPi / 2, false, [](int, int sy) { return 9 + sy; }, [](int sx, int) { return 11 - sx; }},
      // Half turn.
      {4, 2, kPi, false, [](int sx, int) { return 11 - sx; }, [](int, int sy) { return 10 - sy; }},
      // Flip only: mirrored left to right.
      {4, 2, 0.0, true, [](int sx, int) { return 11 - sx; }, [](int, int sy) { return 9 + sy; }},
      // Flip, then the clockwise quarter turn.
      {4, 2, kPi / 2, true, [](int, int sy) { return 10 - sy; }, [](int sx, int) { return 11 - sx; }},
      // Odd sizes put pixel edges exactly on pixel centres: the far edges stay out.
      {5, 3, kPi / 2, false, [](int, int sy) { return 11 - sy; }, [](int sx, int) { return 7 + sx; }},
      {5, 3, -kPi / 2, false, [](int, int sy) { return 8 + sy; }, [](int sx, int) { return 12 - sx; }},
      {5, 3, 0.0, false, [](int sx, int) { return 7 + sx; }, [](int, int sy) { return 8 + sy; }},
  };
  for (const Case& c : kCases) {
    const Canvas source = Distinct(c.width, c.height);
    for (const uint64_t key : {uint64_t(0), NextTestKey()}) {
      for (int repeat = 0; repeat < 3; ++repeat) {
        Canvas expected(20, 20, 0xFF000000u);
        for (int sy = 0; sy < c.height; ++sy) {
          for (int sx = 0; sx < c.width; ++sx) expected.At(c.x(sx, sy), c.y(sx, sy)) = source.At(sx, sy);
        }
        Canvas got(20, 20, 0xFF000000u);
        RasterBlitRotated(got.View(), source.Source(), 10, 10, 1.0, c.angle, false, c.flip, kNone, key);
        ASSERT_TRUE(Same(got, expected)) << c.width << "x" << c.height << " angle " << c.angle
                                         << " flip " << c.flip << " key " << key;
      }
      RasterForgetSource(key);
    }
  }
}

TEST_P(RasterRotateTest, ScaleTwoMakesEveryPixelATwoByTwoBlockAroundTheCentre) {
  const Canvas source = NoiseImage(4, 4, 61);
  Canvas got(20, 20, 0xFF000000u);
  RasterBlitRotated(got.View(), source.Source(), 10, 10, 2.0, 0.0, false, false, kNone, 0);
  Canvas expected(20, 20, 0xFF000000u);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) expected.At(6 + x, 6 + y) = source.At(x / 2, y / 2) | kOpaque;
  }
  EXPECT_TRUE(Same(got, expected));
}

// Distance from v to the nearest whole number.
double OffGrid(double v) { return std::fabs(v - std::round(v)); }

TEST_P(RasterRotateTest, FollowsTheRotationFormulaAwayFromPixelBoundaries) {
  const Canvas source = NoiseImage(37, 22, 71);
  const struct {
    double angle, scale;
    bool flip;
    int cx, cy;
  } kCases[] = {{0.3, 1.0, false, 40, 30},  {1.0, 1.7, true, 40, 30},  {2.5, 0.6, false, 3, 58},
                {-0.9, 2.3, true, 77, 2},   {4.0, 1.0, false, -10, 30}, {0.001, 1.0, false, 40, 30},
                {kPi / 4, 0.25, true, 40, 30}, {5.5, 3.0, false, 40, 30}};
  for (const auto& c : kCases) {
    Canvas got = NoiseTarget(80, 60, 9);
    const Canvas before = got;
    RasterBlitRotated(got.View(), source.Source(), c.cx, c.cy, c.scale, c.angle, true, c.flip,
                      Blend{kBlendAdd, 180}, 0);
    int drawn = 0;
    for (int py = 0; py < 60; ++py) {
      for (int px = 0; px < 80; ++px) {
        const double dx = px + 0.5 - c.cx, dy = py + 0.5 - c.cy;
        const double u = (dx * std::cos(c.angle) + dy * std::sin(c.angle)) / c.scale + 37 / 2.0;
        const double v = (-dx * std::sin(c.angle) + dy * std::cos(c.angle)) / c.scale + 22 / 2.0;
        if (OffGrid(u) < 2e-3 || OffGrid(v) < 2e-3) continue;  // rounding may go either way
        uint32_t expected = before.At(px, py);
        if (u >= 0 && u < 37 && v >= 0 && v < 22) {
          int column = int(std::floor(u));
          if (c.flip) column = 36 - column;
          expected = ReferenceBlend(expected, source.At(column, int(std::floor(v))), true,
                                    Blend{kBlendAdd, 180});
          ++drawn;
        }
        ASSERT_EQ(got.At(px, py), expected) << "angle " << c.angle << " at " << px << "," << py;
      }
    }
    EXPECT_GT(drawn, 0) << "angle " << c.angle;
  }
}

TEST_P(RasterRotateTest, OddSizesHugeScalesAndFarCentresAreSafe) {
  const Canvas source = NoiseImage(5, 3, 81);
  const struct {
    int cx, cy;
    double scale, angle;
  } kCases[] = {{INT_MIN, INT_MIN, 1.0, 0.5},  {INT_MAX, INT_MAX, 1.0, 0.5}, {10, 10, 1e9, 0.7},
                {10, 10, 1e-9, 0.7},           {10, 10, 0.0, 0.0},           {10, 10, -2.0, 0.0},
                {10, 10, NAN, 0.0},            {10, 10, 1.0, INFINITY},      {INT_MAX, 10, 4000.0, 1.0}};
  for (const auto& c : kCases) {
    Canvas got(20, 20);
    RasterBlitRotated(got.View(), source.Source(), c.cx, c.cy, c.scale, c.angle, false, false, kNone, 0);
    for (const uint32_t pixel : got.pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
  }
  // A huge scale fills the whole target with samples from around the source centre.
  Canvas filled(20, 20, 0xFF000000u);
  RasterBlitRotated(filled.View(), source.Source(), 10, 10, 1e6, 0.0, false, false, kNone, 0);
  EXPECT_EQ(filled.At(0, 0), source.At(2, 1) | kOpaque);
  EXPECT_EQ(filled.At(19, 19), source.At(2, 1) | kOpaque);
}

// Draws a batch of rotated pictures with and without the cache; the two must agree exactly.
void ExpectCacheMatchesDirect(const Canvas& source, uint64_t key, int batch, uint64_t seed) {
  Canvas cached = NoiseTarget(160, 120, seed);
  Canvas direct = cached;
  Random random(seed);
  for (int n = 0; n < batch; ++n) {
    const int cx = int(random.Next() % 200) - 20;
    const int cy = int(random.Next() % 160) - 20;
    const double angle = (random.Next() % 16) * 0.41 - 3.0;  // few distinct angles: cache hits
    const double scale = (random.Next() % 3 == 0) ? 1.5 : 1.0;
    const bool keyed = random.Next() % 2 == 0;
    const bool flip = random.Next() % 4 == 0;
    const Blend blends[] = {kNone, {kBlendAlpha, 140}, {kBlendAdd, 255}, {kBlendAdd, 60}};
    const Blend blend = blends[random.Next() % 4];
    RasterBlitRotated(cached.View(), source.Source(), cx, cy, scale, angle, keyed, flip, blend, key);
    RasterBlitRotated(direct.View(), source.Source(), cx, cy, scale, angle, keyed, flip, blend, 0);
  }
  ASSERT_TRUE(Same(cached, direct));
}

TEST_P(RasterRotateCacheTest, CachedCopiesMatchDirectDrawingAcrossRepeatsAndForgetting) {
  Canvas source = NoiseImage(32, 32, 91);
  const uint64_t key = NextTestKey();
  for (int round = 0; round < 3; ++round) ExpectCacheMatchesDirect(source, key, 400, 100 + round);
  // New pixels under the same key after forgetting: the old copies must not show.
  source = NoiseImage(32, 32, 92);
  RasterForgetSource(key);
  for (int round = 0; round < 2; ++round) ExpectCacheMatchesDirect(source, key, 400, 200 + round);
  RasterForgetSource(key);
}

TEST_P(RasterRotateCacheTest, FillingThePoolManyTimesOverNeverCorruptsACopyInUse) {
  // Thousands of distinct angles, each drawn twice so it is copied, wrap the copy pool
  // several times; a copy overwritten while still listed would differ from direct drawing.
  const Canvas source = NoiseImage(40, 30, 93);
  const Canvas other = NoiseImage(24, 24, 94);
  const uint64_t key = NextTestKey();
  const uint64_t otherKey = NextTestKey();
  Canvas cached = NoiseTarget(120, 90, 11);
  Canvas direct = cached;
  for (int n = 0; n < 6000; ++n) {
    const double angle = (n / 2) * 0.001;
    const int cx = (n * 37) % 140 - 10, cy = (n * 53) % 110 - 10;
    RasterBlitRotated(cached.View(), source.Source(), cx, cy, 1.0, angle, true, false, kNone, key);
    RasterBlitRotated(direct.View(), source.Source(), cx, cy, 1.0, angle, true, false, kNone, 0);
    // A long-lived picture drawn throughout, as bullets of one volley are.
    RasterBlitRotated(cached.View(), other.Source(), cy, cx, 1.0, 0.7, true, false, kNone, otherKey);
    RasterBlitRotated(direct.View(), other.Source(), cy, cx, 1.0, 0.7, true, false, kNone, 0);
    if (n % 500 == 499) {
      ASSERT_TRUE(Same(cached, direct)) << "after " << n + 1 << " draws";
    }
  }
  RasterForgetSource(key);
  RasterForgetSource(otherKey);
}

// The game turns pictures by whole degrees and converts them with this constant, so the
// same degree gives the same angle bit for bit and its copy is found again.
double GameRadians(int degrees) { return degrees * 3.1415 / 180; }

// A round glow in a square with transparent corners, like the game's additive effects.
Canvas RoundImage(int size, uint64_t seed) {
  Canvas image = NoiseImage(size, size, seed);
  const double centre = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) >= centre - 1) image.At(x, y) &= 0x00FFFFFFu;
    }
  }
  return image;
}

TEST_P(RasterRotateCacheTest, WholeDegreeCopiesGiveExactlyTheDirectPixelsAndAreDrawnFromTheCache) {
  // Each case is drawn three times: the first draw resamples, the second makes the copy and
  // the third is drawn from it. A copy trimmed too far, blended unkeyed, or placed one
  // pixel off differs from direct drawing; a cache that never serves a draw has no hits.
  const struct {
    const char* name;
    Canvas image;
  } pictures[] = {{"round 96x96", RoundImage(96, 301)},
                  {"noise 33x20", NoiseImage(33, 20, 302)},
                  {"round 17x17", RoundImage(17, 303)}};
  const Blend blends[] = {kNone, {kBlendAdd, 160}, {kBlendAdd, 255}, {kBlendAlpha, 90}};
  for (const auto& picture : pictures) {
    const uint64_t key = NextTestKey();
    Canvas cached = NoiseTarget(200, 150, 304);
    Canvas direct = cached;
    const uint64_t hitsBefore = RasterRotationCacheFigures().hits;
    int draws = 0;
    for (int degrees = 0; degrees < 360; degrees += 23) {
      const bool flip = degrees % 2 == 1;
      const bool keyed = degrees % 3 != 0;
      const Blend blend = blends[(degrees / 23) % 4];
      for (int repeat = 0; repeat < 3; ++repeat, ++draws) {
        // Some draws cross the edges; every draw shows, or it would not reach the cache.
        const int cx = (degrees * 7 + repeat * 61) % 210 - 5;
        const int cy = (degrees * 5 + repeat * 37) % 160 - 5;
        RasterBlitRotated(cached.View(), picture.image.Source(), cx, cy, 1.0, GameRadians(degrees),
                          keyed, flip, blend, key);
        RasterBlitRotated(direct.View(), picture.image.Source(), cx, cy, 1.0, GameRadians(degrees),
                          keyed, flip, blend, 0);
      }
      ASSERT_TRUE(Same(cached, direct)) << picture.name << " at " << degrees << " degrees";
    }
    EXPECT_GE(RasterRotationCacheFigures().hits - hitsBefore, uint64_t(draws / 3)) << picture.name;
    RasterForgetSource(key);
  }
}

TEST_P(RasterRotateCacheTest, MemoryStaysWithinTheBoundAndTheCopyInUseSurvivesAFlood) {
  // Far more distinct 96x96 copies than the pool holds, each drawn twice so that it is
  // made, while one copy is drawn throughout as a volley's bullets are. The pool must never
  // hold more than its bound, older copies must go, and the copy in use must still be there
  // at the end: dropping copies in the order they were made would drop it.
  const Canvas effect = RoundImage(96, 311);
  const Canvas bullet = RoundImage(24, 312);
  const uint64_t bulletKey = NextTestKey();
  Canvas cached = NoiseTarget(160, 120, 313);
  Canvas direct = cached;
  const RasterRotationCacheUse before = RasterRotationCacheFigures();
  const int floodCopies = int(before.byteBound / (96 * 96 * 4)) * 2;
  std::vector<uint64_t> floodKeys;
  for (int n = 0; n < floodCopies; ++n) {
    if (n % 360 == 0) floodKeys.push_back(NextTestKey());
    for (int repeat = 0; repeat < 2; ++repeat) {
      RasterBlitRotated(cached.View(), effect.Source(), 80, 60, 1.0, GameRadians(n % 360), true,
                        false, {kBlendAdd, 255}, floodKeys.back());
    }
    RasterBlitRotated(cached.View(), bullet.Source(), 40, 30, 1.0, GameRadians(30), true, false,
                      kNone, bulletKey);
    if (n % 100 == 0) {
      const RasterRotationCacheUse now = RasterRotationCacheFigures();
      ASSERT_LE(now.bytesInUse, now.byteBound) << "after " << n << " copies";
    }
  }
  const RasterRotationCacheUse flooded = RasterRotationCacheFigures();
  EXPECT_LE(flooded.bytesInUse, flooded.byteBound);
  EXPECT_GT(flooded.evictions, before.evictions) << "the flood must have pushed copies out";
  // One copy per flood picture and one for the bullet: a bullet copy dropped and made
  // again would count twice.
  EXPECT_EQ(flooded.made - before.made, uint64_t(floodCopies) + 1) << "the copy in use was dropped";
  RasterBlitRotated(cached.View(), bullet.Source(), 40, 30, 1.0, GameRadians(30), true, false,
                    kNone, bulletKey);
  const RasterRotationCacheUse after = RasterRotationCacheFigures();
  EXPECT_EQ(after.hits, flooded.hits + 1) << "the copy drawn throughout was dropped";
  // What is left of the flood still draws exactly.
  Canvas again = NoiseTarget(160, 120, 314);
  Canvas expected = again;
  for (int degrees = 0; degrees < 360; degrees += 45) {
    RasterBlitRotated(again.View(), effect.Source(), 70, 50, 1.0, GameRadians(degrees), true, false,
                      {kBlendAdd, 255}, floodKeys.back());
    RasterBlitRotated(expected.View(), effect.Source(), 70, 50, 1.0, GameRadians(degrees), true,
                      false, {kBlendAdd, 255}, 0);
  }
  EXPECT_TRUE(Same(again, expected));
  for (const uint64_t key : floodKeys) RasterForgetSource(key);
  RasterForgetSource(bulletKey);
}

TEST_P(RasterRotateCacheTest, ForgettingASourceGivesBackAllItsMemory) {
  const Canvas picture = RoundImage(64, 321);
  const uint64_t key = NextTestKey();
  Canvas target = NoiseTarget(100, 100, 322);
  const RasterRotationCacheUse before = RasterRotationCacheFigures();
  for (int degrees = 0; degrees < 90; degrees += 10) {
    for (int repeat = 0; repeat < 2; ++repeat) {
      RasterBlitRotated(target.View(), picture.Source(), 50, 50, 1.0, GameRadians(degrees), true,
                        degrees % 20 == 0, kNone, key);
    }
  }
  const RasterRotationCacheUse filled = RasterRotationCacheFigures();
  EXPECT_EQ(filled.copies, before.copies + 9);
  EXPECT_GT(filled.bytesInUse, before.bytesInUse);
  RasterForgetSource(key);
  const RasterRotationCacheUse forgotten = RasterRotationCacheFigures();
  EXPECT_EQ(forgotten.copies, before.copies);
  EXPECT_EQ(forgotten.bytesInUse, before.bytesInUse);
}

// ---- The cache through the kit: a picture that goes takes its copies with it ---------------

// A 24-bit bottom-up bitmap of a square with a diagonal gradient.
void WriteSquareBitmap(const std::string& path, int size) {
  const int rowBytes = (size * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = uint32_t(rowBytes * size);
  std::string bytes(54 + pixelBytes, '\0');
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + pixelBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(size));
  put32(22, uint32_t(size));
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, pixelBytes);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      char* pixel = &bytes[54 + size_t(y) * rowBytes + size_t(x) * 3];
      pixel[0] = char(40 + x * 3);
      pixel[1] = char(90 + y * 2);
      pixel[2] = char(200 - x - y);
    }
  }
  WriteFile(path, bytes);
}

class RasterKitCacheTest : public HeadlessKitTest {};

TEST_F(RasterKitCacheTest, APictureFreedReleasedByAModeChangeOrByTheEndLeavesNoCopies) {
  // A kit that kept the copies of a picture it no longer has would hold their memory for
  // nothing, and a reloaded picture must never meet the old picture's copies.
  ScratchDir dir("raster_kit_cache");
  const std::string path = dir.File("square.bmp");
  WriteSquareBitmap(path, 40);
  const struct {
    const char* name;
    void (*release)(int handle);
  } ways[] = {{"FreeImage", [](int handle) { FreeImage(handle); }},
              {"ChangeWindowMode", [](int) { ChangeWindowMode(1); }},
              {"KitEnd", [](int) { KitEnd(); }}};
  for (const auto& way : ways) {  // KitEnd comes last: the fixture's kit runs until then
    const int handle = LoadImage(path.c_str(), 0);
    ASSERT_GT(handle, 0) << way.name;
    const RasterRotationCacheUse before = RasterRotationCacheFigures();
    for (int degrees = 10; degrees <= 40; degrees += 10) {
      for (int repeat = 0; repeat < 2; ++repeat) {
        DrawImageRotated(200, 200, 1.0, GameRadians(degrees), handle, 1, 0);
      }
    }
    ASSERT_EQ(RasterRotationCacheFigures().copies, before.copies + 4) << way.name;
    way.release(handle);
    const RasterRotationCacheUse after = RasterRotationCacheFigures();
    EXPECT_EQ(after.copies, before.copies) << way.name;
    EXPECT_EQ(after.bytesInUse, before.bytesInUse) << way.name;
  }
}

// ---- Rectangles and lines ----------------------------------------------------------------

TEST_P(RasterRectTest, FillCoversTheHalfOpenRectangleWithCornersInAnyOrderClipped) {
  const struct {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected covered area, already clipped to 10x8
  } kCases[] = {{2, 1, 5, 4, 2, 1, 5, 4},      {5, 4, 2, 1, 2, 1, 5, 4},
                {5, 1, 2, 4, 2, 1, 5, 4},      {-3, -2, 3, 2, 0, 0, 3, 2},
                {8, 6, 20, 30, 8, 6, 10, 8},   {3, 3, 3, 7, 0, 0, 0, 0},
                {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 10, 8},
                {INT_MAX, 2, INT_MIN, 3, 0, 2, 10, 3}, {11, 0, 20, 8, 0, 0, 0, 0}};
  for (const auto& c : kCases) {
    Canvas got(10, 8, 0xFF000000u);
    RasterFillRect(got.View(), c.x1, c.y1, c.x2, c.y2, 0xFF336699u, kNone);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        ASSERT_EQ(got.At(x, y), inside ? 0xFF336699u : 0xFF000000u)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << x << "," << y;
      }
    }
  }
}

TEST_P(RasterRectTest, FillBlendsLikeABlitOfThatColour) {
  for (const Blend blend : AllBlends()) {
    Canvas expected = NoiseTarget(40, 5, 12);
    Canvas got = expected;
    Canvas block(30, 3, 0x80A0B0C0u);
    if (blend.mode == kBlendNone || blend.amount > 0) ReferenceBlit(expected, block, 5, 1, false, blend);
    RasterFillRect(got.View(), 5, 1, 35, 4, 0x80A0B0C0u, blend);
    ASSERT_TRUE(Same(got, expected)) << Describe(blend, false);
  }
}

TEST_P(RasterRectTest, OutlineIsTheOnePixelBorderWithEachPixelBlendedOnce) {
  Canvas got(10, 8, 0xFF000000u);
  RasterOutlineRect(got.View(), 7, 6, 2, 1, 0xFF808080u, Blend{kBlendAdd, 255});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 7 && y >= 1 && y < 6;
      const bool border = inside && (x == 2 || x == 6 || y == 1 || y == 5);
      // Adding twice would have saturated the corners to 0xFFFFFF.
      ASSERT_EQ(got.At(x, y), border ? 0xFF808080u : 0xFF000000u) << x << "," << y;
    }
  }
  // Thin rectangles are still drawn once per pixel; clipped ones keep their visible sides.
  Canvas thin(10, 8, 0xFF000000u);
  RasterOutlineRect(thin.View(), 1, 3, 9, 4, 0xFF808080u, Blend{kBlendAdd, 255});
  RasterOutlineRect(thin.View(), 4, 0, 5, 8, 0xFF808080u, Blend{kBlendAdd, 255});
  EXPECT_EQ(thin.At(1, 3), 0xFF808080u);
  EXPECT_EQ(thin.At(4, 3), 0xFFFFFFFFu);  // where the two cross
  EXPECT_EQ(thin.At(4, 7), 0xFF808080u);
  Canvas clipped(10, 8, 0xFF000000u);
  RasterOutlineRect(clipped.View(), -5, -5, 5, 20, 0xFF808080u, kNone);
  EXPECT_EQ(clipped.At(4, 0), 0xFF808080u);
  EXPECT_EQ(clipped.At(4, 7), 0xFF808080u);
  EXPECT_EQ(clipped.At(3, 4), 0xFF000000u);
}

std::vector<std::pair<int, int>> LitPixels(const Canvas& canvas) {
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (canvas.At(x, y) != 0xFF000000u) lit.emplace_back(x, y);
    }
  }
  return lit;
}

TEST_P(RasterLineTest, ThinLinesStopBeforeTheirEndPointAndHugTheIdealLine) {
  const struct {
    int x1, y1, x2, y2;
  } kLines[] = {{2, 5, 12, 5},  {12, 5, 2, 5}, {5, 1, 5, 9},  {5, 9, 5, 1},  {1, 1, 9, 9},
                {9, 9, 1, 1},   {1, 9, 9, 1},  {0, 0, 13, 4}, {13, 4, 0, 0}, {3, 0, 6, 11},
                {6, 11, 3, 0},  {0, 10, 15, 3}};
  for (const auto& line : kLines) {
    Canvas got(16, 12, 0xFF000000u);
    RasterLine(got.View(), line.x1, line.y1, line.x2, line.y2, 0xFFFFFFFFu, 1, kNone);
    const auto lit = LitPixels(got);
    const int steps = std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1));
    ASSERT_EQ(int(lit.size()), steps) << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
    EXPECT_EQ(got.At(line.x1, line.y1), 0xFFFFFFFFu);
    EXPECT_EQ(got.At(line.x2, line.y2), 0xFF000000u) << "end point drawn";
    for (const auto& [x, y] : lit) {
      // Distance from the pixel to the ideal line along the minor axis is at most half a pixel.
      const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
      const double off = std::fabs(dx) >= std::fabs(dy)
                             ? std::fabs(line.y1 + dy * (x - line.x1) / dx - y)
                             : std::fabs(line.x1 + dx * (y - line.y1) / dy - x);
      EXPECT_LE(off, 0.5) << "pixel " << x << "," << y;
    }
  }
  Canvas dot(4, 4, 0xFF000000u);
  RasterLine(dot.View(), 2, 2, 2, 2, 0xFFFFFFFFu, 3, kNone);
  EXPECT_TRUE(LitPixels(dot).empty()) << "a line to its own start point draws nothing";
}

TEST_P(RasterLineTest, ThickLinesAreRunsAcrossTheMajorAxisCentredOnTheLine) {
  Canvas horizontal(16, 12, 0xFF000000u);
  RasterLine(horizontal.View(), 2, 5, 10, 5, 0xFF404040u, 3, Blend{kBlendAdd, 255});
  Canvas even(16, 12, 0xFF000000u);
  RasterLine(even.View(), 4, 2, 4, 8, 0xFF404040u, 4, Blend{kBlendAdd, 255});
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool inBand = x >= 2 && x < 10 && y >= 4 && y <= 6;
      ASSERT_EQ(horizontal.At(x, y), inBand ? 0xFF404040u : 0xFF000000u) << x << "," << y;
      const bool inEvenBand = y >= 2 && y < 8 && x >= 3 && x <= 6;  // one left, two right
      ASSERT_EQ(even.At(x, y), inEvenBand ? 0xFF404040u : 0xFF000000u) << x << "," << y;
    }
  }
  // A diagonal band blends each pixel once: no run overlaps the next.
  Canvas diagonal(16, 12, 0xFF000000u);
  RasterLine(diagonal.View(), 1, 3, 10, 8, 0xFF404040u, 5, Blend{kBlendAdd, 255});
  for (const uint32_t pixel : diagonal.pixels) {
    ASSERT_TRUE(pixel == 0xFF000000u || pixel == 0xFF404040u);
  }
  EXPECT_EQ(LitPixels(diagonal).size(), 9u * 5u);
}

TEST_P(RasterLineTest, BlendedLinesMatchBlendedRectanglesOfTheSameColour) {
  for (const Blend blend : AllBlends()) {
    Canvas line = NoiseTarget(30, 6, 14);
    Canvas rect = line;
    RasterLine(line.View(), 2, 3, 28, 3, 0xFF5A3CC8u, 1, blend);
    RasterLine(line.View(), 4, 0, 4, 6, 0xFF5A3CC8u, 1, blend);
    RasterFillRect(rect.View(), 2, 3, 28, 4, 0xFF5A3CC8u, blend);
    RasterFillRect(rect.View(), 4, 0, 5, 6, 0xFF5A3CC8u, blend);
    ASSERT_TRUE(Same(line, rect)) << Describe(blend, false);
  }
}

TEST_P(RasterLineTest, LinesAreClippedAndSafeForAnyCoordinates) {
  Canvas got(20, 20, 0xFF000000u);
  RasterLine(got.View(), -100, -100, 1000, 1000, 0xFFFFFFFFu, 1, kNone);
  const auto lit = LitPixels(got);
  ASSERT_EQ(lit.size(), 20u);
  for (const auto& [x, y] : lit) EXPECT_EQ(x, y);

  const int kFar[] = {INT_MIN, INT_MIN / 2, -1, 0, 7, INT_MAX / 2, INT_MAX};
  for (const int a : kFar) {
    for (const int b : kFar) {
      Canvas canvas(20, 20, 0xFF000000u);
      RasterLine(canvas.View(), a, b, b, a, 0xFFFFFFFFu, 3, kNone);
      RasterLine(canvas.View(), a, 5, b, 5, 0xFFFFFFFFu, INT_MAX, kNone);
      RasterLine(canvas.View(), 5, a, 5, b, 0xFFFFFFFFu, 1, Blend{kBlendAlpha, 99});
    }
  }
  // A horizontal line through the whole plane lights exactly its visible row.
  Canvas across(20, 20, 0xFF000000u);
  RasterLine(across.View(), INT_MIN, 9, INT_MAX, 9, 0xFFFFFFFFu, 1, kNone);
  EXPECT_EQ(LitPixels(across).size(), 20u);
  EXPECT_EQ(across.At(0, 9), 0xFFFFFFFFu);
  EXPECT_EQ(across.At(19, 9), 0xFFFFFFFFu);
}

// ---- Coverage and clear -----------------------------------------------------------------

TEST_P(RasterCoverageTest, CoverageScalesTheBlendAndLeavesZeroCoverageUntouched) {
  const uint8_t mask[] = {0, 255, 128, 64, 1, 200};
  const uint32_t colour = 0xFFC08040u;
  for (const Blend blend : {kNone, Blend{kBlendAlpha, 128}, Blend{kBlendAdd, 255}, Blend{kBlendAdd, 100}}) {
    Canvas got = NoiseTarget(8, 3, 13);
    const Canvas before = got;
    RasterBlitCoverage(got.View(), mask, 3, 2, 3, 1, 1, colour, blend);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
        if (!inside || mask[(y - 1) * 3 + (x - 1)] == 0) {
          ASSERT_EQ(got.At(x, y), before.At(x, y)) << x << "," << y;
          continue;
        }
        const int coverage = mask[(y - 1) * 3 + (x - 1)];
        const int amount = blend.mode == kBlendNone ? 255 : blend.amount;
        const double weight = amount * coverage / 255.0 / 255.0;
        for (int shift = 0; shift < 24; shift += 8) {
          const int d = Channel(before.At(x, y), shift), s = Channel(colour, shift);
          const double exact = blend.mode == kBlendAdd ? std::min(255.0, d + s * weight)
                                                       : d + (s - d) * weight;
          EXPECT_LT(std::fabs(Channel(got.At(x, y), shift) - exact), 2.0) << x << "," << y;
        }
        EXPECT_EQ(got.At(x, y) >> 24, 0xFFu);
        if (coverage == 255 && amount == 255 && blend.mode != kBlendAdd) {
          EXPECT_EQ(got.At(x, y), colour);
        }
      }
    }
  }
}

TEST_P(RasterCoverageTest, ClippedAtEveryEdge) {
  std::vector<uint8_t> mask(6 * 5, 255);
  const struct {
    int x, y;
  } kPositions[] = {{-3, 1}, {7, 1}, {2, -2}, {2, 5}, {-6, 0}, {INT_MIN, INT_MAX}, {INT_MAX, 0}};
  for (const auto& p : kPositions) {
    Canvas got(10, 7, 0xFF000000u);
    RasterBlitCoverage(got.View(), mask.data(), 5, 5, 6, p.x, p.y, 0xFFFFFFFFu, kNone);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = int64_t(x) >= p.x && int64_t(x) < int64_t(p.x) + 5 &&
                            int64_t(y) >= p.y && int64_t(y) < int64_t(p.y) + 5;
        ASSERT_EQ(got.At(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << p.x << "," << p.y;
      }
    }
  }
}

TEST_P(RasterClearTest, FillsEveryPixelOfAViewAndNothingBeyondItsRows) {
  Canvas backing(12, 6, 0x11111111u);
  const PixelView inner{backing.pixels.data() + 12 + 2, 8, 4, 12};
  RasterClear(inner, 0xFF203040u);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 1 && y < 5;
      ASSERT_EQ(backing.At(x, y), inside ? 0xFF203040u : 0x11111111u) << x << "," << y;
    }
  }
}

}  // namespace

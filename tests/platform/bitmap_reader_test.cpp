/*
 * Checks the kit's bitmap reader against SDL's own loader. MakeBitmap builds 24- and 32-bit files
 * byte by byte. Read passes each file through ReadBitmapLayout and then ConvertBitmapPixels, as
 * the kit does, and ReferencePixels gives the expected ARGB pixels for the same bytes; when keyed,
 * both sides clear the alpha of key-coloured pixels. A second test alters headers and expects each
 * file to be either handed back as another kind or refused as damaged, before any pixel memory is
 * taken. The last test goes through LoadImage to see that another kind still loads keyed and that
 * a damaged file gives -1.
 */
#include "platform/bitmap_reader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/test_hooks.h"
#include "test_support.h"

namespace {

// The key as 0xRRGGBB. MakeBitmap stores it as the bytes 0, 0xFF, 0 in blue, green, red order, and
// the load test sets the same colour with SetTransparentColor(0, 255, 0).
constexpr uint32_t kKey = 0x00FF00u;

struct BitmapSpec {
  int width;
  int height;  // negative: top row stored first
  int bits;    // 24 or 32
  // When set, the compression field says bit fields, and three masks follow the 40-byte header, so
  // the pixels start 12 bytes later.
  bool bitFields = false;
};

// Little-endian, as the bitmap format's fields are; it writes bytes at through at + 3, which must
// already exist.
void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

// A bitmap with pseudo-random pixels, some of them the key colour, and junk in the padding
// and in the fourth byte of 32-bit pixels, which a reader must ignore.
std::string MakeBitmap(const BitmapSpec& spec) {
  const int rows = spec.height < 0 ? -spec.height : spec.height;
  // Rows are padded to whole 32-bit words: width 5 at 24 bits is 15 bytes, and (120 + 31) / 32 * 4
  // = 16, so each row gets one padding byte.
  const size_t stride = (size_t(spec.width) * spec.bits + 31) / 32 * 4;
  // A 14-byte file header and a 40-byte info header, plus the red, green and blue masks for bit
  // fields.
  const size_t header = 14 + 40 + (spec.bitFields ? 12 : 0);
  std::string bytes(header + stride * rows, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The file size goes at 2, the pixel offset at 10, the info header size at 14, width at 18,
  // height at 22, planes at 26, bits per pixel at 28 and compression at 30 (3 for bit fields, 0
  // for none).
  Put32(bytes, 2, uint32_t(bytes.size()));
  Put32(bytes, 10, uint32_t(header));
  Put32(bytes, 14, 40);
  Put32(bytes, 18, uint32_t(spec.width));
  Put32(bytes, 22, uint32_t(spec.height));
  bytes[26] = 1;
  bytes[28] = char(spec.bits);
  Put32(bytes, 30, spec.bitFields ? 3 : 0);
  if (spec.bitFields) {
    // Red, green and blue masks in the plain byte order. The first test expects this file to read
    // like one without masks, and the second test moves the red mask and expects kNotThisKind.
    Put32(bytes, 54, 0x00FF0000u);
    Put32(bytes, 58, 0x0000FF00u);
    Put32(bytes, 62, 0x000000FFu);
  }
  uint32_t noise = 12345;
  // A linear congruential step from a fixed seed fills every pixel byte, padding included, so each
  // run builds the same file.
  for (size_t i = header; i < bytes.size(); ++i) {
    noise = noise * 1103515245u + 12345u;
    bytes[i] = char(noise >> 16);
  }
  for (int row = 0; row < rows; ++row) {  // a key-coloured pixel on every row
    // The key goes in column row % width, so it lands in a different column on each row. For
    // 32-bit pixels only the first three bytes are set, and the fourth stays noise.
    const size_t at = header + row * stride + size_t(row % spec.width) * (spec.bits / 8);
    bytes[at] = 0;
    bytes[at + 1] = char(0xFF);
    bytes[at + 2] = 0;
  }
  return bytes;
}

// What SDL's own loader makes of the same bytes, with the key applied the same way.
std::vector<uint32_t> ReferencePixels(const std::string& bytes, bool keyed) {
  // The second argument 1 has SDL close the memory stream itself.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  EXPECT_NE(loaded, nullptr) << SDL_GetError();
  if (loaded == nullptr) return {};
  // Converting to ARGB8888 gives one 32-bit word per pixel whatever the file's depth, so rows can
  // be read as uint32_t using the surface pitch.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < converted->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                        y * converted->pitch);
    for (int x = 0; x < converted->w; ++x) {
      const uint32_t rgb = row[x] & 0x00FFFFFFu;
      // When keyed, a key-coloured pixel keeps alpha 0; every other pixel, and every pixel when
      // unkeyed, is made opaque.
      pixels.push_back(keyed && rgb == kKey ? rgb : rgb | 0xFF000000u);
    }
  }
  SDL_FreeSurface(converted);
  return pixels;
}

// As the kit loads a picture: the layout from the file's first bytes when it is loaded,
// the pixels from the whole file when it is first drawn.
kit::BitmapRead Read(const std::string& bytes, bool keyed, kit::PixelStore& pixels, int& width, int& height) {
  const auto* file = reinterpret_cast<const uint8_t*>(bytes.data());
  kit::BitmapLayout layout;
  // The layout sees at most kBitmapHeaderBytes of the file but is told the full size, so it can
  // weigh the promised pixels against what the file holds.
  const kit::BitmapRead kind =
      kit::ReadBitmapLayout(file, std::min(bytes.size(), kit::kBitmapHeaderBytes), bytes.size(), layout);
  if (kind != kit::BitmapRead::kDone) return kind;
  // The store is sized only after kDone; on any other result, pixels, width and height are left as
  // they were.
  pixels.resize(size_t(layout.width) * layout.height);
  kit::ConvertBitmapPixels(file, layout, kit::ColourKey{keyed, kKey}, pixels.data());
  width = layout.width;
  height = layout.height;
  return kind;
}

TEST(BitmapReaderTest, PicturesReadAsSdlsLoaderReadsThemWithTheKeyApplied) {
  const struct {
    const char* name;
    BitmapSpec spec;
  } kCases[] = {
      {"24-bit, rows padded, bottom row first", {5, 3, 24}},
      {"24-bit, top row first", {7, -4, 24}},
      {"24-bit, one pixel", {1, 1, 24}},
      {"32-bit", {3, 5, 32}},
      {"32-bit with the usual bit fields", {6, 2, 32, true}},
  };
  for (const auto& c : kCases) {
    const std::string bytes = MakeBitmap(c.spec);
    // Each picture is read keyed and unkeyed, and each read is compared with its own reference.
    for (const bool keyed : {true, false}) {
      kit::PixelStore pixels;
      int width = 0;
      int height = 0;
      ASSERT_EQ(Read(bytes, keyed, pixels, width, height), kit::BitmapRead::kDone) << c.name;
      EXPECT_EQ(width, c.spec.width) << c.name;
      // A negative height (top row first) still reports a positive row count.
      EXPECT_EQ(height, c.spec.height < 0 ? -c.spec.height : c.spec.height) << c.name;
      const std::vector<uint32_t> expected = ReferencePixels(bytes, keyed);
      EXPECT_EQ(std::vector<uint32_t>(pixels.begin(), pixels.end()), expected) << c.name << " keyed " << keyed;
    }
  }
}

TEST(BitmapReaderTest, OtherKindsAreLeftToTheGeneralLoaderAndImpossibleOnesRefused) {
  std::string paletted = MakeBitmap({4, 2, 24});
  // Byte 28 is bits per pixel, and 8 means a palette.
  paletted[28] = 8;
  std::string oddFields = MakeBitmap({4, 2, 32, true});
  // Overwrites the red mask with the blue one, so the masks no longer match the usual layout.
  Put32(oddFields, 54, 0x000000FFu);
  std::string coreHeader = MakeBitmap({4, 2, 24});
  // An info header size of 12 is the older, shorter header.
  Put32(coreHeader, 14, 12);
  std::string zeroWidth = MakeBitmap({4, 2, 24});
  Put32(zeroWidth, 18, 0);
  std::string lowestHeight = MakeBitmap({4, 2, 24});
  // INT_MIN has no positive int, so its row count cannot come from negating it.
  Put32(lowestHeight, 22, uint32_t(INT_MIN));
  std::string hugeWidth = MakeBitmap({4, 2, 24});
  Put32(hugeWidth, 18, 1u << 20);
  std::string pixelsInsideHeader = MakeBitmap({4, 2, 24});
  // A pixel offset of 20 falls inside the 54 header bytes.
  Put32(pixelsInsideHeader, 10, 20);
  std::string cutShort = MakeBitmap({4, 3, 24});
  cutShort.resize(cutShort.size() - 1);
  std::string promisesTooMuch = MakeBitmap({4, 3, 24});
  // 16000 by 16000 is 256,000,000 pixels, over a gigabyte at four bytes each, promised by a file
  // of under a hundred bytes.
  Put32(promisesTooMuch, 18, 16000);
  Put32(promisesTooMuch, 22, 16000);
  const struct {
    const char* name;
    std::string bytes;
    kit::BitmapRead expected;
  } kCases[] = {
      {"not a bitmap", "PK\x03\x04 and the rest of some other file", kit::BitmapRead::kNotThisKind},
      {"too short for a header", "BM\x10", kit::BitmapRead::kNotThisKind},
      {"8-bit", paletted, kit::BitmapRead::kNotThisKind},
      {"unusual bit fields", oddFields, kit::BitmapRead::kNotThisKind},
      {"old 12-byte header", coreHeader, kit::BitmapRead::kNotThisKind},
      {"no columns", zeroWidth, kit::BitmapRead::kDamaged},
      {"height that has no positive", lowestHeight, kit::BitmapRead::kDamaged},
      {"a million columns", hugeWidth, kit::BitmapRead::kDamaged},
      {"pixels inside the header", pixelsInsideHeader, kit::BitmapRead::kDamaged},
      {"last row cut short", cutShort, kit::BitmapRead::kDamaged},
      {"a gigabyte of pixels promised by a tiny file", promisesTooMuch, kit::BitmapRead::kDamaged},
  };
  for (const auto& c : kCases) {
    kit::PixelStore pixels;
    int width = -1;
    int height = -1;
    EXPECT_EQ(Read(c.bytes, true, pixels, width, height), c.expected) << c.name;
  }
  // Refused before any pixel buffer is sized: a hostile header costs no memory.
  kit::PixelStore pixels;
  int width = 0;
  int height = 0;
  ASSERT_EQ(Read(promisesTooMuch, true, pixels, width, height), kit::BitmapRead::kDamaged);
  // A capacity still at 0 shows that resize was never reached.
  EXPECT_EQ(pixels.capacity(), 0u);
}

class BitmapLoadTest : public HeadlessKitTest {};

TEST_F(BitmapLoadTest, LoadImageFallsBackForOtherKindsAndRefusesDamagedPictures) {
  ScratchDir dir("bitmap_load");
  // An 8-bit picture with a key-coloured palette entry goes through the general loader and
  // still gets the key.
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(indexed, nullptr);
  // Palette entry 0 is the key colour, and entry 1 is an ordinary opaque colour.
  const SDL_Color colours[2] = {{0, 255, 0, 255}, {10, 20, 30, 255}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
  for (int y = 0; y < 2; ++y) {
    // Indexed through pitch, since an 8-bit surface's rows may be wider than 3 bytes; the entries
    // alternate like a checkerboard.
    for (int x = 0; x < 3; ++x) static_cast<uint8_t*>(indexed->pixels)[y * indexed->pitch + x] = uint8_t((x + y) % 2);
  }
  const std::string palettedPath = dir.File("paletted.bmp");
  ASSERT_EQ(SDL_SaveBMP(indexed, palettedPath.c_str()), 0);
  SDL_FreeSurface(indexed);
  std::string cut = MakeBitmap({4, 3, 24});
  cut.resize(cut.size() - 5);
  const std::string cutPath = dir.File("cut.bmp");
  WriteFile(cutPath, cut);

  SetTransparentColor(0, 255, 0);
  const int paletted = LoadImage(palettedPath.c_str(), 0);
  ASSERT_GT(paletted, 0);
  ConstPixelView view{};
  ASSERT_TRUE(KitImagePixels(paletted, &view));
  ASSERT_EQ(view.width, 3);
  ASSERT_EQ(view.height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Key entries keep their colour with alpha 0. Entry 1 (red 10, green 20, blue 30) becomes
      // the opaque 0xFF0A141E.
      const uint32_t expected = (x + y) % 2 == 0 ? 0x0000FF00u : 0xFF0A141Eu;
      EXPECT_EQ(view.pixels[y * view.pitch + x], expected) << x << "," << y;
    }
  }
  // A damaged bitmap gives -1 instead of going to the general loader.
  EXPECT_EQ(LoadImage(cutPath.c_str(), 0), -1);
}

}  // namespace

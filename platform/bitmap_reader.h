// Reads the game's pictures straight into the kit's pixels. The pictures are uncompressed
// 24- or 32-bit bitmaps; reading them row by row into their final buffer, with the
// transparent colour applied on the way, costs one pass over the pixels instead of the
// several that a general loader and a separate conversion take. Only platform/ includes this.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/uninitialised_buffer.h"

namespace kit {

// Every pixel is written by the reader, so the buffer skips the zero-fill.
using PixelStore = std::vector<uint32_t, UninitialisedAllocator<uint32_t>>;

// How transparent pixels are marked: with a key, pixels of that colour get alpha 0 and
// every other pixel is opaque; without one, every pixel is opaque.
struct ColourKey {
  bool enabled = false;
  uint32_t rgb = 0;
};

enum class BitmapRead { kDone, kNotThisKind, kDamaged };

// Where an uncompressed 24- or 32-bit bitmap keeps its pixels.
struct BitmapLayout {
  int width = 0;
  int height = 0;  // always positive; topDown says which row comes first
  bool topDown = false;
  int bytesPerPixel = 0;
  uint32_t pixelOffset = 0;
  size_t stride = 0;
};

// The most of a file's first bytes that ReadBitmapLayout looks at.
constexpr size_t kBitmapHeaderBytes = 66;

// Reads the layout from the first `available` bytes of a file of fileSize bytes.
// kNotThisKind: some other kind of bitmap, or not one; kDamaged: one of these, but its
// header is impossible or its pixels would run past the end of the file.
BitmapRead ReadBitmapLayout(const uint8_t* header, size_t available, uint64_t fileSize, BitmapLayout& layout);

// Converts the pixels of a whole file, whose layout ReadBitmapLayout accepted with this
// file's size, into width * height pixels (top row first, 0xAARRGGBB).
void ConvertBitmapPixels(const uint8_t* file, const BitmapLayout& layout, const ColourKey& key, uint32_t* pixels);

// Marks transparent pixels in place, for pictures read by another loader.
void ApplyColourKey(uint32_t* pixels, size_t count, const ColourKey& key);

}  // namespace kit

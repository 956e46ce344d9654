#include "platform/bitmap_reader.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;  // the smallest header that carries the fields read here
constexpr int kLargestSide = 16384;
constexpr uint32_t kPlainRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kOpaque = 0xFF000000u;

uint16_t Read16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

uint32_t Read32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// 32-bit pictures with bit fields are read here only when the fields are the usual ones.
bool UsualBitFields(const uint8_t* header) {
  return Read32(header + 54) == 0x00FF0000u && Read32(header + 58) == 0x0000FF00u &&
         Read32(header + 62) == 0x000000FFu;
}

inline uint32_t Keyed(uint32_t rgb, const ColourKey& key) {
  return key.enabled && rgb == key.rgb ? rgb : rgb | kOpaque;
}

// Pixels but the last are read as whole words (the byte past each is the next pixel's); the
// last is read byte by byte, since the row may end the file.
void ConvertRow24(const uint8_t* row, uint32_t* out, int width, const ColourKey& key) {
  const int last = width - 1;
  for (int x = 0; x < last; ++x) {
    uint32_t word;
    std::memcpy(&word, row + size_t(x) * 3, 4);
    out[x] = Keyed(word & 0x00FFFFFFu, key);
  }
  const uint8_t* pixel = row + size_t(last) * 3;
  out[last] = Keyed(uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16, key);
}

void ConvertRow32(const uint8_t* row, uint32_t* out, int width, const ColourKey& key) {
  for (int x = 0; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + size_t(x) * 4, 4);
    out[x] = Keyed(word & 0x00FFFFFFu, key);
  }
}

}  // namespace

BitmapRead ReadBitmapLayout(const uint8_t* header, size_t available, uint64_t fileSize, BitmapLayout& layout) {
  if (available < kFileHeaderBytes + 4 || header[0] != 'B' || header[1] != 'M') return BitmapRead::kNotThisKind;
  const uint32_t infoBytes = Read32(header + 14);
  if (infoBytes < kInfoHeaderBytes || available < kFileHeaderBytes + kInfoHeaderBytes) return BitmapRead::kNotThisKind;

  const int32_t width = int32_t(Read32(header + 18));
  const int32_t height = int32_t(Read32(header + 22));
  const uint16_t bits = Read16(header + 28);
  const uint32_t compression = Read32(header + 30);
  const bool plain = compression == kPlainRgb && (bits == 24 || bits == 32);
  // The three masks follow the 40-byte header, or are its next fields in the longer ones.
  const bool fields = compression == kBitFields && bits == 32 && available >= kBitmapHeaderBytes &&
                      UsualBitFields(header);
  if (!plain && !fields) return BitmapRead::kNotThisKind;

  if (width <= 0 || width > kLargestSide || height == 0 || height < -kLargestSide || height > kLargestSide) {
    return BitmapRead::kDamaged;
  }
  layout.width = width;
  layout.height = height < 0 ? -height : height;
  layout.topDown = height < 0;
  layout.bytesPerPixel = bits / 8;
  layout.stride = (size_t(width) * bits + 31) / 32 * 4;
  layout.pixelOffset = Read32(header + 10);
  const uint32_t masks = compression == kBitFields && infoBytes == kInfoHeaderBytes ? 12 : 0;
  if (layout.pixelOffset < kFileHeaderBytes + infoBytes + masks) return BitmapRead::kDamaged;
  // A header may promise far more pixels than the file holds: refuse before sizing for them.
  if (uint64_t(layout.pixelOffset) + uint64_t(layout.stride) * uint64_t(layout.height) > fileSize) {
    return BitmapRead::kDamaged;
  }
  return BitmapRead::kDone;
}

void ConvertBitmapPixels(const uint8_t* file, const BitmapLayout& layout, const ColourKey& key, uint32_t* pixels) {
  for (int stored = 0; stored < layout.height; ++stored) {
    const uint8_t* row = file + layout.pixelOffset + size_t(stored) * layout.stride;
    const int y = layout.topDown ? stored : layout.height - 1 - stored;
    uint32_t* out = pixels + size_t(y) * layout.width;
    if (layout.bytesPerPixel == 3) {
      ConvertRow24(row, out, layout.width, key);
    } else {
      ConvertRow32(row, out, layout.width, key);
    }
  }
}

void ApplyColourKey(uint32_t* pixels, size_t count, const ColourKey& key) {
  for (size_t i = 0; i < count; ++i) pixels[i] = Keyed(pixels[i] & 0x00FFFFFFu, key);
}

}  // namespace kit

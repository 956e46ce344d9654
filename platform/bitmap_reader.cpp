#include "platform/bitmap_reader.h"

#include <cstring>

namespace kit {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;  // the smallest header that carries the fields read here
constexpr int kLargestSide = 16384;
constexpr uint32_t kPlainRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kOpaque = 0xFF000000u;

uint16_t Read16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

uint32_t Read32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

struct Layout {
  int width = 0;
  int height = 0;  // always positive; topDown says which row comes first
  bool topDown = false;
  int bytesPerPixel = 0;
  uint32_t pixelOffset = 0;
  size_t stride = 0;
};

// 32-bit pictures with bit fields are read here only when the fields are the usual ones.
bool UsualBitFields(const uint8_t* header) {
  return Read32(header + 54) == 0x00FF0000u && Read32(header + 58) == 0x0000FF00u &&
         Read32(header + 62) == 0x000000FFu;
}

BitmapRead ReadLayout(SDL_RWops* stream, Layout& layout) {
  uint8_t header[kFileHeaderBytes + kInfoHeaderBytes + 12] = {};
  if (SDL_RWread(stream, header, 1, kFileHeaderBytes + 4) != kFileHeaderBytes + 4) return BitmapRead::kNotThisKind;
  if (header[0] != 'B' || header[1] != 'M') return BitmapRead::kNotThisKind;
  const uint32_t infoBytes = Read32(header + 14);
  if (infoBytes < kInfoHeaderBytes) return BitmapRead::kNotThisKind;
  const size_t rest = kInfoHeaderBytes - 4;
  if (SDL_RWread(stream, header + kFileHeaderBytes + 4, 1, rest) != rest) return BitmapRead::kNotThisKind;

  const int32_t width = int32_t(Read32(header + 18));
  const int32_t height = int32_t(Read32(header + 22));
  const uint16_t bits = Read16(header + 28);
  const uint32_t compression = Read32(header + 30);
  const bool plain = compression == kPlainRgb && (bits == 24 || bits == 32);
  // The three masks follow the 40-byte header, or are its next fields in the longer ones.
  const bool fields = compression == kBitFields && bits == 32 &&
                      SDL_RWread(stream, header + kFileHeaderBytes + kInfoHeaderBytes, 1, 12) == 12 &&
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
  return BitmapRead::kDone;
}

inline uint32_t Keyed(uint32_t rgb, const ColourKey& key) {
  return key.enabled && rgb == key.rgb ? rgb : rgb | kOpaque;
}

// The row buffer holds a spare byte past the row, so the last pixel can be read as a word.
void ConvertRow24(const uint8_t* row, uint32_t* out, int width, const ColourKey& key) {
  for (int x = 0; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + size_t(x) * 3, 4);
    out[x] = Keyed(word & 0x00FFFFFFu, key);
  }
}

void ConvertRow32(const uint8_t* row, uint32_t* out, int width, const ColourKey& key) {
  for (int x = 0; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + size_t(x) * 4, 4);
    out[x] = Keyed(word & 0x00FFFFFFu, key);
  }
}

}  // namespace

BitmapRead ReadPlainBitmap(SDL_RWops* stream, const ColourKey& key, PixelStore& pixels, int& width,
                           int& height) {
  Layout layout;
  const BitmapRead kind = ReadLayout(stream, layout);
  if (kind != BitmapRead::kDone) return kind;
  // A header may promise far more pixels than the file holds: refuse before sizing for them.
  const Sint64 fileSize = SDL_RWsize(stream);
  if (fileSize >= 0 && Sint64(layout.pixelOffset) + Sint64(layout.stride) * layout.height > fileSize) {
    return BitmapRead::kDamaged;
  }
  if (SDL_RWseek(stream, layout.pixelOffset, RW_SEEK_SET) != Sint64(layout.pixelOffset)) return BitmapRead::kDamaged;

  thread_local std::vector<uint8_t> row;
  row.resize(layout.stride + 4);
  pixels.resize(size_t(layout.width) * layout.height);
  for (int stored = 0; stored < layout.height; ++stored) {
    if (SDL_RWread(stream, row.data(), 1, layout.stride) != layout.stride) return BitmapRead::kDamaged;
    const int y = layout.topDown ? stored : layout.height - 1 - stored;
    uint32_t* out = pixels.data() + size_t(y) * layout.width;
    if (layout.bytesPerPixel == 3) {
      ConvertRow24(row.data(), out, layout.width, key);
    } else {
      ConvertRow32(row.data(), out, layout.width, key);
    }
  }
  width = layout.width;
  height = layout.height;
  return BitmapRead::kDone;
}

void ApplyColourKey(uint32_t* pixels, size_t count, const ColourKey& key) {
  for (size_t i = 0; i < count; ++i) pixels[i] = Keyed(pixels[i] & 0x00FFFFFFu, key);
}

}  // namespace kit

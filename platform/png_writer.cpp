/*
 * Builds a whole PNG file in memory and writes it in one go. RawScanlines turns the pixels into
 * unfiltered rows of RGB or RGBA bytes, and zlib compresses them into a single IDAT chunk.
 * AppendChunk frames IHDR, IDAT and IEND, each with its length and CRC. Bad arguments, a
 * compression failure or a failed write all return false.
 */
#include "platform/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

// PNG stores numbers most significant byte first: 640 becomes 00 00 02 80.
void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void AppendChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and data but not the length, hence the start at typeStart.
  const uLong crc = crc32(0, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  AppendBigEndian32(out, static_cast<uint32_t>(crc));
}

// PNG colour types.
constexpr uint8_t kTruecolour = 2;
constexpr uint8_t kTruecolourWithAlpha = 6;

// Each row starts with filter type 0 (none); zlib does the real work.
std::vector<uint8_t> RawScanlines(const uint32_t* pixels, int width, int height, int pitch, bool alpha) {
  std::vector<uint8_t> raw;
  // Each row is one filter byte plus 3 or 4 bytes per pixel, so a 640-wide RGB row takes 1921
  // bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + (alpha ? 4 : 3) * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    // `pitch` counts pixels, not bytes, because it is added to a uint32_t pointer.
    const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      // Red, green and blue come from bits 16, 8 and 0, and alpha from the top byte, as 0xAARRGGBB
      // lays them out.
      raw.push_back(static_cast<uint8_t>(row[x] >> 16));
      raw.push_back(static_cast<uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<uint8_t>(row[x]));
      if (alpha) raw.push_back(static_cast<uint8_t>(row[x] >> 24));
    }
  }
  return raw;
}

bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int pitch, bool alpha) {
  if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  const std::vector<uint8_t> raw = RawScanlines(pixels, width, height, pitch, alpha);
  // compressBound gives the largest possible output, so compress2 has room, and it writes the
  // actual length back into compressedSize.
  uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> compressed(compressedSize);
  if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    return false;
  }
  compressed.resize(compressedSize);

  std::vector<uint8_t> header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  // 8 bits, the colour type, deflate, no filter, no interlace
  header.insert(header.end(), {8, alpha ? kTruecolourWithAlpha : kTruecolour, 0, 0, 0});

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", {});

  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose runs even after a short write, so the file is closed either way; both steps must
  // succeed.
  return std::fclose(out) == 0 && written;
}

}  // namespace

bool WriteRgbPng(const char* path, const uint32_t* pixels, int width, int height, int pitch) {
  return WritePng(path, pixels, width, height, pitch, false);
}

bool WriteRgbaPng(const char* path, const uint32_t* pixels, int width, int height, int pitch) {
  return WritePng(path, pixels, width, height, pitch, true);
}

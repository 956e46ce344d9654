/*
 * Checks the PNG writers by taking their files apart again. DecodeChunks walks the chunks after
 * the signature and checks each CRC with zlib. It then reads the size and colour type from IHDR
 * and inflates the joined IDAT data into rows, each starting with a filter byte, which the tests
 * compare byte for byte. The buffers handed to the writers are wider than the picture, so the
 * pitch argument is exercised too.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// PNG stores lengths, sizes and CRCs most significant byte first.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
         (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// Walks the chunks, checking each CRC, and returns the inflated image data.
std::vector<uint8_t> DecodeChunks(const std::string& png, uint32_t* width, uint32_t* height,
                                  uint8_t* colourType = nullptr) {
  std::string idat;
  size_t channels = 3;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes plus the
  // data. The 8 bytes skipped are the signature.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian32(png, at);
    const std::string type = png.substr(at + 4, 4);
    // The CRC covers the type and the data but not the length.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(BigEndian32(png, at + 8 + length), crc) << type;
    if (type == "IHDR") {
      *width = BigEndian32(png, at + 8);
      *height = BigEndian32(png, at + 12);
      // The colour type is the tenth byte of the IHDR data, after width, height and bit depth.
      // Type 6 means RGB with alpha, and anything else is read here as three channels.
      const uint8_t type = static_cast<uint8_t>(png[at + 17]);
      channels = type == 6 ? 4 : 3;
      if (colourType != nullptr) *colourType = type;
    }
    // The image data may be split over several IDAT chunks, and only their joined bytes form the
    // zlib stream.
    if (type == "IDAT") idat += png.substr(at + 8, length);
    at += 12 + length;
  }
  // Each row starts with one filter byte, so a 3x2 RGB picture inflates to 2 * (1 + 9) = 20 bytes.
  std::vector<uint8_t> raw(*height * (1 + channels * *width));
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()), Z_OK);
  // Inflating to fewer bytes than expected fails here even when uncompress returns Z_OK.
  EXPECT_EQ(rawSize, raw.size());
  return raw;
}

TEST(PngWriterTest, WritesTheVisiblePixelsOfAView) {
  const ScratchDir dir("png");
  // A 3x2 picture inside a buffer 4 pixels wide: the fourth column must not appear.
  const std::vector<uint32_t> pixels = {0xFF102030, 0x00405060, 0xFFFFFFFF, 0xDEADBEEF,
                                        0xFF000000, 0xFFAABBCC, 0xFF010203, 0xDEADBEEF};
  ASSERT_TRUE(WriteRgbPng(dir.File("a.png").c_str(), pixels.data(), 3, 2, 4));
  const std::string png = ReadFile(dir.File("a.png"));
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  uint32_t width = 0, height = 0;
  const std::vector<uint8_t> raw = DecodeChunks(png, &width, &height);
  EXPECT_EQ(width, 3u);
  EXPECT_EQ(height, 2u);
  // Each row starts with filter type 0. The alpha of 0x00405060 is dropped, and the fourth
  // column's 0xDEADBEEF never appears.
  const std::vector<uint8_t> expected = {0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xFF, 0xFF, 0xFF,
                                         0, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03};
  EXPECT_EQ(raw, expected);
}

// Icons keep their transparent ground: each pixel's alpha follows its colour.
TEST(PngWriterTest, KeepsAlphaWhenAskedTo) {
  const ScratchDir dir("png");
  const std::vector<uint32_t> pixels = {0xFF102030, 0x00405060, 0x80FFFFFF, 0xDEADBEEF};
  ASSERT_TRUE(WriteRgbaPng(dir.File("a.png").c_str(), pixels.data(), 3, 1, 4));
  uint32_t width = 0, height = 0;
  uint8_t colourType = 0;
  const std::vector<uint8_t> raw = DecodeChunks(ReadFile(dir.File("a.png")), &width, &height, &colourType);
  EXPECT_EQ(colourType, 6);  // truecolour with alpha
  // The alpha byte follows each pixel's blue byte, so 0x80FFFFFF becomes FF FF FF 80.
  const std::vector<uint8_t> expected = {0, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x00, 0xFF, 0xFF, 0xFF, 0x80};
  EXPECT_EQ(raw, expected);
}

TEST(PngWriterTest, ReportsAnUnwritablePath) {
  const uint32_t pixel = 0;
  // A folder that does not exist makes both writers return false.
  EXPECT_FALSE(WriteRgbPng("/nonexistent-folder/a.png", &pixel, 1, 1, 1));
  EXPECT_FALSE(WriteRgbaPng("/nonexistent-folder/a.png", &pixel, 1, 1, 1));
}

}  // namespace

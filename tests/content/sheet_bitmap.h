// Reading the generated sheets back in the content tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheet_test {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kKey{0, 255, 0};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Opaque(int x, int y) const { return !(At(x, y) == kKey); }
};

// An uncompressed, bottom-up 24-bit BMP; width 0 for anything else.
Bitmap DecodeBmp24(const std::string& bytes);

// Pixels that look greenish (by the caller's rule) and touch the key colour: what a soft
// edge blended into the transparent green leaves behind.
int CountGreenFringe(const Bitmap& bitmap, bool (*isGreenish)(Rgb));

// The file name (without folder) of the sheet with this image number, e.g. "VTN_Shot01.bmp".
std::string SheetFileName(int sheet);

}  // namespace sheet_test

// Running the picture generators and reading the sheets they write back in the content
// tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "facts/image_table.h"
#include "test_support.h"

namespace sheet_test {

// The sheets each picture generator writes.
inline constexpr int kSpriteSheets[] = {image_table::kCharacter, image_table::kShot,    image_table::kEffect1,
                                        image_table::kEffect2,   image_table::kEffect3, image_table::kEnemy1,
                                        image_table::kEnemy2};
inline constexpr int kScreenSheets[] = {image_table::kTitle,  image_table::kMainFrame, image_table::kSystem,
                                        image_table::kStand1, image_table::kStand2,    image_table::kStrings,
                                        image_table::kWeaponStand};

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

// One run of a picture generator program (e.g. "vortane_spritegen") into a fresh folder.
struct GeneratorRun {
  std::unique_ptr<ScratchDir> folder;
  int exitCode = -1;
};
GeneratorRun RunGenerator(const std::string& program, const std::string& folderName);
// A sheet as the build generated it; width 0 when it is missing or no 24-bit BMP.
Bitmap LoadSheet(int sheet);

// A numbered image's place on its sheet, as the image table cuts it.
struct Cell {
  int number;
  int x, y, width, height;
};
std::vector<Cell> CellsOf(int sheet);
Cell CellOf(int image);  // all zero for a number no cut gives

}  // namespace sheet_test

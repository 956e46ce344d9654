/*
 * Reads the picture sheets back for the content tests and runs the generator programs. LoadSheet
 * finds a sheet's file name in image_table::kSheets, reads the build's copy and decodes it with
 * DecodeBmp24 into top-down RGB rows. CellsOf and CellOf lay out numbered images from
 * image_table::kCuts. Failures come back as width 0, an empty name or an all-zero cell rather than
 * errors.
 */
#include "content/sheet_bitmap.h"

#include <cstdlib>
#include <map>

#include "content/generated_content.h"
#include "facts/image_table.h"

namespace sheet_test {

namespace {

// Little-endian: the byte at `at` is lowest, so bytes 36 00 00 00 give 54. The caller must keep
// at+3 inside the string.
uint32_t Little32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

Bitmap DecodeBmp24(const std::string& bytes) {
  Bitmap bitmap;
  // 54 bytes is the 14-byte file header plus the 40-byte info header that the fields read below
  // sit in.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return bitmap;
  const size_t offset = Little32(bytes, 10);
  const int width = static_cast<int>(Little32(bytes, 18));
  const int height = static_cast<int>(Little32(bytes, 22));
  const int bitsPerPixel = static_cast<uint8_t>(bytes[28]) | (static_cast<uint8_t>(bytes[29]) << 8);
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  // Offset 30 is the compression field. A top-down file stores a negative height, so it is
  // rejected by height <= 0.
  if (bitsPerPixel != 24 || Little32(bytes, 30) != 0 || width <= 0 || height <= 0 ||
      bytes.size() < offset + stride * height) {
    return bitmap;
  }
  bitmap.width = width;
  bitmap.height = height;
  for (int y = 0; y < height; ++y) {
    // The file stores the bottom row first.
    const char* row = bytes.data() + offset + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // Each pixel is stored blue, green, red.
      bitmap.pixels.push_back({static_cast<uint8_t>(row[3 * x + 2]), static_cast<uint8_t>(row[3 * x + 1]),
                               static_cast<uint8_t>(row[3 * x])});
    }
  }
  return bitmap;
}

int CountGreenFringe(const Bitmap& bitmap, bool (*isGreenish)(Rgb)) {
  int fringe = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (!isGreenish(bitmap.At(x, y))) continue;
      const bool nextToKey = (x > 0 && !bitmap.Opaque(x - 1, y)) || (y > 0 && !bitmap.Opaque(x, y - 1)) ||
                             (x + 1 < bitmap.width && !bitmap.Opaque(x + 1, y)) ||
                             (y + 1 < bitmap.height && !bitmap.Opaque(x, y + 1));
      if (nextToKey) ++fringe;
    }
  }
  return fringe;
}

std::string SheetFileName(int sheet) {
  for (const auto& entry : image_table::kSheets) {
    if (entry.number != sheet) continue;
    const std::string path = entry.path;
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
  }
  return {};
}

GeneratorRun RunGenerator(const std::string& program, const std::string& folderName) {
  GeneratorRun run;
  run.folder = std::make_unique<ScratchDir>(folderName);
  const std::string command = "'" + std::string(VORTANE_TOOLS_DIR) + "/" + program + "' '" +
                              run.folder->path().string() + "' >/dev/null 2>&1";
  run.exitCode = std::system(command.c_str());
  return run;
}

Bitmap LoadSheet(int sheet) { return DecodeBmp24(ReadFile(GeneratedFile(SheetFileName(sheet)))); }

std::vector<Cell> CellsOf(int sheet) {
  std::vector<Cell> cells;
  for (const auto& cut : image_table::kCuts) {
    if (cut.sheet != sheet) continue;
    for (int number = cut.first; number <= cut.last; ++number) {
      // A cut's images sit side by side in one row: with first 10 and width 12, image 12 starts at
      // cut.x + 24.
      cells.push_back({number, cut.x + (number - cut.first) * cut.width, cut.y, cut.width, cut.height});
    }
  }
  return cells;
}

Cell CellOf(int image) {
  for (const auto& cut : image_table::kCuts) {
    if (image >= cut.first && image <= cut.last) {
      return {image, cut.x + (image - cut.first) * cut.width, cut.y, cut.width, cut.height};
    }
  }
  return {0, 0, 0, 0, 0};
}

}  // namespace sheet_test

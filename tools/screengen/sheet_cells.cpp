/*
 * Looks up sprite-sheet geometry in image_table. An image number gives the rectangle of its cut,
 * and a sheet number gives the extent that covers all of that sheet's cuts. A sheet number also
 * gives its bare file name. An unknown image or sheet number prints a message and aborts instead
 * of returning a value.
 */
#include "tools/screengen/sheet_cells.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "facts/image_table.h"

namespace screens {

Rect CellOf(int imageNumber) {
  for (const auto& cut : image_table::kCuts) {
    if (imageNumber < cut.first || imageNumber > cut.last) continue;
    // A cut lays its images in one horizontal row. For example, with first 10, x 0 and width 16,
    // image 13 starts at x 48.
    return Rect{cut.x + (imageNumber - cut.first) * cut.width, cut.y, cut.width, cut.height};
  }
  std::fprintf(stderr, "no cell for image %d\n", imageNumber);
  std::abort();
}

Rect SheetBounds(int sheetNumber) {
  Rect bounds;
  for (const auto& cut : image_table::kCuts) {
    if (cut.sheet != sheetNumber) continue;
    // A row holds last - first + 1 images. A sheet with no cuts stays 0 by 0.
    bounds.width = std::max(bounds.width, cut.x + (cut.last - cut.first + 1) * cut.width);
    bounds.height = std::max(bounds.height, cut.y + cut.height);
  }
  return bounds;
}

std::string SheetFileName(int sheetNumber) {
  for (const auto& sheet : image_table::kSheets) {
    if (sheet.number != sheetNumber) continue;
    const std::string path = sheet.path;
    // With no slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
  }
  std::fprintf(stderr, "no sheet %d\n", sheetNumber);
  std::abort();
}

}  // namespace screens

/*
 * Copies cells of the generated sheets into preview pictures the way the game draws sprites,
 * skipping key-green pixels and anything outside the target. An image number is resolved to its
 * sheet through image_table::kCuts and to its rectangle through CellOf; Crop and WriteZoomed
 * prepare the enlarged PNG details.
 */
#include "tools/screengen/mockup_drawing.h"

#include "facts/image_table.h"
#include "tools/screengen/sheet_cells.h"

namespace screens {

namespace {

constexpr int kMenuAdvance = 13;
constexpr int kFirstLetterImage = 201;
constexpr int kFirstDigitImage = 230;

const Canvas& SheetOfImage(const SheetSet& sheets, int imageNumber) {
  for (const auto& cut : image_table::kCuts) {
    if (imageNumber >= cut.first && imageNumber <= cut.last) return sheets.at(cut.sheet);
  }
  // An image number outside every cut falls back to whichever sheet sheets.begin() returns.
  return sheets.begin()->second;
}

void PutKeyed(Canvas& target, int x, int y, Rgb pixel) {
  if (pixel == content::kKeyGreen || !target.Inside(x, y)) return;
  target.At(x, y) = pixel;
}

}  // namespace

void DrawImage(Canvas& target, const SheetSet& sheets, int imageNumber, int x, int y) {
  const Canvas& sheet = SheetOfImage(sheets, imageNumber);
  const Rect cell = CellOf(imageNumber);
  for (int dy = 0; dy < cell.height; ++dy) {
    for (int dx = 0; dx < cell.width; ++dx) PutKeyed(target, x + dx, y + dy, sheet.At(cell.x + dx, cell.y + dy));
  }
}

void DrawImageStretched(Canvas& target, const SheetSet& sheets, int imageNumber, int x0, int y0, int x1, int y1) {
  const Canvas& sheet = SheetOfImage(sheets, imageNumber);
  const Rect cell = CellOf(imageNumber);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // The source column is the target offset scaled by cell width over rectangle width: an
      // 8-pixel cell stretched to 160 maps offset 100 to column 5. An empty or inverted rectangle
      // runs no iteration, so the division is never reached.
      const int sx = cell.x + (x - x0) * cell.width / (x1 - x0);
      const int sy = cell.y + (y - y0) * cell.height / (y1 - y0);
      PutKeyed(target, x, y, sheet.At(sx, sy));
    }
  }
}

void DrawMenuText(Canvas& target, const SheetSet& sheets, int x, int y, const std::string& text) {
  int pen = x;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') DrawImage(target, sheets, kFirstLetterImage + (c - 'A'), pen, y - kMenuGlyphRaise);
    if (c >= '0' && c <= '9') DrawImage(target, sheets, kFirstDigitImage + (c - '0'), pen, y - kMenuGlyphRaise);
    pen += kMenuAdvance;
  }
}

Canvas Crop(const Canvas& picture, Rect area) {
  Canvas crop = content::MakeCanvas(area.width, area.height);
  // Pasting at the negated corner moves the area's top-left to (0, 0) of the crop.
  content::Paste(crop, picture, -area.x, -area.y, false);
  return crop;
}

bool WriteZoomed(const Canvas& picture, int scale, const std::string& path) {
  Canvas zoomed = content::MakeCanvas(picture.width * scale, picture.height * scale);
  for (int y = 0; y < zoomed.height; ++y) {
    // Each source pixel becomes a scale by scale block; with scale 3, output columns 0 to 2 all
    // read column 0.
    for (int x = 0; x < zoomed.width; ++x) zoomed.At(x, y) = picture.At(x / scale, y / scale);
  }
  return content::WritePng(zoomed, path);
}

}  // namespace screens

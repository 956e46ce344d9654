/*
 * Builds each sprite sheet from the image cut table. CellsOf expands each cut on a sheet into
 * cells laid left to right, keeping the first image number for any cell position that repeats.
 * BuildSheet sizes the canvas to the furthest cell edge. It asks PainterOf for the strip painter
 * covering each cell's number, then pastes the picture that painter draws. The frame index passed
 * to a painter counts from the first number of its strip, which is why a strip split over two
 * sheet rows has a separate entry.
 */
#include "tools/spritegen/sheets.h"

#include <algorithm>

#include "facts/image_table.h"
#include "tools/spritegen/art.h"

namespace spritegen {

namespace {

struct StripPainter {
  int first;
  int last;
  CellPainter paint;
};

// Which painter draws which images. Where a strip is split over two rows of the sheet the
// second row gets its own painter so that frame numbers continue.
constexpr StripPainter kPainters[] = {
    {501, 503, PaintShipAtRest},         {506, 506, PaintShipBladePose},   {511, 519, PaintShipBeamPose},
    {1001, 1001, PaintRapidShot},        {1002, 1002, PaintBladeArc},      {1005, 1010, PaintChargeBeam},
    {1011, 1016, PaintExplosion},        {1017, 1017, PaintLastExplosion}, {1021, 1026, PaintBarrierBurst},
    {1027, 1028, PaintLastBarrierBurst}, {1031, 1035, PaintHitFlash},      {1041, 1045, PaintRoseSpark},
    {1046, 1050, PaintBlueSpark},        {1051, 1055, PaintAmberSpark},    {1101, 1103, PaintRoundBullet},
    {1104, 1106, PaintPointedBullet},    {1107, 1109, PaintHeavyBullet},   {1111, 1114, PaintSpinningBullet},
    {1301, 1302, PaintBarrierBubble},    {1311, 1312, PaintLargeFlash},    {1313, 1313, PaintBeamBand},
    {2001, 2001, PaintFighter},          {2011, 2011, PaintSpinRing},      {2012, 2014, PaintRingCore},
    {2015, 2020, PaintFighter},          {2021, 2023, PaintGunship},       {2031, 2033, PaintHeavy},
    {2041, 2041, PaintSpiralTurret},     {2101, 2101, PaintBattleship},    {2111, 2111, PaintCoreBoss},
    {2116, 2116, PaintCorePod},          {2121, 2123, PaintPrismCore},     {2131, 2131, PaintFlyingWing},
    {2141, 2143, PaintSunCore},          {2151, 2151, PaintFortress},
};

// The sheets SpriteSheetNumbers reports.
constexpr int kSpriteSheets[] = {image_table::kCharacter, image_table::kShot,    image_table::kEffect1,
                                 image_table::kEffect2,   image_table::kEffect3, image_table::kEnemy1,
                                 image_table::kEnemy2};

// A linear search that returns the first range containing the number. It returns null when no
// range does, and BuildSheet then leaves that cell unpainted.
const StripPainter* PainterOf(int imageNumber) {
  for (const StripPainter& painter : kPainters) {
    if (imageNumber >= painter.first && imageNumber <= painter.last) return &painter;
  }
  return nullptr;
}

struct CellPlace {
  int number;
  int x;
  int y;
  int width;
  int height;
};

// Each cut is a run of consecutive image numbers of equal size, placed side by side. A cut
// starting at x 0 with width 32 puts its third number at x 64.
std::vector<CellPlace> CellsOf(int sheetNumber) {
  std::vector<CellPlace> cells;
  for (const auto& cut : image_table::kCuts) {
    if (cut.sheet != sheetNumber) continue;
    for (int number = cut.first; number <= cut.last; ++number) {
      const int x = cut.x + (number - cut.first) * cut.width;
      // A position already taken by an earlier number is skipped, so it is painted once, by that
      // number's painter.
      const bool alreadyPainted = std::any_of(cells.begin(), cells.end(), [&](const CellPlace& cell) {
        return cell.x == x && cell.y == cut.y && cell.width == cut.width && cell.height == cut.height;
      });
      if (!alreadyPainted) cells.push_back({number, x, cut.y, cut.width, cut.height});
    }
  }
  return cells;
}

}  // namespace

std::vector<int> SpriteSheetNumbers() { return {std::begin(kSpriteSheets), std::end(kSpriteSheets)}; }

std::string SheetFileName(int sheetNumber) {
  for (const auto& sheet : image_table::kSheets) {
    if (sheet.number != sheetNumber) continue;
    const std::string path = sheet.path;
    // find_last_of gives npos when there is no slash, and npos + 1 wraps to 0, so the whole path
    // is kept. A sheet number not in the table gives an empty name.
    return path.substr(path.find_last_of('/') + 1);
  }
  return {};
}

content::Canvas BuildSheet(int sheetNumber) {
  const std::vector<CellPlace> cells = CellsOf(sheetNumber);
  int width = 0;
  int height = 0;
  for (const CellPlace& cell : cells) {
    // The canvas always starts at (0, 0) and reaches the furthest right and bottom cell edges.
    width = std::max(width, cell.x + cell.width);
    height = std::max(height, cell.y + cell.height);
  }
  Canvas sheet = content::MakeCanvas(width, height);
  for (const CellPlace& cell : cells) {
    const StripPainter* painter = PainterOf(cell.number);
    if (painter == nullptr) continue;
    // Frames count from the start of the painter's own range; for example image 1013 is frame 2 of
    // the 1011..1016 explosion strip.
    const Canvas picture = painter->paint(cell.number - painter->first, cell.width, cell.height);
    content::Paste(sheet, picture, cell.x, cell.y, false);
  }
  return sheet;
}

}  // namespace spritegen

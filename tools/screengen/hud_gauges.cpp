// Gauge frames and fills. The game stretches a fill cell sideways over the bar's length
// and over the cell's full height, so each fill is one column repeated, with colour only
// in the bar rows; the frames leave those rows open as a dark track with tick marks.
#include <algorithm>

#include "tools/screengen/paint.h"
#include "tools/screengen/system_pieces.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr int kBarBottom = kGaugeBarTop + kGaugeBarRows;  // first row below the bar

struct GaugeLook {
  int barLeft;   // first track column, relative to the cell
  int barRight;  // one past the last track column
  int tickStep;  // columns between tick marks on the empty track
  bool leftCap;  // the barrier and charge gauges hide their left end under the frame
  Rgb accent;    // colour of the cap lights
};

struct FillColours {
  Rgb light;
  Rgb middle;
  Rgb dark;
};

void PaintTrack(Canvas& sheet, Rect cell, const GaugeLook& look) {
  const Rect track{cell.x + look.barLeft, cell.y + kGaugeBarTop, look.barRight - look.barLeft, kGaugeBarRows};
  ShadeRect(sheet, track, [&](int, int y) {
    const float t = static_cast<float>(y - track.y) / (kGaugeBarRows - 1);
    return content::Mix(kGlassDeep, kGlass, t);
  });
  for (int x = track.x + look.tickStep; x < track.Right() - 1; x += look.tickStep) {
    for (int y = track.y + 2; y < track.Bottom() - 1; ++y) BlendPixel(sheet, x, y, kCyanDim, 0.55f);
  }
}

void PaintTrackRim(Canvas& sheet, Rect cell, const GaugeLook& look) {
  const Rect bezel{cell.x + look.barLeft - 1, cell.y + kGaugeBarTop - 1, look.barRight - look.barLeft + 2,
                   kGaugeBarRows + 2};
  const Rect outline{bezel.x - 1, bezel.y - 1, bezel.width + 2, bezel.height + 2};
  FillRect(sheet, outline, kOutline);
  FillRect(sheet, bezel, kSteelDark);
  DrawBevel(sheet, bezel, kSteelLight, kSteelDeep);
}

// A chamfered steel block at the end of the bar with a small lamp of the accent colour.
void PaintCap(Canvas& sheet, Rect cell, int left, int width, bool pointsRight, Rgb accent) {
  Mask cap = content::MakeMask(cell.width, cell.height);
  const float x0 = static_cast<float>(left), x1 = static_cast<float>(left + width);
  const float top = kGaugeBarTop - 3.0f, bottom = kBarBottom + 3.0f;
  if (pointsRight) {
    content::AddPolygon(cap,
                        {{x0, top}, {x1 - 3, top}, {x1, top + 3}, {x1, bottom - 3}, {x1 - 3, bottom}, {x0, bottom}});
  } else {
    content::AddPolygon(cap,
                        {{x0 + 3, top}, {x1, top}, {x1, bottom}, {x0 + 3, bottom}, {x0, bottom - 3}, {x0, top + 3}});
  }
  content::PaintMask(sheet, cell.x, cell.y, cap, [&](int x, int y) {
    const float shade = content::Shade3(cap, x, y);
    const float t = (y - top) / (bottom - top);
    return content::Scale(content::Mix(kSteelLight, kSteel, t), shade);
  });
  content::OutlineMask(sheet, cell.x, cell.y, cap, kOutline, 1);
  const int lampX = cell.x + left + width / 2 - 1;
  const int lampY = cell.y + kGaugeBarTop + kGaugeBarRows / 2 - 2;
  FillRect(sheet, Rect{lampX - 1, lampY - 1, 4, 6}, kOutline);
  FillRect(sheet, Rect{lampX, lampY, 2, 4}, accent);
  FillRect(sheet, Rect{lampX, lampY, 1, 1}, content::Mix(accent, kWhite, 0.7f));
}

void PaintGaugeFrame(Canvas& sheet, int imageNumber, const GaugeLook& look) {
  const Rect cell = CellOf(imageNumber);
  PaintTrackRim(sheet, cell, look);
  PaintTrack(sheet, cell, look);
  PaintCap(sheet, cell, look.barRight + 1, std::min(9, cell.width - look.barRight - 2), true, look.accent);
  if (look.leftCap) PaintCap(sheet, cell, 0, look.barLeft - 1, false, look.accent);
}

// A lit glass tube: a bright highlight along the top, deepening below, and a faint
// reflected light on the lowest row.
void PaintGaugeFill(Canvas& sheet, int imageNumber, const FillColours& colours) {
  const Rect cell = CellOf(imageNumber);
  const Rgb rows[kGaugeBarRows] = {
      content::Mix(colours.light, kWhite, 0.55f),        colours.light,
      content::Mix(colours.light, colours.middle, 0.5f), colours.middle,
      content::Mix(colours.middle, colours.dark, 0.45f), colours.dark,
      content::Mix(colours.dark, colours.middle, 0.25f), content::Mix(colours.dark, colours.light, 0.45f),
  };
  for (int row = 0; row < kGaugeBarRows; ++row) {
    FillRect(sheet, Rect{cell.x, cell.y + kGaugeBarTop + row, cell.width, 1}, rows[row]);
  }
}

}  // namespace

void PaintGauges(Canvas& sheet) {
  // Barrier (3) and charge (7): the fill starts 14 pixels into the frame, 200 long.
  PaintGaugeFrame(sheet, 3, GaugeLook{14, 214, 20, false, kCyan});
  PaintGaugeFrame(sheet, 7, GaugeLook{14, 214, 20, false, kOrange});
  // Boss (6): the fill starts 10 pixels in, 300 long.
  PaintGaugeFrame(sheet, 6, GaugeLook{10, 310, 30, true, Rgb{255, 60, 70}});
  PaintGaugeFill(sheet, 4, FillColours{Rgb{150, 240, 255}, Rgb{40, 180, 250}, Rgb{16, 90, 190}});
  PaintGaugeFill(sheet, 5, FillColours{Rgb{255, 190, 120}, Rgb{250, 90, 40}, Rgb{160, 24, 30}});
  PaintGaugeFill(sheet, 8, FillColours{Rgb{255, 246, 170}, Rgb{255, 196, 50}, Rgb{200, 110, 10}});
}

}  // namespace screens

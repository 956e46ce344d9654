// The conversation window: a dark glass panel in a steel rim with orange corner brackets.
// The game writes white text rows on it 14 pixels in from the left, from 8 pixels down.
#include "tools/screengen/paint.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/system_pieces.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr int kTextWindowImage = 26;
constexpr float kCorner = 7.0f;

Mask ChamferedRect(int width, int height, float inset, float corner) {
  Mask mask = content::MakeMask(width, height);
  const float x0 = inset, y0 = inset, x1 = width - inset, y1 = height - inset;
  content::AddPolygon(mask, {{x0 + corner, y0},
                             {x1 - corner, y0},
                             {x1, y0 + corner},
                             {x1, y1 - corner},
                             {x1 - corner, y1},
                             {x0 + corner, y1},
                             {x0, y1 - corner},
                             {x0, y0 + corner}});
  return mask;
}

Rgb GlassColour(int x, int y, int width, int height) {
  const float t = static_cast<float>(y) / height;
  Rgb colour = content::Mix(Rgb{16, 30, 58}, Rgb{6, 11, 26}, t);
  // Faint scan lines and a soft sheen across the upper left.
  if (y % 2 == 1) colour = content::Scale(colour, 0.86f);
  const float sheen = Clamp01(1.0f - (x + 2.0f * y) / (0.9f * width)) * 0.12f;
  return content::Mix(colour, Rgb{60, 110, 160}, sheen * (1.0f - t));
}

void PaintCornerBracket(Canvas& sheet, int x, int y, int dx, int dy) {
  // An L of two short bars, 2 pixels thick, opening into the panel.
  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 2; ++k) {
      BlendPixel(sheet, x + dx * i, y + dy * k, kOrange, 1.0f);
      if (i < 10) BlendPixel(sheet, x + dx * k, y + dy * i, kOrange, 1.0f);
    }
  }
  BlendPixel(sheet, x, y, kOrangeLight, 1.0f);
}

}  // namespace

void PaintTextWindow(Canvas& sheet) {
  const Rect cell = CellOf(kTextWindowImage);
  const Mask rim = ChamferedRect(cell.width, cell.height, 1.0f, kCorner);
  const Mask glass = ChamferedRect(cell.width, cell.height, 4.0f, kCorner - 2.0f);
  content::PaintMask(sheet, cell.x, cell.y, rim, [&](int x, int y) {
    return content::Scale(content::Mix(kSteelLight, kSteelDark, static_cast<float>(y) / cell.height),
                          content::Shade3(rim, x, y));
  });
  content::OutlineMask(sheet, cell.x, cell.y, rim, kOutline, 1);
  content::PaintMask(sheet, cell.x, cell.y, glass,
                     [&](int x, int y) { return GlassColour(x, y, cell.width, cell.height); });
  content::OutlineMask(sheet, cell.x, cell.y, glass, kOutline, 1);
  InkInnerEdge(sheet, cell.x, cell.y, glass, kCyanDim, 0.8f);
  // A cyan hairline under the speaker row.
  for (int x = 10; x < 150; ++x) {
    const float fade = 1.0f - (x - 10) / 140.0f;
    BlendPixel(sheet, cell.x + x, cell.y + 26, kCyan, 0.55f * fade);
  }
  PaintCornerBracket(sheet, cell.x + 5, cell.y + 5, 1, 1);
  PaintCornerBracket(sheet, cell.Right() - 6, cell.y + 5, -1, 1);
  PaintCornerBracket(sheet, cell.x + 5, cell.Bottom() - 6, 1, -1);
  PaintCornerBracket(sheet, cell.Right() - 6, cell.Bottom() - 6, -1, -1);
}

}  // namespace screens

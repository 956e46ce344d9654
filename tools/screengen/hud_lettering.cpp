// The HUD's digits (drawn 12 pixels apart) and the four panel labels.
#include "tools/screengen/lettering.h"
#include "tools/screengen/paint.h"
#include "tools/screengen/sheet_cells.h"
#include "tools/screengen/system_pieces.h"
#include "tools/screengen/ui_palette.h"

namespace screens {

namespace {

using namespace palette;

constexpr int kFirstDigitImage = 10;

// Body 10 x 19 at rows 7 to 25: outline included a digit keeps to columns 1 to 12.
constexpr GlyphBox kDigitGlyph{2, 7, 10, 19, 3};

// Small capitals for the labels, sitting on the digits' baseline.
constexpr GlyphBox kLabelGlyph{1, 1, 7, 12, 2};
constexpr int kLabelAdvance = 9;
constexpr int kLabelLeft = 5;
constexpr int kLabelTop = 13;

struct Label {
  int imageNumber;
  const char* text;
};

constexpr Label kLabels[] = {
    {21, "HI-SCORE"},
    {22, "SCORE"},
    {23, "SLASH"},
    {24, "LIFE"},
};

LetterStyle DigitStyle() { return LetterStyle{kWhite, Rgb{214, 244, 255}, Rgb{80, 196, 255}, kOutline}; }

LetterStyle LabelStyle() { return LetterStyle{kOrangeLight, kOrange, kOrangeDeep, Rgb{24, 10, 8}}; }

// A short cyan bar in front of each label, the panel's row marker.
void PaintLabelMarker(Canvas& sheet, Rect cell) {
  Mask wedge = content::MakeMask(cell.width, cell.height);
  content::AddPolygon(wedge, {{1.0f, 15.0f}, {3.0f, 15.0f}, {3.0f, 25.0f}, {1.0f, 25.0f}});
  content::PaintMask(sheet, cell.x, cell.y, wedge, kCyan);
  content::OutlineMask(sheet, cell.x, cell.y, wedge, kOutline, 1);
}

}  // namespace

void PaintHudLettering(Canvas& sheet) {
  for (int digit = 0; digit <= 9; ++digit) {
    const Rect cell = CellOf(kFirstDigitImage + digit);
    const char glyph = digit == 0 ? 'o' : static_cast<char>('0' + digit);
    PaintGlyph(sheet, cell.x, cell.y, cell.width, cell.height, glyph, kDigitGlyph, DigitStyle());
  }
  for (const Label& label : kLabels) {
    const Rect cell = CellOf(label.imageNumber);
    PaintLabelMarker(sheet, cell);
    PaintWord(sheet, cell.x + kLabelLeft, cell.y + kLabelTop, label.text, kLabelGlyph, kLabelAdvance, LabelStyle());
  }
}

}  // namespace screens

// Bitmap text: one DrawImage per glyph, straight into the current draw target.
#include "frontend/bitmap_text.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "services/images.h"

namespace {

constexpr int kFirstLetterImage = 201;  // "A"; "Z" is 226
constexpr int kFirstDigitImage = 230;   // "0"; "9" is 239
constexpr int kGlyphRaise = 4;          // glyphs sit 4 pixels above the given y
constexpr int kScreenWidth = 640;

// Image number of a character's glyph, or 0 for a character without one.
using GlyphLookup = int (*)(char);

int DigitImage(char c) {
  if (c >= '0' && c <= '9') return kFirstDigitImage + (c - '0');
  return 0;
}

int LetterOrDigitImage(char c) {
  if (c >= 'A' && c <= 'Z') return kFirstLetterImage + (c - 'A');
  return DigitImage(c);
}

void DrawGlyphRow(int x, int y, const char* text, GlyphLookup glyphOf) {
  if (text == nullptr) return;
  int pen = x;
  for (const char* c = text; *c != '\0'; ++c) {
    const int image = glyphOf(*c);
    if (image != 0) DrawImage(pen, y - kGlyphRaise, Images[image], 1);
    pen += kBitmapTextAdvance;
  }
}

}  // namespace

void DrawBitmapText(int x, int y, const char* text) {
  DrawGlyphRow(x, y, text, LetterOrDigitImage);
}

// Formatting through "%d" handles the most negative value without negating it;
// 12 characters hold "-2147483648" and its terminator.
void DrawBitmapNumber(int x, int y, int32_t value) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  DrawGlyphRow(x, y, digits, DigitImage);
}

int BitmapTextWidth(const char* text) {
  return text == nullptr ? 0 : kBitmapTextAdvance * static_cast<int>(std::strlen(text));
}

void DrawBitmapTextCentred(int y, const char* text) {
  const int left = (kScreenWidth - BitmapTextWidth(text)) / 2;
  DrawBitmapText(left > 0 ? left : 0, y, text);
}

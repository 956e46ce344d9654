/*
 * Draws a centred bitmap-font line at opacity 200, then sets the blend back to mode 0 at 255.
 */
#include "frontend/help_line.h"

#include "frontend/bitmap_text.h"
#include "platform/kit.h"

namespace {

constexpr int kAlphaBlend = 1;
constexpr int kHelpOpacity = 200;

}  // namespace

void DrawHelpLine(int y, const char* text) {
  SetBlend(kAlphaBlend, kHelpOpacity);
  DrawBitmapTextCentred(y, text);
  SetBlend(0, 255);
}

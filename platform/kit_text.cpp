// The kit's own font: Shift-JIS text drawn with a system font that covers Japanese.
// Text is rendered into an 8-bit coverage mask and painted into the current draw target
// with the current blend, like every other draw call.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

constexpr int kDefaultTextSize = 16;
constexpr int kDefaultWeight = 4;
constexpr int kDefaultStyle = 2;
constexpr int kBoldWeight = 7;
constexpr int kMaxTextSize = 256;
// Where the baseline sits below the top of the text box, as a share of the text size:
// the ideographic em box of Japanese fonts spans 0.88 above the baseline and 0.12 below.
constexpr double kBaselineShare = 0.88;
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct TextState {
  bool ready = false;
  bool fontLookedFor = false;  // the renderer started and the font searched for, once per start
  bool rendererStarted = false;
  std::string fontFile;
  long fontFace = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;  // by (size, bold)
  iconv_t converter = kNoConverter;
  int style = kDefaultStyle;
  int size = kDefaultTextSize;
  int weight = kDefaultWeight;
};

TextState g_text;

struct FontChoice {
  std::string file;
  long face = 0;
};

bool CoversJapanese(FcPattern* font) {
  FcCharSet* characters = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
  const FcChar32 hiraganaA = 0x3042;
  const FcChar32 kanjiKan = 0x6F22;
  return FcCharSetHasChar(characters, hiraganaA) && FcCharSetHasChar(characters, kanjiKan);
}

bool ReadFontChoice(FcPattern* font, FontChoice* choice) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  int face = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &face) != FcResultMatch) face = 0;
  choice->file = reinterpret_cast<const char*>(file);
  choice->face = face;
  return true;
}

// The best font for the pattern, in fontconfig's order; with needJapanese only one that
// has kana and kanji.
bool FindFont(FcConfig* config, const char* patternText, bool needJapanese, FontChoice* choice) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
  if (pattern == nullptr) return false;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* candidates = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  if (candidates == nullptr) return false;
  bool found = false;
  for (int i = 0; i < candidates->nfont && !found; ++i) {
    FcPattern* font = candidates->fonts[i];
    if (needJapanese && !CoversJapanese(font)) continue;
    found = ReadFontChoice(font, choice);
  }
  FcFontSetDestroy(candidates);
  return found;
}

bool FindKitFont(FontChoice* choice) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return false;
  const bool found = FindFont(config, "sans-serif:lang=ja", true, choice) ||
                     FindFont(config, "sans-serif", false, choice);
  FcConfigDestroy(config);
  return found;
}

iconv_t OpenShiftJisConverter() {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == kNoConverter) converter = iconv_open("UTF-8", "SHIFT_JIS");
  return converter;
}

// Shift-JIS (with the Windows extensions) to UTF-8. A byte that starts no valid character
// becomes U+FFFD and conversion goes on after it.
std::string ShiftJisToUtf8(const char* text) {
  std::string converted;
  if (g_text.converter == kNoConverter) return text;
  iconv(g_text.converter, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof(buffer);
    const size_t result = iconv(g_text.converter, &in, &inLeft, &out, &outLeft);
    converted.append(buffer, out - buffer);
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    converted += kReplacementCharacter;
    ++in;
    --inLeft;
  }
  return converted;
}

// Starting the text renderer and looking through the system's fonts take several
// milliseconds, and nothing draws text until a conversation: both wait for the first text.
void LookForTheFont() {
  if (g_text.fontLookedFor) return;
  g_text.fontLookedFor = true;
  g_text.converter = OpenShiftJisConverter();
  g_text.rendererStarted = TTF_Init() == 0;
  FontChoice choice;
  if (g_text.rendererStarted && FindKitFont(&choice)) {
    g_text.fontFile = choice.file;
    g_text.fontFace = choice.face;
  }
}

TTF_Font* FontFor(int size, bool bold) {
  LookForTheFont();
  if (g_text.fontFile.empty()) return nullptr;  // no font on this system: text draws nothing
  const auto key = std::make_pair(size, bold);
  const auto cached = g_text.fonts.find(key);
  if (cached != g_text.fonts.end()) return cached->second;
  TTF_Font* font = TTF_OpenFontIndex(g_text.fontFile.c_str(), size, g_text.fontFace);
  if (font == nullptr) return nullptr;
  TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  g_text.fonts[key] = font;
  return font;
}

void CloseAllFonts() {
  for (auto& entry : g_text.fonts) TTF_CloseFont(entry.second);
  g_text.fonts.clear();
}

struct CoverageMask {
  std::vector<uint8_t> values;
  int width = 0;
  int height = 0;
};

// Glyphs are rendered white on black, so each pixel's red level is its coverage.
bool ReadCoverage(SDL_Surface* surface, CoverageMask* mask) {
  if (surface->format->BytesPerPixel != 1 || surface->format->palette == nullptr) return false;
  const SDL_Palette* palette = surface->format->palette;
  mask->width = surface->w;
  mask->height = surface->h;
  mask->values.assign(static_cast<size_t>(surface->w) * surface->h, 0);
  for (int row = 0; row < surface->h; ++row) {
    const auto* source = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
    for (int column = 0; column < surface->w; ++column) {
      const int index = source[column];
      const uint8_t level = index < palette->ncolors ? palette->colors[index].r : 0;
      mask->values[static_cast<size_t>(row) * surface->w + column] = level;
    }
  }
  return true;
}

bool RenderCoverage(TTF_Font* font, const std::string& utf8, bool smooth, CoverageMask* mask) {
  const SDL_Color white = {255, 255, 255, 255};
  const SDL_Color black = {0, 0, 0, 255};
  SDL_Surface* surface = smooth ? TTF_RenderUTF8_Shaded(font, utf8.c_str(), white, black)
                                : TTF_RenderUTF8_Solid(font, utf8.c_str(), white);
  if (surface == nullptr) return false;
  const bool ok = ReadCoverage(surface, mask);
  SDL_FreeSurface(surface);
  return ok;
}

// The mask grown by one pixel in all eight directions, one pixel larger on every side.
CoverageMask GrowByOnePixel(const CoverageMask& mask) {
  CoverageMask grown;
  grown.width = mask.width + 2;
  grown.height = mask.height + 2;
  grown.values.assign(static_cast<size_t>(grown.width) * grown.height, 0);
  for (int row = 0; row < mask.height; ++row) {
    for (int column = 0; column < mask.width; ++column) {
      const uint8_t level = mask.values[static_cast<size_t>(row) * mask.width + column];
      if (level == 0) continue;
      for (int dy = 0; dy < 3; ++dy) {
        uint8_t* target = &grown.values[static_cast<size_t>(row + dy) * grown.width + column];
        for (int dx = 0; dx < 3; ++dx) target[dx] = std::max(target[dx], level);
      }
    }
  }
  return grown;
}

void PaintMask(const CoverageMask& mask, int x, int y, uint32_t colour) {
  const uint32_t opaque = 0xFF000000u | (colour & 0x00FFFFFFu);
  RasterBlitCoverage(kit::TargetView(), mask.values.data(), mask.width, mask.height, mask.width,
                     x, y, opaque, kit::CurrentBlend());
}

bool StyleHasEdge(int style) { return style == 1 || style == 3; }
bool StyleIsSmooth(int style) { return style >= 2; }

}  // namespace

namespace kit {

bool InitText() {
  if (g_text.ready) EndText();  // a second start without an end
  g_text = TextState{};
  g_text.ready = true;
  return true;
}

void EndText() {
  if (!g_text.ready) return;
  CloseAllFonts();
  if (g_text.converter != kNoConverter) iconv_close(g_text.converter);
  if (g_text.rendererStarted) TTF_Quit();
  g_text = TextState{};
}

}  // namespace kit

int SetTextStyle(int style) {
  kit::RecordCall("SetTextStyle", {static_cast<double>(style)});
  if (style < 0 || style > 3) return -1;
  g_text.style = style;
  return 0;
}

int SetTextSize(int pixels) {
  kit::RecordCall("SetTextSize", {static_cast<double>(pixels)});
  if (pixels <= 0) return -1;
  g_text.size = std::min(pixels, kMaxTextSize);
  return 0;
}

int SetTextWeight(int weight) {
  kit::RecordCall("SetTextWeight", {static_cast<double>(weight)});
  g_text.weight = std::clamp(weight, 0, 9);
  return 0;
}

int DrawText(int x, int y, const char* shiftJisText, uint32_t colour, uint32_t edgeColour) {
  kit::RecordCall("DrawText",
                  {static_cast<double>(x), static_cast<double>(y), static_cast<double>(colour),
                   static_cast<double>(edgeColour)},
                  shiftJisText != nullptr ? shiftJisText : "");
  if (shiftJisText == nullptr || shiftJisText[0] == '\0') return 0;
  if (!g_text.ready) return -1;
  TTF_Font* font = FontFor(g_text.size, g_text.weight >= kBoldWeight);
  if (font == nullptr) return -1;
  const std::string utf8 = ShiftJisToUtf8(shiftJisText);
  CoverageMask mask;
  if (!RenderCoverage(font, utf8, StyleIsSmooth(g_text.style), &mask)) return -1;
  const int baseline = static_cast<int>(std::lround(g_text.size * kBaselineShare));
  const int top = y + baseline - TTF_FontAscent(font);
  if (StyleHasEdge(g_text.style)) PaintMask(GrowByOnePixel(mask), x - 1, top - 1, edgeColour);
  PaintMask(mask, x, top, colour);
  return 0;
}

int GetTextWidth(const char* shiftJisText) {
  if (shiftJisText == nullptr || shiftJisText[0] == '\0') return 0;
  if (!g_text.ready) return -1;
  TTF_Font* font = FontFor(g_text.size, g_text.weight >= kBoldWeight);
  if (font == nullptr) return -1;
  int width = 0;
  if (TTF_SizeUTF8(font, ShiftJisToUtf8(shiftJisText).c_str(), &width, nullptr) != 0) return -1;
  return width;
}

// The text renderer's and the font configuration's functions, from their libraries opened
// by the font search (see shared_library.h). Only platform/ includes this.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#define VORTANE_TEXT_RENDERER_FUNCTIONS(X)                                                   \
  X(Init) X(Quit) X(OpenFontIndex) X(CloseFont) X(SetFontStyle) X(FontAscent) X(RenderUTF8_Shaded) \
  X(RenderUTF8_Solid)

#define VORTANE_FONT_CONFIG_FUNCTIONS(X)                                                       \
  X(InitLoadConfigAndFonts) X(ConfigDestroy) X(NameParse) X(ConfigSubstitute) X(DefaultSubstitute) \
  X(FontSort) X(PatternDestroy) X(FontSetDestroy) X(PatternGetCharSet) X(CharSetHasChar)      \
  X(PatternGetString) X(PatternGetInteger)

namespace ttf {
bool Open();  // once, on whichever thread asks first; true when every function is there
#define VORTANE_DECLARE_TTF_FUNCTION(name) extern decltype(&::TTF_##name) name;
VORTANE_TEXT_RENDERER_FUNCTIONS(VORTANE_DECLARE_TTF_FUNCTION)
#undef VORTANE_DECLARE_TTF_FUNCTION
}  // namespace ttf

namespace fc {
bool Open();
#define VORTANE_DECLARE_FC_FUNCTION(name) extern decltype(&::Fc##name) name;
VORTANE_FONT_CONFIG_FUNCTIONS(VORTANE_DECLARE_FC_FUNCTION)
#undef VORTANE_DECLARE_FC_FUNCTION
}  // namespace fc

/*
 * Defines one function pointer for each name in the text-renderer and font-configuration lists,
 * all null at first, and fills them from a shared library the first time that library's Open runs.
 * After Open returns true, callers go through these pointers instead of the libraries' own
 * symbols.
 */
#include "platform/text_libraries.h"

#include <mutex>

#include "platform/shared_library.h"

namespace ttf {

#define VORTANE_DEFINE_TTF_FUNCTION(name) decltype(&::TTF_##name) name = nullptr;
VORTANE_TEXT_RENDERER_FUNCTIONS(VORTANE_DEFINE_TTF_FUNCTION)
#undef VORTANE_DEFINE_TTF_FUNCTION

bool Open() {
  static std::once_flag once;
  static bool opened = false;
  // call_once makes callers that arrive together wait for a single load; later calls only return
  // the stored result, so a failed open is never tried again.
  std::call_once(once, [] {
#define VORTANE_BIND_TTF_FUNCTION(name) kit::Bind("TTF_" #name, name),
    // Names are tried in order; the first that loads must supply every listed function, or no
    // pointer is filled.
    opened = kit::OpenLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so", "libSDL2_ttf-2.0.0.dylib", "SDL2_ttf.dll"},
                              {VORTANE_TEXT_RENDERER_FUNCTIONS(VORTANE_BIND_TTF_FUNCTION)});
#undef VORTANE_BIND_TTF_FUNCTION
  });
  return opened;
}

}  // namespace ttf

namespace fc {

#define VORTANE_DEFINE_FC_FUNCTION(name) decltype(&::Fc##name) name = nullptr;
VORTANE_FONT_CONFIG_FUNCTIONS(VORTANE_DEFINE_FC_FUNCTION)
#undef VORTANE_DEFINE_FC_FUNCTION

bool Open() {
  static std::once_flag once;
  static bool opened = false;
  std::call_once(once, [] {
#define VORTANE_BIND_FC_FUNCTION(name) kit::Bind("Fc" #name, name),
    opened = kit::OpenLibrary({"libfontconfig.so.1", "libfontconfig.so", "libfontconfig.1.dylib", "libfontconfig-1.dll"},
                              {VORTANE_FONT_CONFIG_FUNCTIONS(VORTANE_BIND_FC_FUNCTION)});
#undef VORTANE_BIND_FC_FUNCTION
  });
  return opened;
}

}  // namespace fc

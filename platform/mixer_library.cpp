/*
 * Defines a null pointer for each listed mixer function. Open fills them by name through
 * kit::OpenLibrary, which tries each listed library file name, and remembers whether that worked.
 */
#include "platform/mixer_library.h"

#include <mutex>

#include "platform/shared_library.h"

namespace mixer {

#define VORTANE_DEFINE_MIXER_FUNCTION(name) decltype(&::Mix_##name) name = nullptr;
VORTANE_MIXER_FUNCTIONS(VORTANE_DEFINE_MIXER_FUNCTION)
#undef VORTANE_DEFINE_MIXER_FUNCTION

bool Open() {
  static std::once_flag once;
  static bool opened = false;
  // call_once makes every later or concurrent caller wait for the single attempt and then return
  // its stored result.
  std::call_once(once, [] {
#define VORTANE_BIND_MIXER_FUNCTION(name) kit::Bind("Mix_" #name, name),
    opened = kit::OpenLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"},
                              {VORTANE_MIXER_FUNCTIONS(VORTANE_BIND_MIXER_FUNCTION)});
#undef VORTANE_BIND_MIXER_FUNCTION
  });
  return opened;
}

}  // namespace mixer

// The mixer's functions, from its library opened when sound starts (see shared_library.h).
// Only platform/ includes this.
#pragma once

#include <SDL_mixer.h>

#define VORTANE_MIXER_FUNCTIONS(X)                                                                   \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk)          \
  X(PlayChannelTimed) X(HaltChannel) X(Pause) X(Paused) X(Resume) X(Playing) X(Volume)

namespace mixer {

// Opens the library once, on whichever thread asks first; true when every function is there.
bool Open();

#define VORTANE_DECLARE_MIXER_FUNCTION(name) extern decltype(&::Mix_##name) name;
VORTANE_MIXER_FUNCTIONS(VORTANE_DECLARE_MIXER_FUNCTION)
#undef VORTANE_DECLARE_MIXER_FUNCTION

}  // namespace mixer

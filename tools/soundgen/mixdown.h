// The music's shared effects and final stage. Everything here treats its input as a loop:
// the effect runs over the loop once to fill its memory and again to produce the output,
// so echoes and reverb tails from the end of the loop ring on into its start.
#pragma once

#include "tools/soundgen/audio.h"

namespace soundgen {

// Stereo reverb of parallel damped combs and serial all-passes; returns only the wet signal.
Sound ReverbLoop(const Sound& send, float roomSize, float damping, double preDelaySeconds);

// Ping-pong echo alternating between the sides, darkening with every repeat; wet only.
Sound EchoLoop(const Sound& send, size_t delayFrames, float feedback);

// Removes rumble below the audible bass (and any offset) without breaking the loop.
void HighpassLoop(Sound& sound, double hertz);

// Loudness as heard: RMS after a high-pass that discounts the deep bass.
float PerceivedLevel(const Sound& sound);

// Brings the music to `targetDecibels` of perceived level and rounds off any peak above
// `ceilingDecibels` with a soft knee (a shaper without memory, so the loop stays whole).
void MasterToLevel(Sound& sound, float targetDecibels, float ceilingDecibels);

}  // namespace soundgen

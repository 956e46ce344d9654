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

// Lifts the top end with a shelf above `hertz` by `gainDecibels`, around the loop.
void HighShelfLoop(Sound& sound, double hertz, float gainDecibels);

// Widens a mix that sits mostly in the middle: a decorrelated copy of the middle (its
// bass left out, so the low end stays centred and firm) goes to the sides in opposite
// polarity, until the sides are `sideToMidDecibels` under the middle, at most
// `largestAmount` of the middle. Summed to mono, the added copy cancels.
void WidenLoop(Sound& sound, float sideToMidDecibels, float largestAmount);

// Brings the sound to `targetLufs` integrated loudness and rounds off any peak above
// `ceilingDecibels` with a soft knee (a shaper without memory, so the loop stays whole);
// the level is checked again after the shaping, which takes a little off.
void MasterToLoudness(Sound& sound, float targetLufs, float ceilingDecibels);

// A shaper without memory (so a loop stays whole): samples up to `knee` pass unchanged,
// louder ones bend smoothly towards `ceiling` and never pass it.
float RoundOffPeak(float sample, float knee, float ceiling);

}  // namespace soundgen

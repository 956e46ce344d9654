// Measuring sound the way a listener judges it: loudness through the usual broadcast
// K-weighting (a shelf for the head's presence lift, a high-pass for the ear's deafness to
// deep bass) with its gating, the spectrum in octave bands, and the width of the stereo
// image. A mono sound counts as played on both speakers, as the mixer plays it.
#pragma once

#include "tools/soundgen/audio.h"

namespace soundgen {

// Integrated loudness in LUFS: 400 ms blocks overlapping by three quarters, blocks under
// -70 LUFS dropped, then blocks more than 10 LU under the remaining mean dropped.
float IntegratedLoudness(const Sound& sound);

// The loudness of the loudest `windowSeconds` (the whole sound when it is shorter): what
// a short effect sounds like at the moment it is heard.
float LoudestMomentLoudness(const Sound& sound, double windowSeconds);

// The window used for effects: about the time the ear gathers a short sound over.
constexpr double kEffectLoudnessWindowSeconds = 0.1;

// The spread of loudness over the piece in LU: from the 10th to the 95th percentile of
// 3 s windows (1 s apart), ignoring windows 20 LU under the mean. Quiet verses against
// loud refrains give a wide range; a wall of sound a narrow one.
float LoudnessRange(const Sound& sound);

// Level of the octave band around `centreHertz` (from centre/sqrt2 to centre*sqrt2) of
// the summed channels, in dB against a full-scale sine.
float OctaveBandLevel(const Sound& sound, double centreHertz);

// The share of all energy that lies below `hertz`, in dB (-30: a thousandth).
float ShareBelow(const Sound& sound, double hertz);

// The spectrum's centre of mass in Hz, weighted by power: where a noisy sound lies
// between dull and bright.
float SpectralCentre(const Sound& sound);

// How long after its loudest 10 ms the sound first falls `decibels` under them, in seconds
// (the whole remaining length when it never does): the snap of a hit, the tail of a blast.
float SecondsToFall(const Sound& sound, float decibels);

// Correlation between the left and right channel: 1 for mono, 0 for unrelated sides.
float ChannelCorrelation(const Sound& sound);

// Level of the difference (side) against the sum (mid), in dB.
float SideToMid(const Sound& sound);

// Mixer volume 0..255 as the game sets it, as the gain in dB the mixer applies
// (the mixer's 0..128 steps, rounded as the game's sound layer rounds them).
float GameVolumeDecibels(int volume);

}  // namespace soundgen

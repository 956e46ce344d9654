// The music's one synthesizer voice: unison oscillators, a filter with its own envelope,
// vibrato, drive. Each instrument of a song is a Timbre for it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/dsp.h"

namespace soundgen {

enum class Wave { kSaw, kSquare, kTriangle, kSine, kFm };

struct Timbre {
  Wave wave = Wave::kSaw;
  int unison = 1;             // oscillators per note
  float detuneCents = 0.0f;   // spread of the unison oscillators, outermost pair
  float width = 0.0f;         // how far the unison oscillators spread across the stereo field
  float pulseWidth = 0.5f;    // square only
  float pulseWobble = 0.0f;   // slow pulse-width movement, square only
  float subLevel = 0.0f;      // a sine an octave below
  float noiseLevel = 0.0f;    // a breath of noise at the onset
  float noiseDecay = 0.02f;
  Adsr amp;
  bool filtered = true;
  float cutoff = 8000.0f;      // low-pass corner for middle C
  float keyTrack = 0.5f;       // 1: the corner follows the pitch fully
  float envCutoff = 0.0f;      // extra hertz at the onset, fading with filterDecay
  float filterDecay = 0.2f;
  float resonance = 0.707f;
  float vibratoDepth = 0.0f;   // semitones
  float vibratoRate = 5.5f;
  float vibratoDelay = 0.25f;  // seconds before the vibrato fades in
  float pitchDrop = 0.0f;      // semitones above the note at the onset
  float pitchDropTime = 0.03f;
  float fmRatio = 2.0f;        // modulator to carrier frequency
  float fmIndex = 0.0f;        // modulation depth at the onset
  float fmSustain = 0.2f;      // part of the depth that remains
  float fmDecay = 0.3f;
  float drive = 0.0f;
  float gain = 1.0f;
};

// Renders one note as interleaved stereo, from its onset to the end of its release.
std::vector<float> RenderVoice(const Timbre& timbre, double midiPitch, double gateSeconds, float velocity,
                               uint32_t seed);

}  // namespace soundgen

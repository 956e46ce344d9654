// Layers that several effects share: thumps, filtered noise bursts, crackle.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/dsp.h"

namespace soundgen {

// A sine falling in pitch: the low body of an impact or explosion.
struct ThumpShape {
  float startHertz;
  float endHertz;
  float sweepSeconds;
  float decaySeconds;
};
void AddThump(std::vector<float>& out, size_t offset, const ThumpShape& shape, float gain);

// Noise through a low-pass whose corner glides down, under a fast attack and decay.
struct BurstShape {
  float startCutoff;
  float endCutoff;
  float sweepSeconds;
  float attackSeconds;
  float decaySeconds;
  float drive;
};
void AddNoiseBurst(std::vector<float>& out, size_t offset, const BurstShape& shape, float gain, Random& random);

// Sparse clicks through a band-pass: debris and embers after an explosion.
void AddCrackle(std::vector<float>& out, size_t offset, double seconds, float density, float gain,
                Random& random);

// Takes out the deep rumble and any offset below `hertz`, which no speaker plays but
// which would still use up headroom.
void RemoveRumble(Sound& sound, double hertz);

// Sets the level by the loudest 50 ms of the effect (how loud it feels when it hits),
// then lowers it again if a peak would rise above `ceilingDecibels`.
void NormaliseLoudness(Sound& sound, float loudestDecibels, float ceilingDecibels = -1.0f);

}  // namespace soundgen

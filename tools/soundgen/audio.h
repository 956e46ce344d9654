// Sample buffers shared by the effect and music generators.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

// Interleaved float samples, nominally within -1..1.
struct Sound {
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  float& At(size_t frame, int channel) { return samples[frame * channels + channel]; }
  float At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

Sound MakeSound(int channels, size_t frames);
size_t SecondsToFrames(double seconds);

// Equal-power gains for a pan position from -1 (left) to +1 (right).
struct PanGains {
  float left;
  float right;
};
PanGains PanToGains(float pan);

float PeakOf(const Sound& sound);
float RmsOf(const Sound& sound);
float ToDecibels(float amplitude);
float FromDecibels(float decibels);

void ScaleSound(Sound& sound, float gain);
// Short linear fades at both ends so that no sound starts or stops with a click.
void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds);

}  // namespace soundgen

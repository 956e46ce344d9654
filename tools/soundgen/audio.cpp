/*
 * Helpers for making, measuring and shaping Sound buffers in place. Times become frame counts
 * through kSampleRate, and the per-frame loops reach each channel of an interleaved frame through
 * At.
 */
#include "tools/soundgen/audio.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Sound MakeSound(int channels, size_t frames) {
  Sound sound;
  sound.channels = channels;
  sound.samples.assign(frames * static_cast<size_t>(channels), 0.0f);
  return sound;
}

// Rounds to the nearest frame, and negative times give 0. For example, 0.5 s gives 22050 frames.
size_t SecondsToFrames(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5); }

PanGains PanToGains(float pan) {
  // Pan -1..1 maps to an angle from 0 to pi/2, with the centre at pi/4.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  // Scaled so that the centre keeps unity gain on both sides.
  const float centre = std::sqrt(2.0f);
  // At the centre, cos and sin are both 0.7071, and times sqrt 2 each gives 1. Hard left gives
  // about 1.414 on the left and 0 on the right.
  return {std::cos(angle) * centre, std::sin(angle) * centre};
}

float PeakOf(const Sound& sound) {
  float peak = 0.0f;
  for (float sample : sound.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

float RmsOf(const Sound& sound) {
  // Returning early keeps an empty buffer from dividing zero by zero.
  if (sound.samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float sample : sound.samples) sum += static_cast<double>(sample) * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(sound.samples.size())));
}

// The floor makes silence read as -180 dB rather than negative infinity.
float ToDecibels(float amplitude) { return 20.0f * std::log10(std::max(amplitude, 1e-9f)); }
float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

void ScaleSound(Sound& sound, float gain) {
  for (float& sample : sound.samples) sample *= gain;
}

void FadeEdges(Sound& sound, double fadeInSeconds, double fadeOutSeconds) {
  const size_t frames = sound.Frames();
  const size_t fadeIn = std::min(frames, SecondsToFrames(fadeInSeconds));
  const size_t fadeOut = std::min(frames, SecondsToFrames(fadeOutSeconds));
  for (size_t i = 0; i < fadeIn; ++i) {
    // The gain ramps from 0 on the first frame up to (n-1)/n.
    const float gain = static_cast<float>(i) / static_cast<float>(fadeIn);
    for (int c = 0; c < sound.channels; ++c) sound.At(i, c) *= gain;
  }
  for (size_t i = 0; i < fadeOut; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fadeOut);
    // The fade walks back from the last frame, so the last frame gets gain 0. When the two fades
    // overlap, their gains multiply.
    for (int c = 0; c < sound.channels; ++c) sound.At(frames - 1 - i, c) *= gain;
  }
}

}  // namespace soundgen

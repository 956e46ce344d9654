/*
 * Builds the layers that the effects mix into mono sample buffers, and two finishing passes over a
 * whole Sound. Each Add function renders its layer on its own time axis, starting at frame 0, and
 * writes it into `out` from `offset` on with +=, so layers stack. FramesToRender cuts every layer
 * at the end of the buffer. The effects run RemoveRumble, which high-passes each channel in place,
 * after all layering. NormaliseLoudness comes last: it scales by the loudest 50 ms window, then
 * lowers the level again if the peak breaks the ceiling.
 */
#include "tools/soundgen/effect_parts.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/audio.h"

namespace soundgen {

namespace {

// An offset at or past the end gives 0 frames, so a layer that starts beyond the buffer writes
// nothing and `out.size() - offset` never underflows.
size_t FramesToRender(const std::vector<float>& out, size_t offset, double seconds) {
  if (offset >= out.size()) return 0;
  return std::min(out.size() - offset, SecondsToFrames(seconds));
}

}  // namespace

void AddThump(std::vector<float>& out, size_t offset, const ThumpShape& shape, float gain) {
  Oscillator body;
  // Decay is exp(-t/τ), so after seven time constants the level is e^-7 ≈ 0.0009 (about -61 dB),
  // low enough to stop rendering there.
  const size_t frames = FramesToRender(out, offset, shape.decaySeconds * 7.0);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float hertz = Glide(t, shape.sweepSeconds, shape.startHertz, shape.endHertz);
    // The 2 ms ramp from zero is multiplied in so the sine does not start with a step.
    const float envelope = Decay(t, shape.decaySeconds) * Ramp(t, 0.002, 0.0f, 1.0f);
    out[offset + i] += body.Sine(hertz) * envelope * gain;
  }
}

void AddNoiseBurst(std::vector<float>& out, size_t offset, const BurstShape& shape, float gain, Random& random) {
  Biquad filter;
  const size_t frames = FramesToRender(out, offset, shape.attackSeconds + shape.decaySeconds * 7.0);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Coefficients are redesigned only every 32 frames, so the corner moves in small steps rather
    // than on every sample.
    if (i % 32 == 0) filter.Lowpass(Glide(t, shape.sweepSeconds, shape.startCutoff, shape.endCutoff), 0.8);
    // A linear rise, then an exponential fall that starts from 1 where the attack ends, so the two
    // parts meet without a jump; with a zero attack the first branch never runs.
    const float envelope = t < shape.attackSeconds ? static_cast<float>(t / shape.attackSeconds)
                                                   : Decay(t - shape.attackSeconds, shape.decaySeconds);
    out[offset + i] += Overdrive(filter.Process(random.Bipolar()), shape.drive) * envelope * gain;
  }
}

void AddCrackle(std::vector<float>& out, size_t offset, double seconds, float density, float gain,
                Random& random) {
  Biquad band;
  band.Bandpass(2200.0, 1.2);
  const size_t frames = FramesToRender(out, offset, seconds);
  float spark = 0.0f;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Sparks thin out as the debris settles.
    const float chance = density * Decay(t, seconds * 0.4) / kSampleRate;
    // A new spark resets the level to a full ±1, cutting off whatever tail remains.
    if (random.Unit() < chance) spark = random.Bipolar() > 0.0f ? 1.0f : -1.0f;
    // Each spark decays by 0.93 per frame, halving in about 9.5 frames (0.93^9.5 ≈ 0.5).
    spark *= 0.93f;
    out[offset + i] += band.Process(spark) * gain;
  }
}

void RemoveRumble(Sound& sound, double hertz) {
  for (int channel = 0; channel < sound.channels; ++channel) {
    // Each channel gets a fresh filter, so filter state from one channel never carries into the
    // next.
    Biquad filter;
    filter.Highpass(hertz, 0.707);
    for (size_t i = 0; i < sound.Frames(); ++i) sound.At(i, channel) = filter.Process(sound.At(i, channel));
  }
}

namespace {

float LoudestWindowRms(const Sound& sound, double windowSeconds) {
  // The window counts samples rather than frames, so the frame count is multiplied by the channel
  // count; it is at least one frame.
  const size_t window = std::max<size_t>(1, SecondsToFrames(windowSeconds)) * static_cast<size_t>(sound.channels);
  double sum = 0.0, loudest = 0.0;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    // A running sum: each step adds the newest square and drops the square that left the window.
    if (i >= window) sum -= static_cast<double>(sound.samples[i - window]) * sound.samples[i - window];
    loudest = std::max(loudest, sum);
  }
  // For a sound shorter than one window this divides by its length, which makes the result the RMS
  // of the whole sound.
  const size_t count = std::min(window, sound.samples.size());
  // max(0.0, …) keeps a tiny negative left by rounding in the running subtraction out of the
  // square root.
  return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(std::max<size_t>(1, count))));
}

}  // namespace

void NormaliseLoudness(Sound& sound, float loudestDecibels, float ceilingDecibels) {
  const float loudest = LoudestWindowRms(sound, 0.05);
  // Silence is left unchanged, which also avoids dividing by zero.
  if (loudest <= 0.0f) return;
  ScaleSound(sound, FromDecibels(loudestDecibels) / loudest);
  const float peak = PeakOf(sound);
  // This pass can only lower the level. For example, a target of -9 dB that puts a peak at +2 dBFS
  // under a -1 dB ceiling is scaled down by 3 dB, so the loudest window ends below its target.
  if (peak > FromDecibels(ceilingDecibels)) ScaleSound(sound, FromDecibels(ceilingDecibels) / peak);
}

}  // namespace soundgen

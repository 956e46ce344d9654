/*
 * Builds a drum kit by synthesizing mono sample buffers for every drum once, when the kit is
 * constructed. The constructor renders kVariants takes of each Drum from one seeded Random, so
 * takes differ in noise, while the same seed and style reproduce the same kit. Hit returns a
 * stored buffer by reference. Each renderer builds its sound sample by sample from oscillators,
 * filters and noise shaped by exponential decays. A short linear fade-in starts each buffer from
 * zero, and each buffer's length is a multiple of its longest decay.
 */
#include "tools/soundgen/drum_kit.h"

#include <cmath>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/dsp.h"

namespace soundgen {

namespace {

std::vector<float> RenderKick(const KitStyle& style, Random& random) {
  // Five time constants, by which the body is under 1% of its start: a decay of 0.28 s gives 1.4
  // s.
  const double length = style.kickDecay * 5.0;
  std::vector<float> out(SecondsToFrames(length));
  Oscillator body;
  Biquad clickFilter;
  clickFilter.Bandpass(3500.0, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The body starts at kickSweep times kickPitch and settles to kickPitch with a 35 ms time
    // constant. The defaults sweep from 192 Hz down to 48 Hz.
    const double hertz = style.kickPitch * (1.0 + (style.kickSweep - 1.0) * Decay(t, 0.035));
    const float tone = body.Sine(hertz) * Decay(t, style.kickDecay);
    // A 4 ms burst of band-passed noise gives the beater's click.
    const float click = clickFilter.Process(random.Bipolar()) * Decay(t, 0.004) * style.kickClick * 3.0f;
    // The drive comes first, then a 1.5 ms fade-in.
    out[i] = Overdrive(tone + click, style.kickDrive) * Ramp(t, 0.0015, 0.0f, 1.0f);
  }
  return out;
}

std::vector<float> RenderSnare(const KitStyle& style, Random& random) {
  // Six noise time constants plus 50 ms: a noise decay of 0.12 s gives 0.77 s.
  std::vector<float> out(SecondsToFrames(style.snareNoiseDecay * 6.0 + 0.05));
  Oscillator body, overtone;
  Biquad noiseHigh, noisePeak;
  noiseHigh.Highpass(1200.0, 0.7);
  noisePeak.Peak(5000.0, 1.0, 6.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double bend = 1.0 + 0.5 * Decay(t, 0.01);
    // Two sines at 1 and 1.6 times snareTone, both bent down from 1.5 times within about 10 ms,
    // decaying with a 45 ms constant.
    const float tone = (body.Sine(style.snareTone * bend) + 0.5f * overtone.Sine(style.snareTone * 1.6 * bend)) *
                       Decay(t, 0.045) * style.snareBody;
    const float noise = noisePeak.Process(noiseHigh.Process(random.Bipolar())) * Decay(t, style.snareNoiseDecay);
    out[i] = Overdrive(tone + noise * 0.8f, 0.4f) * Ramp(t, 0.001, 0.0f, 1.0f);
  }
  return out;
}

std::vector<float> RenderClap(Random& random) {
  std::vector<float> out(SecondsToFrames(0.35));
  Biquad band;
  band.Bandpass(1400.0, 1.4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Three quick slaps, then the body of the clap.
    const double slap = std::fmod(t, 0.011);
    const float bursts = t < 0.033 ? Decay(slap, 0.003) : Decay(t - 0.033, 0.07);
    out[i] = band.Process(random.Bipolar()) * bursts * 2.0f * Ramp(t, 0.0005, 0.0f, 1.0f);
  }
  return out;
}

// Six square waves at inharmonic ratios through a high-pass: a metallic cymbal bed.
float MetalSample(Oscillator (&partials)[6], double base) {
  static constexpr double kRatios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
  float sum = 0.0f;
  // Each partial keeps its phase in the caller's array, which must persist for the whole render.
  for (int k = 0; k < 6; ++k) sum += partials[k].Square(base * kRatios[k]);
  return sum / 6.0f;
}

std::vector<float> RenderHat(const KitStyle& style, Random& random, double decay) {
  // Six decay constants: the closed hat at 0.035 s lasts 0.21 s, and the open hat, with six times
  // the decay, lasts 1.26 s.
  std::vector<float> out(SecondsToFrames(decay * 6.0));
  Oscillator partials[6];
  Biquad high, high2;
  high.Highpass(style.hatBrightness, 0.8);
  // Two high-passes in series cut the low end more steeply than one.
  high2.Highpass(style.hatBrightness * 0.8, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float source = 0.6f * MetalSample(partials, 420.0) + 0.7f * random.Bipolar();
    out[i] = high2.Process(high.Process(source)) * Decay(t, decay) * 1.4f * Ramp(t, 0.0005, 0.0f, 1.0f);
  }
  return out;
}

std::vector<float> RenderCrash(const KitStyle& style, Random& random) {
  std::vector<float> out(SecondsToFrames(style.crashDecay * 4.0));
  Oscillator partials[6];
  Biquad high;
  high.Highpass(4500.0, 0.6);
  OnePole soften;
  soften.SetCutoff(12000.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float source = 0.5f * MetalSample(partials, 330.0) + random.Bipolar();
    // A long tail at 60% plus a 60 ms burst at 40%, summing to 1 at the start.
    const float envelope = 0.6f * Decay(t, style.crashDecay) + 0.4f * Decay(t, 0.06);
    out[i] = soften.Process(high.Process(source)) * envelope * Ramp(t, 0.002, 0.0f, 1.0f);
  }
  return out;
}

std::vector<float> RenderTom(const KitStyle& style, Random& random, double hertz) {
  std::vector<float> out(SecondsToFrames(style.tomDecay * 5.0));
  Oscillator body;
  Biquad skin;
  // Noise band-passed at three times the tom's pitch gives a 20 ms skin attack.
  skin.Bandpass(hertz * 3.0, 1.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double bend = 1.0 + 0.6 * Decay(t, 0.04);
    const float tone = body.Sine(hertz * bend) * Decay(t, style.tomDecay);
    const float noise = skin.Process(random.Bipolar()) * Decay(t, 0.02) * 0.5f;
    out[i] = Overdrive(tone + noise, 0.5f) * Ramp(t, 0.001, 0.0f, 1.0f);
  }
  return out;
}

std::vector<float> RenderDrum(Drum drum, const KitStyle& style, Random& random) {
  switch (drum) {
    case Drum::kKick:
      return RenderKick(style, random);
    case Drum::kSnare:
      return RenderSnare(style, random);
    case Drum::kClap:
      return RenderClap(random);
    case Drum::kClosedHat:
      return RenderHat(style, random, style.hatDecay);
    case Drum::kOpenHat:
      return RenderHat(style, random, style.hatDecay * 6.0);
    case Drum::kCrash:
      return RenderCrash(style, random);
    case Drum::kTomHigh:
      return RenderTom(style, random, 196.0);
    case Drum::kTomMid:
      return RenderTom(style, random, 147.0);
    case Drum::kTomLow:
      return RenderTom(style, random, 98.0);
    // kCount is not a drum; it falls through to an empty buffer.
    case Drum::kCount:
      break;
  }
  return {};
}

}  // namespace

DrumKit::DrumKit(const KitStyle& style, uint32_t seed) {
  Random random(seed);
  // One Random feeds every render, drum by drum and variant by variant, so the variants differ in
  // noise. Changing the loop order would change every sound for a given seed.
  for (size_t drum = 0; drum < hits_.size(); ++drum) {
    for (auto& variant : hits_[drum]) variant = RenderDrum(static_cast<Drum>(drum), style, random);
  }
}

const std::vector<float>& DrumKit::Hit(Drum drum, int variant) const {
  // The variant is reduced modulo kVariants, so a running non-negative counter can be passed
  // directly.
  return hits_[static_cast<size_t>(drum)][static_cast<size_t>(variant % kVariants)];
}

}  // namespace soundgen

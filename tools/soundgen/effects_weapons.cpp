// The ship's weapons and shield, and what they sound like when they land.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

double TimeOf(size_t frame) { return static_cast<double>(frame) / kSampleRate; }

}  // namespace

// Fired up to twelve times a second and restarted each time: a short, light blip
// whose pitch drops quickly, with a tick of noise on the front.
Sound MakeRapidShot() {
  Sound sound = MakeSound(1, SecondsToFrames(0.085));
  Random random(11);
  Oscillator tone, octave;
  Biquad airy, body;
  airy.Highpass(4000.0, 0.7);
  body.Highpass(350.0, 0.7);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    const float hertz = Glide(t, 0.05, 1500.0f, 520.0f);
    const float pulse = tone.Square(hertz, 0.3f) * 0.7f + octave.Triangle(hertz * 2.0f) * 0.3f;
    const float tick = airy.Process(random.Bipolar()) * Decay(t, 0.004);
    const float envelope = Decay(t, 0.022) * Ramp(t, 0.001, 0.0f, 1.0f);
    sound.samples[i] = body.Process(pulse * envelope + tick * 0.8f);
  }
  FadeEdges(sound, 0.001, 0.01);
  NormaliseLoudness(sound, -16.0f);
  return sound;
}

// The blade sweeps from the ship's lower left over its top to its right: band-passed
// air rising and falling, a thin metallic edge, travelling across the stereo field.
Sound MakeBladeSwing() {
  const double length = 0.24;
  Sound sound = MakeSound(2, SecondsToFrames(length));
  Random random(12);
  Biquad air, edge;
  Oscillator ringA, ringB;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    if (i % 16 == 0) {
      const float centre = t < 0.09 ? Glide(t, 0.09, 500.0f, 3800.0f) : Glide(t - 0.09, 0.15, 3800.0f, 1200.0f);
      air.Bandpass(centre, 1.6);
      edge.Bandpass(centre * 1.8, 4.0);
    }
    const float noise = random.Bipolar();
    const float swell = t < 0.085 ? static_cast<float>(std::pow(t / 0.085, 1.5)) : Decay(t - 0.085, 0.045);
    const float ring = (ringA.Sine(2960.0) + 0.6f * ringB.Sine(4410.0)) * Decay(t, 0.06) * 0.08f;
    const float sample = (air.Process(noise) * 1.2f + edge.Process(noise) * 0.6f + ring) * swell;
    const PanGains pan = PanToGains(static_cast<float>(-0.7 + 1.4 * t / length));
    sound.At(i, 0) = sample * pan.left;
    sound.At(i, 1) = sample * pan.right;
  }
  FadeEdges(sound, 0.001, 0.02);
  NormaliseLoudness(sound, -15.0f);
  return sound;
}

// A shot landing on armour: a bright tick and a quick downward ping.
Sound MakeShotImpact() {
  Sound sound = MakeSound(1, SecondsToFrames(0.075));
  Random random(13);
  Biquad crisp;
  crisp.Highpass(2500.0, 0.7);
  Oscillator ping;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    const float tick = crisp.Process(random.Bipolar()) * Decay(t, 0.007);
    const float tone = ping.Square(Glide(t, 0.04, 1100.0f, 330.0f), 0.5f) * Decay(t, 0.016);
    sound.samples[i] = Quantise(tick * 0.9f + tone * 0.5f, 24.0f) * Ramp(t, 0.0005, 0.0f, 1.0f);
  }
  FadeEdges(sound, 0.001, 0.01);
  NormaliseLoudness(sound, -16.0f);
  return sound;
}

// The blade or the beam cutting into a hull. The ship hit and the small burst are dull
// pops; this is a slash: a bright tearing hiss that snaps shut, a metallic ring off the
// cut edge and only a knock of body under it, all but gone within 50 ms.
Sound MakeBladeImpact() {
  Sound sound = MakeSound(1, SecondsToFrames(0.14));
  Random random(14);
  Biquad tear, sheen;
  sheen.Highpass(6000.0, 0.7);
  Oscillator ringA, ringB, knock;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    if (i % 16 == 0) tear.Bandpass(Glide(t, 0.05, 7500.0f, 2600.0f), 1.4);
    const float noise = random.Bipolar();
    const float cut = tear.Process(noise) * Decay(t, 0.016) * 1.8f;
    const float hiss = sheen.Process(noise) * Decay(t, 0.007) * 0.6f;
    const float ring = (ringA.Sine(3150.0) + 0.7f * ringB.Sine(4730.0)) * Decay(t, 0.028) * 0.16f;
    const float body = knock.Triangle(Glide(t, 0.02, 900.0f, 380.0f)) * Decay(t, 0.01) * 0.3f;
    sound.samples[i] = (cut + hiss + ring + body) * Ramp(t, 0.0005, 0.0f, 1.0f);
  }
  RemoveRumble(sound, 200.0);
  FadeEdges(sound, 0.001, 0.03);
  NormaliseLoudness(sound, -12.0f);
  return sound;
}

// Releasing the charge: a bright zap, then a broad humming beam that swells and dies
// away while the beam stands on screen.
Sound MakeChargeBeam() {
  const double length = 0.95;
  Sound sound = MakeSound(2, SecondsToFrames(length));
  Random random(15);
  Oscillator zap;
  Oscillator beam[2][3];
  Biquad tone[2], hiss;
  hiss.Bandpass(3200.0, 0.9);
  static constexpr double kDetune[2][3] = {{1.0, 1.007, 0.497}, {0.995, 1.012, 0.503}};
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    const float zapSample = zap.Square(Glide(t, 0.06, 2400.0f, 180.0f), 0.4f) * Decay(t, 0.035) * 0.8f;
    const float beamLevel = Ramp(t, 0.05, 0.0f, 1.0f) * Decay(std::max(0.0, t - 0.35), 0.18);
    const float wobble = 1.0f + 0.25f * static_cast<float>(std::sin(kTwoPi * 28.0 * t));
    const float noise = hiss.Process(random.Bipolar()) * beamLevel * 0.35f;
    const double hertz = Glide(t, 0.12, 440.0f, 110.0f);
    if (i % 16 == 0) {
      for (auto& filter : tone) filter.Lowpass(Glide(t, 0.5, 6000.0f, 900.0f), 1.4);
    }
    for (int side = 0; side < 2; ++side) {
      float saws = 0.0f;
      for (int k = 0; k < 3; ++k) saws += beam[side][k].Saw(hertz * kDetune[side][k]);
      const float body = Overdrive(tone[side].Process(saws * 0.4f), 1.5f) * beamLevel * wobble;
      sound.At(i, side) = zapSample + body * 0.7f + noise;
    }
  }
  RemoveRumble(sound, 40.0);
  FadeEdges(sound, 0.001, 0.05);
  NormaliseLoudness(sound, -10.0f);
  return sound;
}

// The shield snapping up: a shimmering open fifth gliding up an octave, a rising
// sweep of filtered air, and a soft low swell underneath.
Sound MakeBarrierRaised() {
  const double length = 0.75;
  Sound sound = MakeSound(2, SecondsToFrames(length));
  Random random(25);
  Oscillator voices[2][3];
  Oscillator low;
  Biquad sweep[2];
  static constexpr double kRatios[3] = {1.0, 1.5, 2.0};
  static constexpr double kSideDetune[2] = {0.997, 1.003};
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = TimeOf(i);
    const double base = Glide(t, 0.22, 330.0f, 660.0f);
    const float tremolo = 0.75f + 0.25f * static_cast<float>(std::sin(kTwoPi * 22.0 * t));
    const float level = Ramp(t, 0.015, 0.0f, 1.0f) * Decay(std::max(0.0, t - 0.2), 0.14);
    if (i % 16 == 0) {
      for (auto& filter : sweep) filter.Bandpass(Glide(t, 0.3, 700.0f, 6000.0f), 3.0);
    }
    const float swell = low.Sine(Glide(t, 0.2, 70.0f, 110.0f)) * Decay(t, 0.12) * Ramp(t, 0.01, 0.0f, 1.0f);
    for (int side = 0; side < 2; ++side) {
      float chord = 0.0f;
      for (int k = 0; k < 3; ++k) chord += voices[side][k].Triangle(base * kRatios[k] * kSideDetune[side]);
      const float air = sweep[side].Process(random.Bipolar()) * Decay(t, 0.2) * 0.9f;
      sound.At(i, side) = chord * 0.3f * tremolo * level + air + swell * 0.5f;
    }
  }
  RemoveRumble(sound, 40.0);
  FadeEdges(sound, 0.001, 0.05);
  NormaliseLoudness(sound, -12.0f);
  return sound;
}

}  // namespace soundgen

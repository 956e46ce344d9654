/*
 * Renders one note to an interleaved stereo buffer long enough for the amp envelope's attack, gate
 * and release. Up to seven detuned, panned unison oscillators, a sub sine and decaying noise are
 * summed frame by frame, then low-pass filtered, overdriven and scaled by envelope level, velocity
 * and timbre gain. Slow values (pitch with drop and vibrato, filter corner, pulse width, FM depth
 * and envelope level) are recomputed every kControlInterval frames by the helpers below and held
 * in Controls. Between control points the level is ramped linearly.
 */
#include "tools/soundgen/synth_voice.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/audio.h"

namespace soundgen {

namespace {

// Frames between control updates; the envelope level is interpolated across this span.
constexpr int kControlInterval = 16;
// Upper bound on timbre.unison; it sizes every per-oscillator array here.
constexpr int kMaxUnison = 7;

// Per-oscillator frequency ratio and pan gains. Only the first entry has a nonzero default, so the
// entries past count must not be read.
struct UnisonLayout {
  int count = 1;
  double ratio[kMaxUnison] = {1.0};
  PanGains gains[kMaxUnison] = {{1.0f, 1.0f}};
};

// Spreads the oscillators evenly from -1 to 1 and turns each position into a pitch ratio and a
// pan. With unison 5 and detuneCents 20, the positions -1, -0.5, 0, 0.5, 1 give -10, -5, 0, 5, 10
// cents, so the outermost pair is 20 cents apart. Gains are divided by the square root of the
// count (about 0.447 for 5), which keeps the summed level from growing with the count.
UnisonLayout LayOutUnison(const Timbre& timbre) {
  UnisonLayout layout;
  // Zero or negative unison becomes 1, and anything above 7 becomes 7.
  layout.count = std::clamp(timbre.unison, 1, kMaxUnison);
  const float normaliser = 1.0f / std::sqrt(static_cast<float>(layout.count));
  for (int k = 0; k < layout.count; ++k) {
    // A single oscillator is centred; without this case the formula would divide by zero.
    const float position = layout.count == 1 ? 0.0f : 2.0f * k / (layout.count - 1) - 1.0f;
    layout.ratio[k] = std::pow(2.0, position * timbre.detuneCents / 1200.0 / 2.0);
    const PanGains gains = PanToGains(position * timbre.width);
    layout.gains[k] = {gains.left * normaliser, gains.right * normaliser};
  }
  return layout;
}

// Values that change slowly through a note, refreshed at the control rate.
struct Controls {
  double hertz = 0.0;
  float pulseWidth = 0.5f;
  float fmDepth = 0.0f;
};

// For kFm, a per-oscillator modulator sine runs at fmRatio times the carrier. Its output, scaled
// by fmDepth, pushes the carrier's phase.
float OscillatorSample(const Timbre& timbre, Oscillator& oscillator, Oscillator& modulator, double ratio,
                       const Controls& controls) {
  const double hertz = controls.hertz * ratio;
  switch (timbre.wave) {
    case Wave::kSaw:
      return oscillator.Saw(hertz);
    case Wave::kSquare:
      return oscillator.Square(hertz, controls.pulseWidth);
    case Wave::kTriangle:
      return oscillator.Triangle(hertz);
    case Wave::kSine:
      return oscillator.Sine(hertz);
    case Wave::kFm: {
      const float modulation = modulator.Sine(hertz * timbre.fmRatio) * controls.fmDepth;
      return oscillator.PhaseModulatedSine(hertz, modulation);
    }
  }
  // Only reached if wave holds a value outside the listed enumerators.
  return 0.0f;
}

// Returns a fractional MIDI pitch: the note plus pitchDrop scaled by Decay, plus vibrato. The
// vibrato fades in linearly over 0.3 s after vibratoDelay; with a delay of 0.25, at t = 0.4 it is
// at half depth.
double PitchAt(const Timbre& timbre, double midiPitch, double t) {
  double pitch = midiPitch + timbre.pitchDrop * Decay(t, timbre.pitchDropTime);
  if (timbre.vibratoDepth > 0.0f) {
    const double fadeIn = std::clamp((t - timbre.vibratoDelay) / 0.3, 0.0, 1.0);
    pitch += timbre.vibratoDepth * fadeIn * std::sin(kTwoPi * timbre.vibratoRate * t);
  }
  return pitch;
}

// Key tracking scales the corner by 2^(keyTrack × semitones from 60 / 12). With keyTrack 0.5 and
// pitch 72 that is ×√2, about 1.41. The envelope term adds envCutoff scaled by velocity and Decay.
double CutoffAt(const Timbre& timbre, double midiPitch, float velocity, double t) {
  const double tracked = timbre.cutoff * std::pow(2.0, timbre.keyTrack * (midiPitch - 60.0) / 12.0);
  return tracked + timbre.envCutoff * velocity * Decay(t, timbre.filterDecay);
}

}  // namespace

std::vector<float> RenderVoice(const Timbre& timbre, double midiPitch, double gateSeconds, float velocity,
                               uint32_t seed) {
  // Two floats per frame. The length comes from AdsrLength, so the buffer runs past the gate
  // through the release.
  const size_t frames = SecondsToFrames(AdsrLength(timbre.amp, gateSeconds));
  std::vector<float> out(frames * 2, 0.0f);
  Random random(seed);
  const UnisonLayout unison = LayOutUnison(timbre);
  Oscillator oscillators[kMaxUnison];
  Oscillator modulators[kMaxUnison];
  // A lone oscillator starts at phase 0. Unison copies get random start phases from the seeded
  // Random, so they do not begin aligned.
  for (int k = 0; k < unison.count; ++k) oscillators[k] = Oscillator(unison.count == 1 ? 0.0 : random.Unit());
  Oscillator sub;
  // An octave below the lowest bass notes lies under what small speakers play and only
  // rumbles; there the sub doubles the note itself instead.
  constexpr double kLowestSubHertz = 40.0;
  // The sub drops an octave only when the note is at least 80 Hz, so that half the note is still
  // at least 40 Hz. Below that it sounds at the note's own pitch.
  const double subRatio = MidiToHertz(midiPitch) * 0.5 >= kLowestSubHertz ? 0.5 : 1.0;
  Biquad filterLeft, filterRight;
  // When centred, only the left sum is filtered and shaped, and it is written to both channels;
  // the right sum and filter go unused.
  const bool centred = unison.count == 1 || timbre.width == 0.0f;

  // Pitch, filter corner and level move at a control rate; the level is interpolated.
  Controls controls;
  float level = 0.0f, levelStep = 0.0f;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % kControlInterval == 0) {
      if (timbre.filtered) {
        const double cutoff = CutoffAt(timbre, midiPitch, velocity, t);
        filterLeft.Lowpass(cutoff, timbre.resonance);
        filterRight.Lowpass(cutoff, timbre.resonance);
      }
      controls.hertz = MidiToHertz(PitchAt(timbre, midiPitch, t));
      controls.pulseWidth = timbre.pulseWidth + timbre.pulseWobble * static_cast<float>(std::sin(kTwoPi * 0.7 * t));
      // The modulation index, in cycles of phase push.
      controls.fmDepth = timbre.fmIndex * (timbre.fmSustain + (1.0f - timbre.fmSustain) * Decay(t, timbre.fmDecay)) /
                         static_cast<float>(kTwoPi);
      const double next = static_cast<double>(i + kControlInterval) / kSampleRate;
      level = AdsrLevel(timbre.amp, t, gateSeconds);
      // The step reaches the next control point's level after 16 frames, so the envelope moves
      // smoothly rather than in a staircase.
      levelStep = (AdsrLevel(timbre.amp, next, gateSeconds) - level) / kControlInterval;
    }
    float left = 0.0f, right = 0.0f;
    for (int k = 0; k < unison.count; ++k) {
      const float sample = OscillatorSample(timbre, oscillators[k], modulators[k], unison.ratio[k], controls);
      left += sample * unison.gains[k].left;
      right += sample * unison.gains[k].right;
    }
    float common = 0.0f;
    // Sub and noise are added after panning, equally to both sides.
    if (timbre.subLevel > 0.0f) common += timbre.subLevel * sub.Sine(controls.hertz * subRatio);
    if (timbre.noiseLevel > 0.0f) common += timbre.noiseLevel * random.Bipolar() * Decay(t, timbre.noiseDecay);
    left += common;
    right += common;
    // The gain is applied after Overdrive, so the amount of distortion does not depend on
    // envelope, velocity or timbre gain.
    const float gain = level * velocity * timbre.gain;
    if (centred) {
      // Both sides carry the same signal: filter and shape it once.
      if (timbre.filtered) left = filterLeft.Process(left);
      out[2 * i] = out[2 * i + 1] = Overdrive(left, timbre.drive) * gain;
    } else {
      if (timbre.filtered) {
        left = filterLeft.Process(left);
        right = filterRight.Process(right);
      }
      out[2 * i] = Overdrive(left, timbre.drive) * gain;
      out[2 * i + 1] = Overdrive(right, timbre.drive) * gain;
    }
    level += levelStep;
  }
  return out;
}

}  // namespace soundgen

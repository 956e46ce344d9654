/*
 * Supplies the signal-processing pieces the renderers build on: xorshift random numbers,
 * band-limited oscillators, biquad and one-pole filters, ADSR envelope math, curves for decays,
 * ramps, glides and clipping, and an in-place FFT. Oscillators and filters keep their own state
 * between calls, so each instance must serve one signal and be called once per sample. Frequencies
 * are converted using kSampleRate from audio.h. Filter coefficients are set once by a design call
 * and then applied by Process.
 */
#include "tools/soundgen/dsp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/audio.h"

namespace soundgen {

uint32_t Random::Next() {
  // A 32-bit xorshift step with shifts 13, 17 and 5; the sequence depends only on the stored
  // state.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeps the top 24 bits, which a float holds exactly, and scales them by 2^-24 to give [0, 1).
float Random::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
float Random::Bipolar() { return Unit() * 2.0f - 1.0f; }
// A count of zero or less returns 0 without drawing a number.
int Random::Below(int count) { return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(count)); }

// Note 69 is 440 Hz and every 12 notes double it: note 81 gives 880 Hz.
double MidiToHertz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

namespace {

// The polyBLEP correction for a unit step at phase 0 of a wave advancing `dt` per sample.
double PolyBlep(double t, double dt) {
  // Within one sample after the wrap, the phase is rescaled to [0, 1) across the window.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Within one sample before the wrap, the phase is rescaled to [-1, 0).
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::Advance(double hertz) {
  const double current = phase_;
  // Returns the phase from before the step. The floor wraps the phase into [0, 1), for negative
  // frequencies too.
  phase_ += hertz / kSampleRate;
  phase_ -= std::floor(phase_);
  return current;
}

float Oscillator::Saw(double hertz) {
  // Capping dt at 0.5 keeps the correction windows before and after the wrap from overlapping at
  // very high frequencies.
  const double dt = std::min(0.5, std::fabs(hertz) / kSampleRate);
  const double t = Advance(hertz);
  return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
}

float Oscillator::Square(double hertz, float pulseWidth) {
  const double dt = std::min(0.5, std::fabs(hertz) / kSampleRate);
  const double t = Advance(hertz);
  const double width = std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95);
  // The rising edge is at phase 0 and the falling edge at `width`, and each needs its own
  // correction.
  double value = t < width ? 1.0 : -1.0;
  value += PolyBlep(t, dt);
  // Shifting the phase by 1 - width moves the falling edge to phase 0, so the same correction can
  // be subtracted there.
  double shifted = t + 1.0 - width;
  shifted -= std::floor(shifted);
  value -= PolyBlep(shifted, dt);
  return static_cast<float>(value);
}

float Oscillator::Triangle(double hertz) {
  const double t = Advance(hertz);
  // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
  return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

namespace {

constexpr int kSineTableSize = 4096;

// One cycle of a sine with a guard point, read with linear interpolation.
const std::vector<float>& SineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> values(kSineTableSize + 1);
    // Holds 4097 values. The last one equals sin(2π), so table[index + 1] is always in range.
    for (int i = 0; i <= kSineTableSize; ++i) values[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return values;
  }();
  return table;
}

float SineOfCycles(double cycles) {
  const double wrapped = cycles - std::floor(cycles);
  const double position = wrapped * kSineTableSize;
  // For cycles just below 1, position can round up to the table size. The min keeps index at 4095.
  const int index = std::min(static_cast<int>(position), kSineTableSize - 1);
  const float fraction = static_cast<float>(position - index);
  const std::vector<float>& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace

float Oscillator::Sine(double hertz) { return SineOfCycles(Advance(hertz)); }

float Oscillator::PhaseModulatedSine(double hertz, float modulation) {
  // The modulation is in cycles and shifts only this read; the stored phase advances as it does
  // for Sine.
  return SineOfCycles(Advance(hertz) + modulation);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing every coefficient by a0 lets Process skip that division.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {

// Limits frequencies to 10 Hz through 45% of the sample rate, which keeps w below π.
double ClampFrequency(double hertz) { return std::clamp(hertz, 10.0, kSampleRate * 0.45); }

}  // namespace

void Biquad::Lowpass(double hertz, double q) {
  const double w = kTwoPi * ClampFrequency(hertz) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  Set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Highpass(double hertz, double q) {
  const double w = kTwoPi * ClampFrequency(hertz) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  Set((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Bandpass(double hertz, double q) {
  const double w = kTwoPi * ClampFrequency(hertz) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  Set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::Peak(double hertz, double q, double gainDecibels) {
  const double w = kTwoPi * ClampFrequency(hertz) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  // a is the square root of the linear gain: 6 dB gives about 1.41.
  const double a = std::pow(10.0, gainDecibels / 40.0);
  Set(1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c, 1.0 - alpha / a);
}

void Biquad::HighShelf(double hertz, double slope, double gainDecibels) {
  const double w = kTwoPi * ClampFrequency(hertz) / kSampleRate;
  const double a = std::pow(10.0, gainDecibels / 40.0);
  // At a slope of 1 the term (a + 1/a)(1/slope - 1) vanishes, which leaves sqrt(2).
  const double alpha = std::sin(w) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / slope - 1.0) + 2.0);
  const double c = std::cos(w);
  const double root = 2.0 * std::sqrt(a) * alpha;
  Set(a * ((a + 1.0) + (a - 1.0) * c + root), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
      a * ((a + 1.0) + (a - 1.0) * c - root), (a + 1.0) - (a - 1.0) * c + root, 2.0 * ((a - 1.0) - (a + 1.0) * c),
      (a + 1.0) - (a - 1.0) * c - root);
}

float Biquad::Process(float input) {
  const double x = input;
  // Transposed direct form II. z1_ and z2_ carry the filter's memory from one sample to the next.
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

void OnePole::SetCutoff(double hertz) {
  // Each Process call moves the state by this fraction of the gap to the input. The value 1 -
  // exp(-2πf/rate) ties that fraction to the cutoff.
  coefficient_ = static_cast<float>(1.0 - std::exp(-kTwoPi * ClampFrequency(hertz) / kSampleRate));
}

float OnePole::Process(float input) {
  state_ += coefficient_ * (input - state_);
  return state_;
}

namespace {

constexpr float kReleaseSpan = 5.0f;

float HeldLevel(const Adsr& envelope, double t) {
  // The level rises linearly over the attack. A zero attack goes straight to the decay.
  if (t < envelope.attack) return static_cast<float>(t / envelope.attack);
  const double sinceAttack = t - envelope.attack;
  // After the attack, the level falls exponentially from 1 toward sustain.
  return envelope.sustain + (1.0f - envelope.sustain) * Decay(sinceAttack, envelope.decay);
}

}  // namespace

float AdsrLevel(const Adsr& envelope, double t, double gate) {
  if (t < 0.0) return 0.0f;
  if (t < gate) return HeldLevel(envelope, t);
  // The release starts from the level the held curve had at the gate, so a note released
  // mid-attack does not jump.
  const float atRelease = HeldLevel(envelope, gate);
  const double sinceRelease = t - gate;
  const double span = kReleaseSpan * envelope.release;
  if (sinceRelease >= span) return 0.0f;
  // An exponential fall pulled down to reach exactly zero at the end of the span.
  const float floor = std::exp(-kReleaseSpan);
  // With floor = e^-5 ≈ 0.0067, fall is 1 when the release starts and reaches 0 at the end of the
  // span.
  const float fall = (Decay(sinceRelease, envelope.release) - floor) / (1.0f - floor);
  return atRelease * fall;
}

// This is the time at which AdsrLevel reaches zero, so a buffer sized from it holds the whole
// release.
double AdsrLength(const Adsr& envelope, double gate) { return gate + kReleaseSpan * envelope.release; }

float Decay(double t, double timeConstant) {
  // A time constant of zero or less means instant silence.
  if (timeConstant <= 0.0) return 0.0f;
  return static_cast<float>(std::exp(-t / timeConstant));
}

float Ramp(double t, double duration, float from, float to) {
  if (duration <= 0.0 || t >= duration) return to;
  if (t <= 0.0) return from;
  return from + (to - from) * static_cast<float>(t / duration);
}

float Glide(double t, double duration, float from, float to) {
  if (duration <= 0.0 || t >= duration) return to;
  if (t <= 0.0) return from;
  // Interpolates geometrically: from 100 to 400 over 1 s gives 200 at 0.5 s.
  return from * std::pow(to / from, static_cast<float>(t / duration));
}

float SoftClip(float input) {
  // A rational curve close to tanh that flattens out exactly at +-3.
  if (input >= 3.0f) return 1.0f;
  if (input <= -3.0f) return -1.0f;
  const float square = input * input;
  // At an input of 3 this gives 3·36/108 = 1, so the curve meets the flat part without a step.
  return input * (27.0f + square) / (27.0f + 9.0f * square);
}

float Overdrive(float input, float drive) {
  if (drive <= 0.0f) return input;
  const float gain = 1.0f + drive;
  // Dividing by SoftClip(gain) maps an input of 1 back to 1. With drive 0.6 the gain is 1.6: full
  // scale stays full scale, and smaller values are pushed up.
  return SoftClip(input * gain) / SoftClip(gain);
}

// Rounds to the nearest multiple of 1/levels: with levels 4, 0.3 becomes 0.25.
float Quantise(float input, float levels) { return std::round(input * levels) / levels; }

}  // namespace soundgen

namespace soundgen {

// Performs an unscaled forward transform in place. The size must be a power of two for the bit
// reversal and the butterflies to line up.
void Fft(std::vector<std::complex<float>>& data) {
  const size_t n = data.size();
  // j runs as the bit-reversed count of i: adding one at the top bit carries downward. Each pair
  // is swapped once, when i < j.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Butterfly passes of length 2, 4, ..., n each join two halves that are already transformed.
  for (size_t length = 2; length <= n; length <<= 1) {
    const double angle = -kTwoPi / static_cast<double>(length);
    for (size_t k = 0; k < length / 2; ++k) {
      // Each twiddle computed directly rather than by repeated products keeps long FFTs exact.
      const std::complex<float> w(static_cast<float>(std::cos(angle * static_cast<double>(k))),
                                  static_cast<float>(std::sin(angle * static_cast<double>(k))));
      for (size_t start = 0; start < n; start += length) {
        const std::complex<float> even = data[start + k];
        const std::complex<float> odd = data[start + k + length / 2] * w;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
      }
    }
  }
}

}  // namespace soundgen

// Building blocks of the synthesizer: noise, oscillators, envelopes, filters, shapers.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A small xorshift generator: every sound is built from fixed seeds, so runs repeat exactly.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  uint32_t Next();
  float Unit();     // 0..1
  float Bipolar();  // -1..1
  int Below(int count);

 private:
  uint32_t state_;
};

double MidiToHertz(double midiNote);

// A phase-accumulating oscillator. Saw and square are band-limited with polyBLEP steps.
class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}
  float Saw(double hertz);
  float Square(double hertz, float pulseWidth = 0.5f);
  float Triangle(double hertz);
  float Sine(double hertz);
  // A sine whose phase is pushed by `modulation` (in cycles): the carrier of FM tones.
  float PhaseModulatedSine(double hertz, float modulation);

 private:
  double Advance(double hertz);
  double phase_;
};

// Second-order filter (direct form II transposed) with the usual audio cookbook designs.
class Biquad {
 public:
  void Lowpass(double hertz, double q);
  void Highpass(double hertz, double q);
  void Bandpass(double hertz, double q);  // unity gain at the centre
  void Peak(double hertz, double q, double gainDecibels);
  // Lifts (or cuts) everything above `hertz` by `gainDecibels`; slope 1 is the steepest
  // without a bump.
  void HighShelf(double hertz, double slope, double gainDecibels);
  // Coefficients worked out elsewhere, already divided by a0.
  void Direct(double b0, double b1, double b2, double a1, double a2) { Set(b0, b1, b2, 1.0, a1, a2); }
  float Process(float input);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

// One-pole low-pass, for smoothing noise into rumbles and for damping.
class OnePole {
 public:
  void SetCutoff(double hertz);
  float Process(float input);

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// Attack, decay to sustain, release: times in seconds.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.2f;  // time constant of the fall to the sustain level
  float sustain = 0.7f;
  float release = 0.1f;  // the release reaches silence after five of these
};

// The envelope level `t` seconds after the note began, for a key held `gate` seconds.
float AdsrLevel(const Adsr& envelope, double t, double gate);
// How long a note sounds in all, release included.
double AdsrLength(const Adsr& envelope, double gate);

// exp(-t / timeConstant), with a zero time constant meaning "already gone".
float Decay(double t, double timeConstant);
// A linear ramp from `from` to `to` over `duration`, holding `to` afterwards.
float Ramp(double t, double duration, float from, float to);
// An exponential glide between two values (e.g. frequencies) over `duration`.
float Glide(double t, double duration, float from, float to);

// In-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<float>>& data);

// Smooth saturation: near-linear for small inputs, bending to exactly +-1 from +-3 on.
float SoftClip(float input);
// Drive > 0 pushes the signal harder into the saturator, keeping the level comparable.
float Overdrive(float input, float drive);
// Keeps only `levels` steps per unit: the gritty sound of a coarse converter.
float Quantise(float input, float levels);

}  // namespace soundgen

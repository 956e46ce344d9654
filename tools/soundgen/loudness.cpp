/*
 * Computes the measurements declared in loudness.h. The loudness functions pass each channel
 * through a shelf and then a high-pass, sum the weighted power of each frame, and turn it into
 * prefix sums so that any window's mean power costs two lookups. Those windows are then gated and
 * averaged before being converted to LUFS. The spectral measures share one power spectrum: the
 * mean of the channels is split into 16384-point FFT blocks and their results are averaged. Every
 * public call recomputes its own data from the sound; nothing is cached between calls.
 */
#include "tools/soundgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "tools/soundgen/dsp.h"

namespace soundgen {

namespace {

constexpr double kLoudnessOffset = -0.691;  // puts a 1 kHz full-scale sine on both sides at 0 LUFS
constexpr int kPlayedChannels = 2;

// The two stages of the K-weighting designed for our sample rate from their analog
// corner, gain and Q.
void DesignKWeighting(Biquad& shelf, Biquad& highpass) {
  {
    // tan prewarps the analog corner so that the bilinear transform puts it at the same frequency
    // at kSampleRate. vh turns the shelf gain from dB into amplitude. All five coefficients are
    // divided by a0, so the numerator's three are passed first and the two feedback terms last.
    const double k = std::tan(kPi * 1681.974450955533 / kSampleRate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.Direct((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
  }
  // The numerator 1, -2, 1 puts a double zero at DC, so a constant offset is removed. Only the
  // feedback terms are divided by a0.
  const double k = std::tan(kPi * 38.13547087602444 / kSampleRate);
  const double q = 0.5003270373238773;
  const double a0 = 1.0 + k / q + k * k;
  highpass.Direct(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// The K-weighted power of every frame, summed over the channels as played (a mono sound
// plays on both speakers, so it counts twice).
std::vector<double> WeightedPower(const Sound& sound) {
  const size_t frames = sound.Frames();
  std::vector<double> power(frames, 0.0);
  // copies is 2 for mono and 1 otherwise, so a mono sine adds up to the same power as the same
  // sine on both channels of a stereo sound.
  const double copies = sound.channels == 1 ? kPlayedChannels : 1.0;
  for (int channel = 0; channel < sound.channels; ++channel) {
    // The filters are made fresh for each channel, so no filter state carries over from one
    // channel to the next.
    Biquad shelf, highpass;
    DesignKWeighting(shelf, highpass);
    for (size_t i = 0; i < frames; ++i) {
      const double weighted = highpass.Process(shelf.Process(sound.At(i, channel)));
      power[i] += weighted * weighted * copies;
    }
  }
  return power;
}

std::vector<double> PrefixSums(const std::vector<double>& values) {
  // sums has a leading zero, so sums[b] - sums[a] is the total of frames a to b-1. For example,
  // {1,2,3} gives {0,1,3,6}, and frames 1..2 total 6 - 1 = 5.
  std::vector<double> sums(values.size() + 1, 0.0);
  for (size_t i = 0; i < values.size(); ++i) sums[i + 1] = sums[i] + values[i];
  return sums;
}

// The floor keeps silence finite: zero power reads as -0.691 - 200 = -200.691 LUFS.
double PowerToLoudness(double meanPower) { return kLoudnessOffset + 10.0 * std::log10(std::max(meanPower, 1e-20)); }

// Mean power of windows of `window` frames every `hop` frames; one window over the
// whole sound when it is shorter.
std::vector<double> WindowPowers(const std::vector<double>& sums, size_t window, size_t hop) {
  const size_t frames = sums.size() - 1;
  std::vector<double> powers;
  if (frames == 0) return powers;
  if (frames < window) {
    powers.push_back(sums[frames] / static_cast<double>(frames));
    return powers;
  }
  // Starts step by hop, and a tail too short for another full window is not measured. For example,
  // with 10 frames, window 4 and hop 3, the starts are 0, 3 and 6, and a start at 9 is never
  // reached.
  for (size_t start = 0; start + window <= frames; start += hop) {
    powers.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
  }
  return powers;
}

// Windows louder than the absolute gate, then louder than `relativeLu` under their mean.
std::vector<double> Gated(const std::vector<double>& powers, double relativeLu) {
  std::vector<double> kept;
  for (double power : powers) {
    if (PowerToLoudness(power) > -70.0) kept.push_back(power);
  }
  if (kept.empty()) return kept;
  double mean = 0.0;
  // The relative gate is taken from the mean of the powers, not from the mean of the LUFS values.
  for (double power : kept) mean += power / static_cast<double>(kept.size());
  // For example, if the kept windows average -20 LUFS with relativeLu 10, only windows above -30
  // LUFS remain.
  const double gate = PowerToLoudness(mean) - relativeLu;
  std::vector<double> loud;
  for (double power : kept) {
    if (PowerToLoudness(power) > gate) loud.push_back(power);
  }
  return loud;
}

// Averaged power spectrum of the channels' sum (Hann windows overlapping by half), in
// mean-square units per bin so that the bins of a band add up to the band's power.
constexpr size_t kSpectrumSize = 16384;  // bins of 2.7 Hz: fine enough to part 25 Hz from 40 Hz

std::vector<double> PowerSpectrum(const Sound& sound) {
  std::vector<double> spectrum(kSpectrumSize / 2 + 1, 0.0);
  const size_t frames = sound.Frames();
  // A sound shorter than one block is taken whole, padded with silence: a window would
  // fade out its attack, where a short effect has most of its brightness.
  const bool whole = frames < kSpectrumSize;
  // A window of ones serves the whole-sound case. windowPower is the sum of the squared window
  // values, which is N for that case and about 3N/8 for Hann.
  std::vector<float> window(kSpectrumSize, 1.0f);
  double windowPower = 0.0;
  for (size_t i = 0; i < kSpectrumSize; ++i) {
    if (!whole) window[i] = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * static_cast<double>(i) / kSpectrumSize));
    windowPower += static_cast<double>(window[i]) * window[i];
  }
  std::vector<std::complex<float>> bins(kSpectrumSize);
  size_t blocks = 0;
  // The blocks == 0 test forces at least one block even when frames is less than N. Later blocks
  // start every N/2 frames while a full block still fits.
  for (size_t start = 0; blocks == 0 || start + kSpectrumSize <= frames; start += kSpectrumSize / 2) {
    for (size_t i = 0; i < kSpectrumSize; ++i) {
      float sum = 0.0f;
      // Frames past the end count as silence. The channels are averaged here, not summed.
      if (start + i < frames) {
        for (int c = 0; c < sound.channels; ++c) sum += sound.At(start + i, c);
        sum /= static_cast<float>(sound.channels);
      }
      bins[i] = sum * window[i];
    }
    Fft(bins);
    for (size_t k = 0; k <= kSpectrumSize / 2; ++k) {
      // The spectrum is one-sided, so every bin except DC and Nyquist is doubled to account for
      // the negative frequencies.
      const double scale = (k == 0 || k == kSpectrumSize / 2) ? 1.0 : 2.0;
      // Dividing by windowPower times N gives mean-square power per bin. A full-scale sine centred
      // on a bin with the all-ones window gives |X| = N/2, so 2·(N²/4)/(N·N) = 0.5.
      spectrum[k] += scale * std::norm(bins[k]) / (windowPower * kSpectrumSize);
    }
    ++blocks;
    // The loop stops once a block has reached the last frame, so no block starts past the end.
    if (start + kSpectrumSize >= frames) break;
  }
  for (double& bin : spectrum) bin /= static_cast<double>(blocks);
  return spectrum;
}

// Bin k sits at k times kSampleRate divided by N.
double BinHertz(size_t bin) { return static_cast<double>(bin) * kSampleRate / kSpectrumSize; }

}  // namespace

float IntegratedLoudness(const Sound& sound) {
  const std::vector<double> sums = PrefixSums(WeightedPower(sound));
  const std::vector<double> loud =
      Gated(WindowPowers(sums, SecondsToFrames(0.4), SecondsToFrames(0.1)), 10.0);
  // When no window passes the gates, the function returns -120 as the reading.
  if (loud.empty()) return -120.0f;
  double mean = 0.0;
  for (double power : loud) mean += power / static_cast<double>(loud.size());
  return static_cast<float>(PowerToLoudness(mean));
}

float LoudestMomentLoudness(const Sound& sound, double windowSeconds) {
  const std::vector<double> sums = PrefixSums(WeightedPower(sound));
  // A hop of one frame measures every possible start. The window is at least one frame long even
  // if windowSeconds rounds down to zero frames.
  const std::vector<double> powers = WindowPowers(sums, std::max<size_t>(1, SecondsToFrames(windowSeconds)), 1);
  double loudest = 0.0;
  for (double power : powers) loudest = std::max(loudest, power);
  return static_cast<float>(PowerToLoudness(loudest));
}

float LoudnessRange(const Sound& sound) {
  const std::vector<double> sums = PrefixSums(WeightedPower(sound));
  std::vector<double> loud = Gated(WindowPowers(sums, SecondsToFrames(3.0), SecondsToFrames(1.0)), 20.0);
  if (loud.size() < 2) return 0.0f;
  std::sort(loud.begin(), loud.end());
  // Percentiles use the nearest rank. For example, with 21 windows, 0.95·20 = 19 and 0.10·20 = 2
  // are the indices read.
  const auto at = [&](double fraction) {
    return PowerToLoudness(loud[static_cast<size_t>(std::lround(fraction * static_cast<double>(loud.size() - 1)))]);
  };
  return static_cast<float>(at(0.95) - at(0.10));
}

float OctaveBandLevel(const Sound& sound, double centreHertz) {
  const std::vector<double> spectrum = PowerSpectrum(sound);
  // For 1000 Hz the band runs from 707 Hz inclusive to 1414 Hz exclusive.
  const double low = centreHertz / std::sqrt(2.0), high = centreHertz * std::sqrt(2.0);
  double power = 0.0;
  for (size_t k = 0; k < spectrum.size(); ++k) {
    if (BinHertz(k) >= low && BinHertz(k) < high) power += spectrum[k];
  }
  // Dividing by 0.5, the bin total of a full-scale sine, makes that sine read 0 dB.
  return static_cast<float>(10.0 * std::log10(std::max(power, 1e-20) / 0.5));
}

float ShareBelow(const Sound& sound, double hertz) {
  const std::vector<double> spectrum = PowerSpectrum(sound);
  double below = 0.0, total = 0.0;
  for (size_t k = 0; k < spectrum.size(); ++k) {
    total += spectrum[k];
    if (BinHertz(k) < hertz) below += spectrum[k];
  }
  // Both sums are floored, so a silent sound gives 0 dB instead of a division by zero.
  return static_cast<float>(10.0 * std::log10(std::max(below, 1e-20) / std::max(total, 1e-20)));
}

float SpectralCentre(const Sound& sound) {
  const std::vector<double> spectrum = PowerSpectrum(sound);
  double weighted = 0.0, total = 0.0;
  for (size_t k = 0; k < spectrum.size(); ++k) {
    weighted += spectrum[k] * BinHertz(k);
    total += spectrum[k];
  }
  // A silent sound returns 0 Hz.
  return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

float SecondsToFall(const Sound& sound, float decibels) {
  constexpr double kWindowSeconds = 0.01;
  // This power is unweighted and summed over the channels, without doubling mono.
  std::vector<double> power(sound.Frames(), 0.0);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    for (int c = 0; c < sound.channels; ++c) power[i] += static_cast<double>(sound.At(i, c)) * sound.At(i, c);
  }
  const std::vector<double> windows = WindowPowers(PrefixSums(power), SecondsToFrames(kWindowSeconds), 1);
  if (windows.empty()) return 0.0f;
  const size_t loudest = static_cast<size_t>(std::max_element(windows.begin(), windows.end()) - windows.begin());
  // The fall is measured in power, so a 20 dB fall means 1/100 of the loudest window.
  const double floor = windows[loudest] * std::pow(10.0, -decibels / 10.0);
  size_t fallen = loudest;
  while (fallen < windows.size() && windows[fallen] > floor) ++fallen;
  return static_cast<float>(static_cast<double>(fallen - loudest) / kSampleRate);
}

float ChannelCorrelation(const Sound& sound) {
  if (sound.channels < 2) return 1.0f;
  double both = 0.0, left = 0.0, right = 0.0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double l = sound.At(i, 0), r = sound.At(i, 1);
    both += l * r;
    left += l * l;
    right += r * r;
  }
  // A channel that is entirely silent gives 1, the same as mono.
  return left > 0.0 && right > 0.0 ? static_cast<float>(both / std::sqrt(left * right)) : 1.0f;
}

float SideToMid(const Sound& sound) {
  // Mono has no side, so it returns -120. Stereo compares the powers of L-R and L+R.
  if (sound.channels < 2) return -120.0f;
  double side = 0.0, mid = 0.0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double l = sound.At(i, 0), r = sound.At(i, 1);
    side += (l - r) * (l - r);
    mid += (l + r) * (l + r);
  }
  return static_cast<float>(10.0 * std::log10(std::max(side, 1e-20) / std::max(mid, 1e-20)));
}

float GameVolumeDecibels(int volume) {
  constexpr int kGameMaximum = 255, kMixerMaximum = 128;
  // Adding half of 255 rounds to the nearest mixer step. For example, volume 200 gives 25600 + 127
  // = 25727, and 25727 / 255 = 100. Volume 255 gives 128, a ratio of 1.0.
  const int mixer = (std::clamp(volume, 0, kGameMaximum) * kMixerMaximum + kGameMaximum / 2) / kGameMaximum;
  return ToDecibels(static_cast<float>(mixer) / kMixerMaximum);
}

}  // namespace soundgen

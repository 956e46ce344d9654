/*
 * Builds effects and mastering steps for sounds meant to loop. Reverb, echo, high-pass, high-shelf
 * and decorrelation each run the loop through twice and keep only the second pass, so the filter
 * and delay state at the loop's start already holds the loop's own tail. The reverb gives each
 * channel eight damped feedback combs in parallel feeding four all-passes in series, with the
 * right side's lines longer. WidenLoop adds a decorrelated, bass-cut copy of the middle with
 * opposite signs to the two sides. MasterToLoudness scales to a LUFS target and rounds off peaks
 * with a tanh shaper.
 */
#include "tools/soundgen/mixdown.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/dsp.h"
#include "tools/soundgen/loudness.h"

namespace soundgen {

namespace {

class Comb {
 public:
  explicit Comb(size_t length) : buffer_(length, 0.0f) {}
  float Process(float input, float feedback, float damping) {
    const float output = buffer_[index_];
    // A one-pole low-pass sits in the feedback path. A damping of 0 passes the output unchanged;
    // values nearer 1 darken each recirculation more.
    filtered_ = output * (1.0f - damping) + filtered_ * damping;
    // With a feedback of 1 or more, what is stored no longer decays.
    buffer_[index_] = input + filtered_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return output;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float filtered_ = 0.0f;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
  float Process(float input) {
    const float delayed = buffer_[index_];
    // The all-pass coefficient is fixed at 0.5, and the output is the delayed value minus the
    // input.
    buffer_[index_] = input + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - input;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
};

// Delay lengths in samples, mutually prime-ish so the echoes do not pile up.
constexpr size_t kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t kAllpassLengths[] = {556, 441, 341, 225};
// All of the right channel's delays are 23 samples longer, so the two sides differ.
constexpr size_t kRightSpread = 23;

struct ReverbChannel {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;

  explicit ReverbChannel(size_t spread) {
    for (size_t length : kCombLengths) combs.emplace_back(length + spread);
    for (size_t length : kAllpassLengths) allpasses.emplace_back(length + spread);
  }
  float Process(float input, float feedback, float damping) {
    float sum = 0.0f;
    // Every comb hears the same input, and their sum then runs through the all-passes in series.
    for (Comb& comb : combs) sum += comb.Process(input, feedback, damping);
    for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
    return sum;
  }
};

}  // namespace

Sound ReverbLoop(const Sound& send, float roomSize, float damping, double preDelaySeconds) {
  const size_t frames = send.Frames();
  Sound wet = MakeSound(2, frames);
  if (frames == 0) return wet;
  ReverbChannel left(0), right(kRightSpread);
  const size_t preDelay = SecondsToFrames(preDelaySeconds);
  // The input gain is small because the outputs of eight combs are summed.
  constexpr float kInputGain = 0.015f;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      // send must have at least two channels, since channel 1 is read.
      const float input = (send.At(i, 0) + send.At(i, 1)) * kInputGain;
      const float outLeft = left.Process(input, roomSize, damping);
      const float outRight = right.Process(input, roomSize, damping);
      // Pass 0 only fills the delay lines with the loop itself, so pass 1 starts with the tail
      // left from the loop's end.
      if (pass == 1) {
        // The pre-delay wraps around the loop. For example, with 100 frames and a pre-delay of 10,
        // frame 95 is written to frame 5.
        const size_t target = (i + preDelay) % frames;
        wet.At(target, 0) = outLeft;
        wet.At(target, 1) = outRight;
      }
    }
  }
  return wet;
}

Sound EchoLoop(const Sound& send, size_t delayFrames, float feedback) {
  const size_t frames = send.Frames();
  Sound wet = MakeSound(2, frames);
  if (frames == 0 || delayFrames == 0) return wet;
  std::vector<float> lineLeft(delayFrames, 0.0f), lineRight(delayFrames, 0.0f);
  OnePole darkenLeft, darkenRight;
  darkenLeft.SetCutoff(3500.0);
  darkenRight.SetCutoff(3500.0);
  size_t index = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const float echoLeft = lineLeft[index];
      const float echoRight = lineRight[index];
      // The left input starts on the left; each repeat crosses to the other side.
      const float mono = 0.5f * (send.At(i, 0) + send.At(i, 1));
      lineLeft[index] = darkenLeft.Process(mono + echoRight * feedback);
      // Repeats land on the left at d, on the right at 2d times feedback, and on the left at 3d
      // times feedback². Each crossing passes the 3.5 kHz one-pole again.
      lineRight[index] = darkenRight.Process(echoLeft * feedback);
      // One index serves both lines and carries on across the passes, so the lines keep their
      // contents.
      if (++index == delayFrames) index = 0;
      if (pass == 1) {
        wet.At(i, 0) = echoLeft;
        wet.At(i, 1) = echoRight;
      }
    }
  }
  return wet;
}

void HighpassLoop(Sound& sound, double hertz) {
  for (int channel = 0; channel < sound.channels; ++channel) {
    Biquad filter;
    filter.Highpass(hertz, 0.707);
    const size_t frames = sound.Frames();
    // The first run only settles the filter state on the loop's material, and its output is thrown
    // away.
    for (size_t i = 0; i < frames; ++i) filter.Process(sound.At(i, channel));
    for (size_t i = 0; i < frames; ++i) sound.At(i, channel) = filter.Process(sound.At(i, channel));
  }
}

void HighShelfLoop(Sound& sound, double hertz, float gainDecibels) {
  for (int channel = 0; channel < sound.channels; ++channel) {
    Biquad shelf;
    shelf.HighShelf(hertz, 0.8, gainDecibels);
    const size_t frames = sound.Frames();
    // As in HighpassLoop, the first run primes the shelf so the seam stays continuous.
    for (size_t i = 0; i < frames; ++i) shelf.Process(sound.At(i, channel));
    for (size_t i = 0; i < frames; ++i) sound.At(i, channel) = shelf.Process(sound.At(i, channel));
  }
}

namespace {

// A Schroeder all-pass around the loop: flat in level, smearing the phase.
class LoopAllpass {
 public:
  // gain_ serves as both the feed-forward and the feedback coefficient.
  LoopAllpass(size_t length, float gain) : buffer_(length, 0.0f), gain_(gain) {}
  float Process(float input) {
    const float delayed = buffer_[index_];
    const float fed = input + gain_ * delayed;
    buffer_[index_] = fed;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - gain_ * fed;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float gain_;
};

// The middle of the mix, its phase scrambled by all-passes a few milliseconds long and
// its bass taken out.
std::vector<float> DecorrelatedMiddle(const Sound& sound) {
  const size_t frames = sound.Frames();
  std::vector<float> out(frames, 0.0f);
  LoopAllpass first(241, 0.6f), second(367, 0.6f), third(557, 0.6f);
  Biquad bassCut;
  // Cutting below 250 Hz keeps bass out of the added side signal.
  bassCut.Highpass(250.0, 0.707);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const float middle = 0.5f * (sound.At(i, 0) + sound.At(i, 1));
      out[i] = bassCut.Process(third.Process(second.Process(first.Process(middle))));
    }
  }
  return out;
}

}  // namespace

void WidenLoop(Sound& sound, float sideToMidDecibels, float largestAmount) {
  // Sounds that are not stereo are returned unchanged.
  if (sound.channels != 2) return;
  const std::vector<float> spread = DecorrelatedMiddle(sound);
  double mid = 0.0, side = 0.0, added = 0.0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double m = 0.5 * (sound.At(i, 0) + sound.At(i, 1));
    const double s = 0.5 * (sound.At(i, 0) - sound.At(i, 1));
    mid += m * m;
    side += s * s;
    added += static_cast<double>(spread[i]) * spread[i];
  }
  // If the filtered copy has no energy, for example a silent or bass-only mix, nothing is added.
  if (added <= 0.0) return;
  // The copy is nearly unrelated to what is on the sides already, so their powers add.
  const double wanted = mid * std::pow(10.0, sideToMidDecibels / 10.0);
  // Adding +a and -a to L and R raises the side by a and leaves the mid alone, so the side power
  // grows by a² times added. A side already at or above the target gives 0.
  const float amount =
      std::min(largestAmount, static_cast<float>(std::sqrt(std::max(0.0, wanted - side) / added)));
  for (size_t i = 0; i < sound.Frames(); ++i) {
    sound.At(i, 0) += amount * spread[i];
    sound.At(i, 1) -= amount * spread[i];
  }
}

float RoundOffPeak(float sample, float knee, float ceiling) {
  const float magnitude = std::fabs(sample);
  // Samples at or below the knee pass untouched. Above it, tanh approaches the ceiling without
  // reaching it: with knee 0.5 and ceiling 1.0, an input of 1.0 becomes 0.5 + 0.5·tanh(1) ≈ 0.881.
  if (magnitude <= knee) return sample;
  const float room = ceiling - knee;
  const float shaped = knee + room * std::tanh((magnitude - knee) / room);
  return std::copysign(shaped, sample);
}

void MasterToLoudness(Sound& sound, float targetLufs, float ceilingDecibels) {
  const float ceiling = FromDecibels(ceilingDecibels);
  const float knee = ceiling * FromDecibels(-4.0f);
  // Each attempt restarts from this unshaped copy with the accumulated gain, so the shaping is
  // never stacked on top of earlier shaping.
  const Sound unshaped = sound;
  float gain = 1.0f;
  // The shaper takes a little loudness off the peaks; two corrections bring it back.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const float level = IntegratedLoudness(sound);
    // Sounds at or below -100 LUFS, including the -120 that IntegratedLoudness returns when
    // nothing passes its gates, are left alone.
    if (level <= -100.0f) return;
    // For example, a reading of -20 with a target of -14 multiplies the running gain by about 2.
    gain *= FromDecibels(targetLufs - level);
    sound = unshaped;
    ScaleSound(sound, gain);
    for (float& sample : sound.samples) sample = RoundOffPeak(sample, knee, ceiling);
  }
}

}  // namespace soundgen


#include <algorithm>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/loudness.h"
#include "tools/soundgen/mixdown.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Peaks are kept clear of full scale even after MP3 encoding has added its small overshoots.
constexpr float kMusicCeilingDecibels = -2.0f;

// Rumble under the lowest bass notes only muddies small speakers and eats headroom: two
// more high-passes on top of the mix's own make a steep cut below about 35 Hz.
constexpr double kRumbleCornerHertz = 36.0;

// Synthesized parts come out darker than a played band; the 4 kHz octave is brought up to
// this far under the 1 kHz one with a shelf (never cut, and lifted by at most
// kLargestLiftDecibels so a dark piece is not turned into hiss).
constexpr float kOctaveTiltDecibels = -3.0f;
constexpr float kLargestLiftDecibels = 12.0f;
constexpr double kShelfHertz = 3000.0;

// Most parts are panned to the middle; the sides are filled to this level under it.
constexpr float kSideToMidDecibels = -8.0f;
constexpr float kLargestWidening = 0.7f;

float OctaveTilt(const Sound& sound) { return OctaveBandLevel(sound, 4000.0) - OctaveBandLevel(sound, 1000.0); }

void Brighten(Sound& sound) {
  // The shelf reaches a little into the 1 kHz octave too, so the lift is measured twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const float lift = std::clamp(kOctaveTiltDecibels - OctaveTilt(sound), 0.0f, kLargestLiftDecibels);
    if (lift < 0.25f) return;
    HighShelfLoop(sound, kShelfHertz, lift);
  }
}

}  // namespace

Sound FinishTrack(const Song& song, uint32_t seed, int gameVolume, float heardLufs) {
  Sound sound = song.Render(seed);
  HighpassLoop(sound, kRumbleCornerHertz);
  HighpassLoop(sound, kRumbleCornerHertz);
  Brighten(sound);
  WidenLoop(sound, kSideToMidDecibels, kLargestWidening);
  MasterToLoudness(sound, heardLufs - GameVolumeDecibels(gameVolume), kMusicCeilingDecibels);
  return sound;
}

void SetHeardLevel(Sound& sound, int gameVolume, float heardLufs) {
  const float wanted = heardLufs - GameVolumeDecibels(gameVolume);
  const float ceiling = FromDecibels(kEffectCeilingDecibels);
  const float knee = ceiling * FromDecibels(-6.0f);
  const Sound unshaped = sound;
  float gain = 1.0f;
  // Loud short sounds have peaks far above their body; the peaks are rounded off rather
  // than the whole sound turned down, and the level is measured again afterwards.
  for (int attempt = 0; attempt < 3; ++attempt) {
    gain *= FromDecibels(wanted - LoudestMomentLoudness(sound, kEffectLoudnessWindowSeconds));
    sound = unshaped;
    ScaleSound(sound, gain);
    for (float& sample : sound.samples) sample = RoundOffPeak(sample, knee, ceiling);
  }
}

}  // namespace soundgen

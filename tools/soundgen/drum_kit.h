// Synthesized drums: each hit is rendered once per variant and reused by the songs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

enum class Drum { kKick, kSnare, kClap, kClosedHat, kOpenHat, kCrash, kTomHigh, kTomMid, kTomLow, kCount };

// The character of a song's kit.
struct KitStyle {
  float kickPitch = 48.0f;    // hertz the kick's body settles at
  float kickSweep = 4.0f;     // how many times higher the body starts
  float kickDecay = 0.28f;
  float kickClick = 0.5f;
  float kickDrive = 0.6f;
  float snareTone = 190.0f;
  float snareNoiseDecay = 0.12f;
  float snareBody = 0.5f;
  float hatBrightness = 8000.0f;
  float hatDecay = 0.035f;
  float tomDecay = 0.25f;
  float crashDecay = 1.1f;
};

class DrumKit {
 public:
  static constexpr int kVariants = 4;
  DrumKit(const KitStyle& style, uint32_t seed);
  // One of the rendered variants of the drum, mono.
  const std::vector<float>& Hit(Drum drum, int variant) const;

 private:
  std::array<std::array<std::vector<float>, kVariants>, static_cast<size_t>(Drum::kCount)> hits_;
};

}  // namespace soundgen

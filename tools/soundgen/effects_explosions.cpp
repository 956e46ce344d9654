// Explosions from small to large, and the pop of a small enemy bursting or the ship being hit.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

// Joins two mono layers into a stereo sound, the first on the left.
Sound JoinSides(const std::vector<float>& left, const std::vector<float>& right) {
  Sound sound = MakeSound(2, std::min(left.size(), right.size()));
  for (size_t i = 0; i < sound.Frames(); ++i) {
    sound.At(i, 0) = left[i];
    sound.At(i, 1) = right[i];
  }
  return sound;
}

void AddCentred(Sound& stereo, const std::vector<float>& mono) {
  for (size_t i = 0; i < stereo.Frames() && i < mono.size(); ++i) {
    stereo.At(i, 0) += mono[i];
    stereo.At(i, 1) += mono[i];
  }
}

void SaturateAll(Sound& sound, float drive) {
  for (float& sample : sound.samples) sample = Overdrive(sample, drive);
}

}  // namespace

// Heard for every small enemy that bursts and for the ship taking a hit, so it has to
// be quick and hard rather than long: a bright crack, a pitched body that drops like a
// struck drum, a short coarse-grained bite that keeps a little of an alarm's edge, and a
// low thump underneath. Everything is over within a third of a second.
Sound MakeHitPop() {
  Sound sound = MakeSound(1, SecondsToFrames(0.3));
  Random random(21);
  std::vector<float> thump(sound.Frames(), 0.0f);
  AddThump(thump, 0, {180.0f, 55.0f, 0.05f, 0.05f}, 0.7f);
  Biquad crack;
  Oscillator body, bite;
  float heldNoise = 0.0f;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 32 == 0) crack.Lowpass(Glide(t, 0.04, 9000.0f, 1200.0f), 0.9);
    if (i % 4 == 0) heldNoise = random.Bipolar();  // held noise sounds torn rather than hissing
    const float noise = crack.Process(heldNoise) * Decay(t, 0.022);
    const float drop = body.Triangle(Glide(t, 0.06, 520.0f, 140.0f)) * Decay(t, 0.045);
    const float edge = Quantise(bite.Square(Glide(t, 0.09, 1400.0f, 380.0f), 0.35f), 4.0f) * Decay(t, 0.03);
    const float layered = SoftClip(1.4f * (noise * 0.9f + drop * 0.8f + edge * 0.35f));
    sound.samples[i] = layered * Ramp(t, 0.0006, 0.0f, 1.0f) + thump[i];
  }
  RemoveRumble(sound, 40.0);
  FadeEdges(sound, 0.001, 0.08);
  NormaliseLoudness(sound, -9.0f);
  return sound;
}

// A light enemy popping: a short noise burst closing down, with a small thump.
Sound MakeSmallExplosion() {
  std::vector<float> out(SecondsToFrames(0.55), 0.0f);
  Random random(22);
  AddNoiseBurst(out, 0, {7000.0f, 350.0f, 0.25f, 0.003f, 0.085f, 1.0f}, 1.0f, random);
  AddThump(out, 0, {140.0f, 50.0f, 0.08f, 0.06f}, 0.5f);
  AddCrackle(out, SecondsToFrames(0.03), 0.35, 180.0f, 0.25f, random);
  Sound sound{1, out};
  RemoveRumble(sound, 35.0);
  FadeEdges(sound, 0.001, 0.08);
  NormaliseLoudness(sound, -11.0f);
  return sound;
}

// A boss shedding its first form: a crack, a heavy thump, a second burst and rumble.
Sound MakeMediumExplosion() {
  const size_t frames = SecondsToFrames(1.4);
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f), centre(frames, 0.0f);
  Random random(23);
  const BurstShape crack{12000.0f, 1500.0f, 0.05f, 0.001f, 0.02f, 2.0f};
  const BurstShape body{5000.0f, 220.0f, 0.6f, 0.006f, 0.22f, 1.5f};
  const BurstShape second{3500.0f, 180.0f, 0.5f, 0.01f, 0.25f, 1.5f};
  AddNoiseBurst(left, 0, crack, 0.6f, random);
  AddNoiseBurst(right, 0, crack, 0.6f, random);
  AddNoiseBurst(left, 0, body, 1.0f, random);
  AddNoiseBurst(right, 0, body, 1.0f, random);
  AddNoiseBurst(left, SecondsToFrames(0.13), second, 0.8f, random);
  AddNoiseBurst(right, SecondsToFrames(0.16), second, 0.6f, random);
  AddThump(centre, 0, {120.0f, 42.0f, 0.18f, 0.14f}, 0.6f);
  AddThump(centre, SecondsToFrames(0.14), {90.0f, 40.0f, 0.15f, 0.12f}, 0.35f);
  AddCrackle(left, SecondsToFrames(0.1), 1.0, 220.0f, 0.2f, random);
  AddCrackle(right, SecondsToFrames(0.12), 1.0, 220.0f, 0.2f, random);
  Sound sound = JoinSides(left, right);
  AddCentred(sound, centre);
  SaturateAll(sound, 0.8f);
  RemoveRumble(sound, 35.0);
  FadeEdges(sound, 0.001, 0.2);
  NormaliseLoudness(sound, -9.0f);
  return sound;
}

// A boss going down, built in layers: a hard crack, a chain of bursts moving across the
// field, and under them a deep rolling rumble with a sub-bass drop that carries on long
// after the bursts, with debris still crackling at the end. The medium explosion has the
// bursts but not the ground shaking under them.
Sound MakeLargeExplosion() {
  const size_t frames = SecondsToFrames(3.4);
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f), centre(frames, 0.0f);
  Random random(24);
  const BurstShape crack{14000.0f, 2000.0f, 0.04f, 0.0005f, 0.025f, 2.0f};
  AddNoiseBurst(left, 0, crack, 0.7f, random);
  AddNoiseBurst(right, 0, crack, 0.7f, random);
  struct Blast {
    double at;
    float size;
    float pan;  // -1 left to +1 right
  };
  static constexpr Blast kChain[] = {{0.0, 1.0f, 0.0f}, {0.16, 0.75f, -0.6f}, {0.34, 0.65f, 0.6f}, {0.58, 0.5f, -0.2f}};
  for (const Blast& blast : kChain) {
    const size_t at = SecondsToFrames(blast.at);
    const BurstShape shape{6500.0f * blast.size, 160.0f, 0.7f, 0.004f, 0.2f + 0.15f * blast.size, 1.8f};
    AddNoiseBurst(left, at, shape, blast.size * (1.0f - 0.5f * blast.pan), random);
    AddNoiseBurst(right, at, shape, blast.size * (1.0f + 0.5f * blast.pan), random);
    AddThump(centre, at, {100.0f * blast.size + 30.0f, 42.0f, 0.25f, 0.15f * blast.size + 0.05f}, 0.5f * blast.size);
  }
  // The rumble rolls: two waves of dark noise, the second arriving as the first fades.
  const BurstShape rumble{320.0f, 70.0f, 2.0f, 0.06f, 0.95f, 1.0f};
  const BurstShape aftershock{240.0f, 60.0f, 1.6f, 0.2f, 0.9f, 1.0f};
  AddNoiseBurst(left, 0, rumble, 2.6f, random);
  AddNoiseBurst(right, 0, rumble, 2.6f, random);
  AddNoiseBurst(left, SecondsToFrames(0.8), aftershock, 1.8f, random);
  AddNoiseBurst(right, SecondsToFrames(0.85), aftershock, 1.8f, random);
  AddThump(centre, 0, {75.0f, 36.0f, 0.6f, 0.55f}, 0.7f);
  AddCrackle(left, SecondsToFrames(0.2), 3.0, 260.0f, 0.22f, random);
  AddCrackle(right, SecondsToFrames(0.25), 3.0, 260.0f, 0.22f, random);
  Sound sound = JoinSides(left, right);
  AddCentred(sound, centre);
  SaturateAll(sound, 1.0f);
  RemoveRumble(sound, 35.0);
  FadeEdges(sound, 0.001, 0.6);
  NormaliseLoudness(sound, -8.0f);
  return sound;
}

}  // namespace soundgen

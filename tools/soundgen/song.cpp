/*
 * Renders a Song's notes and drum hits into a stereo loop of fixed length, a whole number of
 * 1152-frame MP3 frames. Each event is rendered on its own and added at its beat's frame into a
 * dry bus and into reverb and echo send buses, wrapping past the end so tails ring into the start.
 * Render then adds the echo to the mix and to the reverb send, runs the reverb, and applies bar
 * gains and a high-pass. MeasureParts renders each part alone to report its level.
 */
#include "tools/soundgen/song.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/soundgen/mixdown.h"

namespace soundgen {

namespace {

constexpr size_t kMp3FrameSamples = 1152;

// For example, 120 bpm, 4 beats and 8 bars give 16 seconds; that many seconds of samples is
// divided by 1152, rounded and multiplied back, so the loop may be a fraction of a frame longer or
// shorter than 16 s.
size_t LoopFrames(double bpm, int beatsPerBar, int bars) {
  const double seconds = bars * beatsPerBar * 60.0 / bpm;
  const double mp3Frames = std::round(seconds * kSampleRate / kMp3FrameSamples);
  return static_cast<size_t>(mp3Frames) * kMp3FrameSamples;
}

uint32_t MixSeed(uint32_t seed, size_t index) {
  // Stirs the index into the seed so neighbouring indices get unrelated values, while the same
  // seed and index always give the same result.
  uint32_t value = seed ^ static_cast<uint32_t>(index * 2654435761u);
  value ^= value >> 15;
  value *= 2246822519u;
  value ^= value >> 13;
  return value;
}

// Adds interleaved stereo into the bus from `start`, wrapping past the end to the start.
void AddWrapped(Sound& bus, size_t start, const std::vector<float>& stereo, float gainLeft, float gainRight) {
  const size_t frames = bus.Frames();
  const size_t length = stereo.size() / 2;
  // The bus must not be empty; a sound longer than the loop wraps more than once and overlaps
  // itself.
  size_t target = start % frames;
  for (size_t i = 0; i < length; ++i) {
    bus.samples[2 * target] += stereo[2 * i] * gainLeft;
    bus.samples[2 * target + 1] += stereo[2 * i + 1] * gainRight;
    if (++target == frames) target = 0;
  }
}

void SendToBuses(Song::Buses& buses, size_t start, const std::vector<float>& stereo, const PartMix& mix) {
  const PanGains pan = PanToGains(mix.pan);
  AddWrapped(buses.dry, start, stereo, mix.gain * pan.left, mix.gain * pan.right);
  // Sends take no pan: both sides get the same level. Only positive sends are rendered.
  if (mix.reverb > 0.0f) AddWrapped(buses.reverb, start, stereo, mix.gain * mix.reverb, mix.gain * mix.reverb);
  if (mix.delay > 0.0f) AddWrapped(buses.echo, start, stereo, mix.gain * mix.delay, mix.gain * mix.delay);
}

std::vector<float> MonoAsStereo(const std::vector<float>& mono) {
  std::vector<float> stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  return stereo;
}

void AddInto(Sound& target, const Sound& source, float gain) {
  for (size_t i = 0; i < target.samples.size(); ++i) target.samples[i] += source.samples[i] * gain;
}

}  // namespace

Song::Song(std::string name, double bpm, int beatsPerBar, int bars, Key key)
    : name_(std::move(name)),
      beatsPerBar_(beatsPerBar),
      bars_(bars),
      key_(key),
      frames_(LoopFrames(bpm, beatsPerBar, bars)),
      barGains_(static_cast<size_t>(std::max(bars, 1)), 1.0f) {}

void Song::SetBarsGain(int firstBar, int count, float gain) {
  for (int bar = std::max(firstBar, 0); bar < std::min(firstBar + count, bars_); ++bar) {
    barGains_[static_cast<size_t>(bar)] = gain;
  }
}

void Song::ApplyBarGains(Sound& mix) const {
  const double framesPerBeat = SecondsPerBeat() * kSampleRate;
  const double framesPerBar = framesPerBeat * beatsPerBar_;
  for (size_t i = 0; i < mix.Frames(); ++i) {
    const double position = static_cast<double>(i) / framesPerBar;
    // The clamp keeps rounding at the very end of the loop from indexing past the last bar.
    const size_t bar = std::min(static_cast<size_t>(position), barGains_.size() - 1);
    const float here = barGains_[bar];
    // The last bar blends towards bar 0, so the end of the loop ramps to the level at its start.
    const float next = barGains_[(bar + 1) % barGains_.size()];
    // How far into the bar's last beat this frame lies, 0 before it.
    const double intoLastBeat = (position - static_cast<double>(bar)) * beatsPerBar_ - (beatsPerBar_ - 1);
    // For example, with 4 beats a frame at position 2.9 gives 0.9 × 4 − 3 = 0.6; bar 2 at 1.0 and
    // bar 3 at 0.5 then give a gain of 0.7.
    const float blend = static_cast<float>(std::clamp(intoLastBeat, 0.0, 1.0));
    const float gain = here + (next - here) * blend;
    if (gain == 1.0f) continue;
    mix.At(i, 0) *= gain;
    mix.At(i, 1) *= gain;
  }
}

double Song::SecondsPerBeat() const {
  // Derived from the rounded frame count, not from the requested bpm, so the beats fill the loop
  // exactly.
  return static_cast<double>(frames_) / kSampleRate / (static_cast<double>(bars_) * beatsPerBar_);
}

int Song::AddPart(const std::string& name, const Timbre& timbre, const PartMix& mix) {
  parts_.push_back({name, timbre, mix});
  return static_cast<int>(parts_.size()) - 1;
}

size_t Song::AddNote(int part, double beat, double lengthBeats, double pitch, float velocity) {
  notes_.push_back({part, beat, lengthBeats, pitch, velocity});
  return notes_.size() - 1;
}

void Song::AddDrum(Drum drum, double beat, float velocity, float pan) {
  drums_.push_back({drum, beat, velocity, pan});
}

size_t Song::FrameOfBeat(double beat) const {
  const double loopBeats = static_cast<double>(bars_) * beatsPerBar_;
  const double wrapped = std::fmod(std::fmod(beat, loopBeats) + loopBeats, loopBeats);
  // Negative beats wrap too: −1 in a 176-beat loop becomes 175. The final modulo maps a beat that
  // rounds up to the loop's length back to frame 0.
  return static_cast<size_t>(std::llround(wrapped * SecondsPerBeat() * kSampleRate)) % frames_;
}

void Song::RenderNotes(Buses& buses, uint32_t seed, int onlyPart) const {
  for (size_t n = 0; n < notes_.size(); ++n) {
    const NoteEvent& note = notes_[n];
    if (onlyPart >= 0 && note.part != onlyPart) continue;
    const Part& part = parts_[static_cast<size_t>(note.part)];
    const double gate = note.lengthBeats * SecondsPerBeat();
    // The seed comes from the note's index among all notes, so a part rendered alone for
    // MeasureParts sounds exactly as it does in the full mix.
    const std::vector<float> voice = RenderVoice(part.timbre, note.pitch, gate, note.velocity, MixSeed(seed, n));
    SendToBuses(buses, FrameOfBeat(note.beat), voice, part.mix);
  }
}

void Song::RenderDrums(Buses& buses, uint32_t seed) const {
  const DrumKit kit(kitStyle_, MixSeed(seed, 0xD5));
  for (size_t n = 0; n < drums_.size(); ++n) {
    const DrumEvent& hit = drums_[n];
    const std::vector<float> stereo = MonoAsStereo(kit.Hit(hit.drum, static_cast<int>(n)));
    // Drums get no echo send, and each mono hit is copied to both sides before SendToBuses pans
    // it.
    const PartMix mix{kitGain_ * hit.velocity, hit.pan, drumReverb_, 0.0f};
    SendToBuses(buses, FrameOfBeat(hit.beat), stereo, mix);
  }
}

Sound Song::Render(uint32_t seed) const {
  Buses buses{MakeSound(2, frames_), MakeSound(2, frames_), MakeSound(2, frames_)};
  RenderNotes(buses, seed, -1);
  RenderDrums(buses, seed);

  Sound mix = std::move(buses.dry);
  const double framesPerBeat = SecondsPerBeat() * kSampleRate;
  const size_t echoFrames = static_cast<size_t>(std::llround(ambience_.delayBeats * framesPerBeat));
  const Sound echo = EchoLoop(buses.echo, echoFrames, ambience_.delayFeedback);
  AddInto(mix, echo, ambience_.delayLevel);
  // The echo is rendered before the reverb so that half of it also feeds the reverb and the
  // repeats get the room too.
  AddInto(buses.reverb, echo, 0.5f);
  const Sound reverb = ReverbLoop(buses.reverb, ambience_.roomSize, ambience_.damping, 0.02);
  AddInto(mix, reverb, ambience_.reverbLevel);
  // Applied after the effects, so echo and reverb tails follow the bar levels as well.
  ApplyBarGains(mix);
  HighpassLoop(mix, 28.0);
  return mix;
}

namespace {

// The RMS level over the stretches where the sound plays at all (50 ms windows above
// -60 dBFS), so a part that rests half the song is not judged quieter for it.
float ActiveLevel(const Sound& sound) {
  const size_t window = SecondsToFrames(0.05) * static_cast<size_t>(sound.channels);
  double total = 0.0;
  size_t activeWindows = 0;
  for (size_t start = 0; start + window <= sound.samples.size(); start += window) {
    double sum = 0.0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    // A mean square of 1e-6 is −60 dBFS. Windows interleave both channels, and a partial window at
    // the end is ignored.
    if (sum / static_cast<double>(window) > 1e-6) {
      total += sum;
      ++activeWindows;
    }
  }
  // A part that never rises above the threshold reports −120.
  if (activeWindows == 0) return -120.0f;
  return ToDecibels(static_cast<float>(std::sqrt(total / static_cast<double>(activeWindows * window))));
}

}  // namespace

std::vector<std::pair<std::string, float>> Song::MeasureParts(uint32_t seed) const {
  std::vector<std::pair<std::string, float>> levels;
  for (size_t part = 0; part < parts_.size(); ++part) {
    Buses buses{MakeSound(2, frames_), MakeSound(2, frames_), MakeSound(2, frames_)};
    RenderNotes(buses, seed, static_cast<int>(part));
    levels.emplace_back(parts_[part].name, ActiveLevel(buses.dry));
  }
  Buses buses{MakeSound(2, frames_), MakeSound(2, frames_), MakeSound(2, frames_)};
  RenderDrums(buses, seed);
  // Drums are measured as one group and come last, after one entry per part in the order they were
  // added.
  levels.emplace_back("drums", ActiveLevel(buses.dry));
  return levels;
}

}  // namespace soundgen

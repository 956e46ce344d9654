// A looping piece of music: instrument parts with their notes, drum hits, and the mix.
// Time is counted in beats; the loop's length in samples is fixed first (whole MP3 frames)
// and the beat is stretched a hair to fill it exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/drum_kit.h"
#include "tools/soundgen/synth_voice.h"

namespace soundgen {

// Scales as semitones of the seven degrees above the tonic.
using Scale = std::array<int, 7>;
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};

struct Key {
  int tonic;  // MIDI note of degree 1 in the melody's home octave
  Scale scale;
};

// How a part sits in the mix.
struct PartMix {
  float gain = 1.0f;
  float pan = 0.0f;
  float reverb = 0.0f;  // send levels
  float delay = 0.0f;
};

struct Ambience {
  float roomSize = 0.8f;  // reverb feedback, 0.7 small to 0.9 large
  float damping = 0.35f;
  float reverbLevel = 0.5f;
  double delayBeats = 0.75;
  float delayFeedback = 0.35f;
  float delayLevel = 0.4f;
};

struct NoteEvent {
  int part;
  double beat;
  double lengthBeats;
  double pitch;  // MIDI, fractional allowed
  float velocity;
};

struct DrumEvent {
  Drum drum;
  double beat;
  float velocity;
  float pan;
};

class Song {
 public:
  // `bars` of `beatsPerBar` at about `bpm`; the length is rounded to whole MP3 frames.
  Song(std::string name, double bpm, int beatsPerBar, int bars, Key key);

  int AddPart(const std::string& name, const Timbre& timbre, const PartMix& mix);
  // Returns the note's index, by which it can later be held longer.
  size_t AddNote(int part, double beat, double lengthBeats, double pitch, float velocity);
  void LengthenNote(size_t index, double extraBeats) { notes_[index].lengthBeats += extraBeats; }
  void AddDrum(Drum drum, double beat, float velocity, float pan = 0.0f);
  void SetKit(const KitStyle& style, float gain) {
    kitStyle_ = style;
    kitGain_ = gain;
  }
  void SetDrumMix(float reverb) { drumReverb_ = reverb; }
  void SetAmbience(const Ambience& ambience) { ambience_ = ambience; }
  // Plays `count` bars from `firstBar` at `gain` (1 leaves them as written). The level
  // moves to the next bar's over the last beat before it, like a player swelling or
  // holding back into the next section.
  void SetBarsGain(int firstBar, int count, float gain);

  const Key& key() const { return key_; }
  int beatsPerBar() const { return beatsPerBar_; }
  int bars() const { return bars_; }
  const std::string& name() const { return name_; }
  size_t frames() const { return frames_; }
  double SecondsPerBeat() const;

  // The whole loop as stereo, its end running seamlessly into its start.
  Sound Render(uint32_t seed) const;

  // For balancing the mix: each part's and the drums' level alone and dry, in dBFS,
  // measured where the part plays.
  std::vector<std::pair<std::string, float>> MeasureParts(uint32_t seed) const;

  // The dry mix and the sends to the shared reverb and echo.
  struct Buses {
    Sound dry;
    Sound reverb;
    Sound echo;
  };

 private:
  size_t FrameOfBeat(double beat) const;
  void RenderNotes(Buses& buses, uint32_t seed, int onlyPart) const;
  void RenderDrums(Buses& buses, uint32_t seed) const;
  void ApplyBarGains(Sound& mix) const;

  struct Part {
    std::string name;
    Timbre timbre;
    PartMix mix;
  };
  std::string name_;
  int beatsPerBar_;
  int bars_;
  Key key_;
  size_t frames_;
  std::vector<Part> parts_;
  std::vector<NoteEvent> notes_;
  std::vector<DrumEvent> drums_;
  KitStyle kitStyle_;
  float kitGain_ = 1.0f;
  float drumReverb_ = 0.1f;
  Ambience ambience_;
  std::vector<float> barGains_;
};

}  // namespace soundgen

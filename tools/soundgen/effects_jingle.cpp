// The extra-life jingle: a quick bright arpeggio climbing into a held chord, with echoes
// bouncing between the sides.
#include <cmath>

#include "tools/soundgen/dsp.h"
#include "tools/soundgen/effect_parts.h"
#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

// One note: start and hold in seconds, a MIDI note number, and a pan position passed to
// PanToGains.
struct JingleNote {
  double start;
  double hold;
  int midi;
  float pan;
};

// Two rising runs, the second a tone higher, landing on a held major chord.
constexpr JingleNote kJingle[] = {
    {0.000, 0.05, 79, -0.3f}, {0.055, 0.05, 83, 0.3f}, {0.110, 0.05, 86, -0.3f}, {0.165, 0.05, 91, 0.3f},
    {0.240, 0.05, 81, -0.3f}, {0.295, 0.05, 85, 0.3f}, {0.350, 0.05, 88, -0.3f}, {0.405, 0.05, 93, 0.3f},
    {0.480, 0.45, 93, -0.2f}, {0.480, 0.45, 88, 0.2f}, {0.480, 0.45, 85, 0.0f}, {0.480, 0.45, 97, 0.0f},
};

void AddJingleNote(Sound& stereo, const JingleNote& note) {
  Oscillator pulse, sparkle;
  const size_t start = SecondsToFrames(note.start);
  // Each note runs 0.25 s past its hold, which is five of the 0.05 s release time constants, so
  // the tail dies out.
  const double length = note.hold + 0.25;
  const PanGains pan = PanToGains(note.pan);
  const double hertz = MidiToHertz(note.midi);
  // The loop stops at the end of the sound, so late notes are cut short rather than written past
  // the buffer.
  for (size_t i = 0; i < SecondsToFrames(length) && start + i < stereo.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // While the key is held, the level starts at 1.0 and settles toward 0.55. After the hold it
    // falls from 0.55, so the level has no jump where the hold ends.
    const float held = t < note.hold ? 0.55f + 0.45f * Decay(t, 0.06) : 0.55f * Decay(t - note.hold, 0.05);
    const float envelope = held * Ramp(t, 0.002, 0.0f, 1.0f);
    // Vibrato of ±0.4% at 6 Hz, faded in over 0.2 s, so the run notes with their 0.05 s hold get
    // almost none and the held chord gets all of it.
    const float vibrato = 1.0f + 0.004f * static_cast<float>(std::sin(kTwoPi * 6.0 * t)) * Ramp(t, 0.2, 0.0f, 1.0f);
    const float sample = pulse.Square(hertz * vibrato, 0.25f) * 0.6f + sparkle.Triangle(hertz * 2.0 * vibrato) * 0.4f;
    stereo.At(start + i, 0) += sample * envelope * pan.left * 0.3f;
    stereo.At(start + i, 1) += sample * envelope * pan.right * 0.3f;
  }
}

// This works in place from the front, so a sample that has already been echoed is read again one
// delay later: each echo crosses to the other side at 0.3 times the level of the one before.
void AddCrossEcho(Sound& stereo, double delaySeconds, float feedback) {
  const size_t delay = SecondsToFrames(delaySeconds);
  for (size_t i = delay; i < stereo.Frames(); ++i) {
    stereo.At(i, 0) += stereo.At(i - delay, 1) * feedback;
    stereo.At(i, 1) += stereo.At(i - delay, 0) * feedback;
  }
}

}  // namespace

Sound MakeExtraLife() {
  Sound sound = MakeSound(2, SecondsToFrames(1.3));
  // Notes are mixed by adding; the four chord notes all start at 0.48 s and overlap.
  for (const JingleNote& note : kJingle) AddJingleNote(sound, note);
  AddCrossEcho(sound, 0.11, 0.3f);
  RemoveRumble(sound, 80.0);
  FadeEdges(sound, 0.001, 0.1);
  NormaliseLoudness(sound, -12.0f);
  return sound;
}

}  // namespace soundgen

// Writing music into a Song from short texts: chord charts, melodies in scale degrees,
// and one-bar patterns for bass, arpeggios, chord stabs and drums.
//
// Steps are sixteenth notes. In patterns '.' is a rest and '-' holds the previous note.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/song.h"

namespace soundgen {

struct Chord {
  int root = 0;                // semitones above the tonic
  std::vector<int> tones;      // semitones above the root, starting with 0
  int bass = 0;                // semitones above the tonic of the lowest note
};

struct TimedChord {
  double beat;
  double lengthBeats;
  Chord chord;
};

// A stretch of the song with its harmony.
struct Section {
  double beat;  // first beat
  int bars;
  std::vector<TimedChord> chords;
};

// Plays the whole section `decibels` louder (or, below zero, quieter) than written, so
// that verses, refrains and breaks differ in weight and not only in notes.
void SetSectionLevel(Song& song, const Section& section, float decibels);

// Reads a chord chart: bars separated by '|', each bar holding one or more chords that
// share it evenly. A chord is a scale degree 1-7 (optionally flattened 'b' or sharpened
// '#'), then optional marks: M major, m minor, o diminished, + augmented, s suspended
// fourth, S suspended second; 7 diatonic seventh, d dominant seventh, j major seventh,
// 9 added ninth; and /N for another bass degree. "1 | 6 | 4 5 | b7M" is four bars.
// The chart must fill exactly `bars` bars; the cursor moves past the section.
Section AddSection(const Song& song, double& cursorBeat, int bars, const std::string& chart);

struct LineStyle {
  int transpose = 0;      // semitones added to every note (12: an octave up)
  float velocity = 0.8f;
  float gate = 0.9f;      // part of each note's length that is held
};

// A melody in scale degrees: tokens "5", "b3", "#4", "1'" (octave up), "6," (octave
// down), each optionally with ":N" for N sixteenths (the length carries to the next
// tokens); "-" rests, "_" lengthens the previous note; "|" marks a bar line and is checked.
// Returns the number of beats the line spans.
double WriteLine(Song& song, int part, double startBeat, const std::string& notation, const LineStyle& style);

// A second voice for a line written from the section's start: for every note, the
// nearest tone of the chord sounding then that lies at least a minor third below (or
// above) it, so the two voices move together in thirds to sixths without rubbing.
enum class HarmonySide { kBelow, kAbove };
void WriteHarmony(Song& song, int part, const Section& section, const std::string& notation, const LineStyle& style,
                  HarmonySide side);

// Repeats a bar pattern over the section's chords: R root, O root an octave up, F fifth,
// f fifth below, T third, S seventh (minor seventh when the chord has none), lower case
// for a softer note. Notes sit from `lowestMidi` up.
void WriteBass(Song& song, int part, const Section& section, const std::string& pattern, int lowestMidi,
               float velocity, float gate = 0.8f);

// Digits index the chord's tones upwards (0 root, 1 next tone, ...), ladder from `lowestMidi`.
void WriteArpeggio(Song& song, int part, const Section& section, const std::string& pattern, int lowestMidi,
                   float velocity, float gate = 0.7f);

// Holds each chord, voiced close around `centreMidi` (common tones tie over).
void WritePad(Song& song, int part, const Section& section, int centreMidi, float velocity);

// Chord hits on the pattern's 'x' (full) and 'o' (softer) steps.
void WriteStabs(Song& song, int part, const Section& section, const std::string& pattern, int centreMidi,
                float velocity, float gate = 0.8f);

// One bar of drums; each line is a step pattern: x full, o medium, g ghost, '.' silent.
// Toms use h, m and l for high, middle and low.
struct Groove {
  std::string kick;
  std::string snare;
  std::string hat;
  std::string open;
  std::string clap;
  std::string toms;
};

// Plays the groove in every bar from `startBar` for `bars` bars.
void WriteGroove(Song& song, int startBar, int bars, const Groove& groove, float velocity = 1.0f);
void Crash(Song& song, int bar, float velocity = 0.8f);

}  // namespace soundgen

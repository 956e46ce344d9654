/*
 * Turns short text notations into notes and drum hits on a Song. AddSection parses a chord chart
 * into a Section of TimedChords and moves the caller's beat cursor past it. The bass, arpeggio,
 * pad, stab and harmony writers then take that Section, find the chord sounding at each beat with
 * ChordAt, and place pitches against the Song's key with PlaceAbove. WalkPattern walks step
 * patterns in sixteenths and repeats them over the section. ReadLine reads melodies, keeping a
 * running step count and a note length that carries from token to token. Malformed text throws
 * std::runtime_error quoting the text.
 */
#include "tools/soundgen/composition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// A step is a sixteenth, so one step lasts kStepBeats = 0.25 beats.
constexpr int kStepsPerBeat = 4;
constexpr double kStepBeats = 1.0 / kStepsPerBeat;

// Empty pieces between separators are kept, so "1||2" gives three pieces, and AddSection then
// rejects the middle one as an empty bar.
std::vector<std::string> SplitBy(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream stream(text);
  while (std::getline(stream, piece, separator)) pieces.push_back(piece);
  return pieces;
}

// Splits on any run of whitespace and never yields empty words.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Every parse error passes through here, and its message ends with the whole text being read, in
// quotes.
[[noreturn]] void Fail(const std::string& what, const std::string& where) {
  throw std::runtime_error(what + " in \"" + where + "\"");
}

// Reads "b3", "#4", "5" at `position`: semitones above the tonic and the degree (0-6).
struct Degree {
  int semitones;
  int index;
};

// Reads an optional 'b', an optional '#' and one digit 1-7, leaving `position` after the digit so
// the caller can read the marks that follow. The accidental is added to the key's scale step: "b3"
// over a scale step of 4 gives 3 semitones and index 2.
Degree ReadDegree(const Key& key, const std::string& token, size_t& position) {
  int accidental = 0;
  if (position < token.size() && token[position] == 'b') accidental = -1, ++position;
  if (position < token.size() && token[position] == '#') accidental = 1, ++position;
  if (position >= token.size() || token[position] < '1' || token[position] > '7') Fail("bad degree", token);
  const int index = token[position++] - '1';
  return {key.scale[static_cast<size_t>(index)] + accidental, index};
}

// Semitones from the degree at `degreeIndex` up `stepsUp` scale steps, wrapping into the next
// octave. With a scale of 0,2,4,5,7,9,11 and degreeIndex 4, stepsUp 2 reaches index 6 and gives
// 11-7 = 4. stepsUp 4 reaches index 8, which is index 1 an octave up, and gives 2+12-7 = 7.
int DiatonicInterval(const Key& key, int degreeIndex, int stepsUp) {
  const int target = degreeIndex + stepsUp;
  const int octave = target / 7;
  return key.scale[static_cast<size_t>(target % 7)] + 12 * octave - key.scale[static_cast<size_t>(degreeIndex)];
}

Chord ReadChord(const Key& key, const std::string& token) {
  size_t position = 0;
  const Degree degree = ReadDegree(key, token, position);
  // A root moved by 'b' or '#' lies off the scale, so its triad and its '7' use fixed major and
  // minor-seventh intervals instead of stacked scale thirds.
  const bool diatonicRoot = degree.semitones == key.scale[static_cast<size_t>(degree.index)];
  Chord chord;
  chord.root = degree.semitones;
  chord.bass = degree.semitones;
  if (diatonicRoot) {
    // Stacking scale thirds makes the default quality follow the key: with the scale above, degree
    // 2 gets 0, 3, 7.
    chord.tones = {0, DiatonicInterval(key, degree.index, 2), DiatonicInterval(key, degree.index, 4)};
  } else {
    chord.tones = {0, 4, 7};
  }
  // Marks apply from left to right. A quality mark replaces the whole tone list, so in "57M" the
  // 'M' drops the seventh that '7' had just appended.
  for (; position < token.size(); ++position) {
    switch (token[position]) {
      case 'M': chord.tones = {0, 4, 7}; break;
      case 'm': chord.tones = {0, 3, 7}; break;
      case 'o': chord.tones = {0, 3, 6}; break;
      case '+': chord.tones = {0, 4, 8}; break;
      case 's': chord.tones = {0, 5, 7}; break;
      case 'S': chord.tones = {0, 2, 7}; break;
      case '7':
        // On a diatonic root the seventh comes from the scale: with the scale above, degree 5 gets
        // 10 and degree 1 gets 11.
        chord.tones.push_back(diatonicRoot ? DiatonicInterval(key, degree.index, 6) : 10);
        break;
      case 'd': chord.tones.push_back(10); break;
      case 'j': chord.tones.push_back(11); break;
      case '9': chord.tones.push_back(14); break;
      case '/': {
        // ReadDegree starts just after '/' and leaves `position` past the digit. Stepping back one
        // lets the loop's ++position land on the next mark instead of skipping it.
        ++position;
        // Only the lowest note changes. "1/3" keeps the tones of degree 1 and puts degree 3 in the
        // bass.
        chord.bass = ReadDegree(key, token, position).semitones;
        --position;
        break;
      }
      default:
        Fail("bad chord mark", token);
    }
  }
  return chord;
}

// The MIDI note of pitch class `semitonesAboveTonic` at or above `lowest`.
int PlaceAbove(const Key& key, int semitonesAboveTonic, int lowest) {
  // Adding 12 before the second modulo keeps negative sums in 0-11. Example: tonic 60, 7 semitones
  // and lowest 40 give pitch class 7, then offset (7-40) mod 12 = 3, so the result is 43.
  const int pitchClass = ((key.tonic + semitonesAboveTonic) % 12 + 12) % 12;
  const int offset = ((pitchClass - lowest) % 12 + 12) % 12;
  return lowest + offset;
}

const TimedChord& ChordAt(const Section& section, double beat) {
  for (const TimedChord& timed : section.chords) {
    // The first chord whose span ends after `beat` is returned. The 1e-9 margin lets a beat on a
    // boundary count as the next chord's start, even when the boundary was rounded from a share
    // such as 4/3.
    if (beat < timed.beat + timed.lengthBeats - 1e-9) return timed;
  }
  // A beat past the end of the last chord still gets the last chord.
  return section.chords.back();
}

// Any other mark returns 0; WriteStabs rejects that, and WriteDrumLine treats it as silence.
float StepVelocity(char mark) {
  switch (mark) {
    case 'x': return 1.0f;
    case 'o': return 0.65f;
    case 'g': return 0.35f;
    default: return 0.0f;
  }
}

// Walks a step pattern over a section: `play` gets (step beat, mark, held steps).
template <typename Play>
void WalkPattern(const Section& section, int beatsPerBar, const std::string& pattern, const Play& play) {
  // Returning here keeps the modulo by pattern.size() below from seeing zero.
  if (pattern.empty()) return;
  const int totalSteps = section.bars * beatsPerBar * kStepsPerBeat;
  for (int step = 0; step < totalSteps; ++step) {
    // Steps count from the section's start and the index wraps, so a 16-step pattern repeats in
    // each 4/4 bar and a shorter pattern repeats across bar lines.
    const char mark = pattern[static_cast<size_t>(step) % pattern.size()];
    // When a note starts, the lookahead below consumes its holds. So a '-' reached here never
    // sounds on its own, including one at the pattern start or after a '.'.
    if (mark == '.' || mark == '-') continue;
    int held = 1;
    while (step + held < totalSteps && pattern[static_cast<size_t>(step + held) % pattern.size()] == '-') ++held;
    play(section.beat + step * kStepBeats, mark, held);
  }
}

}  // namespace

void SetSectionLevel(Song& song, const Section& section, float decibels) {
  // Rounding turns the start beat into a bar index even when the beat carries floating error. Beat
  // 32 at 4 beats per bar is bar 8.
  const int firstBar = static_cast<int>(std::lround(section.beat / song.beatsPerBar()));
  song.SetBarsGain(firstBar, section.bars, FromDecibels(decibels));
}

Section AddSection(const Song& song, double& cursorBeat, int bars, const std::string& chart) {
  Section section{cursorBeat, bars, {}};
  const std::vector<std::string> barTexts = SplitBy(chart, '|');
  // The bar count is the number of '|'-separated pieces, so every bar needs its own text.
  if (static_cast<int>(barTexts.size()) != bars) Fail("chart has the wrong number of bars", chart);
  double barBeat = cursorBeat;
  for (const std::string& barText : barTexts) {
    const std::vector<std::string> tokens = Words(barText);
    if (tokens.empty()) Fail("empty bar", chart);
    // Chords in a bar split it evenly. "4 5" in 4 beats gives 2 beats each, and three chords get
    // 4/3 each.
    const double share = static_cast<double>(song.beatsPerBar()) / static_cast<double>(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
      section.chords.push_back({barBeat + share * static_cast<double>(i), share, ReadChord(song.key(), tokens[i])});
    }
    // Advancing by whole bars, not by summed shares, keeps the rounding in the shares from
    // drifting.
    barBeat += song.beatsPerBar();
  }
  // The cursor moves only after the whole chart has parsed, so a chart that throws leaves it
  // unchanged.
  cursorBeat = barBeat;
  return section;
}

namespace {

struct LineNote {
  double beat;
  double beats;  // written length, before the style's gate
  int pitch;
  // Set when the note starts on a beat; AddLineNote plays other notes at 90% velocity.
  bool onBeat;
};

// Reads a melody into notes; the returned span is in beats.
std::vector<LineNote> ReadLine(const Song& song, double startBeat, const std::string& notation, int transpose,
                               double& span) {
  const int stepsPerBar = song.beatsPerBar() * kStepsPerBeat;
  std::vector<LineNote> notes;
  int step = 0;
  // The length is in steps and carries from token to token. It starts at 4 steps, one beat.
  int length = 4;
  // Starting as true makes a '_' before any note throw instead of touching an empty note list.
  bool resting = true;
  std::string spaced;
  // Padding each '|' with spaces makes a bar line glued to notes, as in "1 2|3", its own word.
  for (char c : notation) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  for (const std::string& token : Words(spaced)) {
    if (token == "|") {
      // A bar line must fall where the running step is a whole number of bars. It takes no time
      // itself.
      if (step % stepsPerBar != 0) Fail("bar line off the bar at step " + std::to_string(step), notation);
      continue;
    }
    const size_t colon = token.find(':');
    // std::stoi throws on a non-number. The new length applies to this token and to every later
    // one.
    if (colon != std::string::npos) length = std::stoi(token.substr(colon + 1));
    const std::string body = token.substr(0, colon);
    const double beats = length * kStepBeats;
    if (body == "-") {
      resting = true;
    } else if (body == "_") {
      if (resting) Fail("'_' without a note", notation);
      // '_' stretches the last note by the current length instead of adding a note. Time still
      // advances below, so "5 _" is one note two beats long.
      notes.back().beats += beats;
    } else {
      size_t position = 0;
      const Degree degree = ReadDegree(song.key(), body, position);
      int octave = 0;
      // Each ' raises the note and each , lowers it by an octave, and the marks stack: "1''" is
      // two octaves up.
      for (; position < body.size(); ++position) {
        if (body[position] == '\'') ++octave;
        else if (body[position] == ',') --octave;
        else Fail("bad octave mark", token);
      }
      const int pitch = song.key().tonic + degree.semitones + 12 * octave + transpose;
      notes.push_back({startBeat + step * kStepBeats, beats, pitch, step % kStepsPerBeat == 0});
      resting = false;
    }
    // Every token advances time by the current length, rests and '_' included.
    step += length;
  }
  // The span counts trailing rests, so "1 -" spans two beats.
  span = step * kStepBeats;
  return notes;
}

void AddLineNote(Song& song, int part, const LineNote& note, int pitch, const LineStyle& style) {
  // The written length is cut by the gate: 1 beat at gate 0.9 sounds for 0.9 beats.
  const float velocity = style.velocity * (note.onBeat ? 1.0f : 0.9f);
  song.AddNote(part, note.beat, note.beats * style.gate, pitch, velocity);
}

bool InChord(const Key& key, const Chord& chord, int pitch) {
  for (int tone : chord.tones) {
    // Compares pitch classes. The pitch matches when it differs from tonic + root + tone by a
    // multiple of 12, with negative differences normalised.
    if (((pitch - key.tonic - chord.root - tone) % 12 + 12) % 12 == 0) return true;
  }
  return false;
}

}  // namespace

double WriteLine(Song& song, int part, double startBeat, const std::string& notation, const LineStyle& style) {
  double span = 0.0;
  for (const LineNote& note : ReadLine(song, startBeat, notation, style.transpose, span)) {
    AddLineNote(song, part, note, note.pitch, style);
  }
  return span;
}

void WriteHarmony(Song& song, int part, const Section& section, const std::string& notation, const LineStyle& style,
                  HarmonySide side) {
  double span = 0.0;
  const int direction = side == HarmonySide::kBelow ? -1 : 1;
  for (const LineNote& note : ReadLine(song, section.beat, notation, style.transpose, span)) {
    // The chord is looked up at each note's own start, so the harmony follows chord changes inside
    // a bar.
    const Chord& chord = ChordAt(section, note.beat).chord;
    // Distances are tried from 3 to 9 semitones in order, so the first hit is the nearest chord
    // tone in that window. If none lies there, the note gets no harmony.
    for (int distance = 3; distance <= 9; ++distance) {
      const int pitch = note.pitch + direction * distance;
      if (InChord(song.key(), chord, pitch)) {
        AddLineNote(song, part, note, pitch, style);
        break;
      }
    }
  }
}

void WriteBass(Song& song, int part, const Section& section, const std::string& pattern, int lowestMidi,
               float velocity, float gate) {
  WalkPattern(section, song.beatsPerBar(), pattern, [&](double beat, char mark, int held) {
    const Chord& chord = ChordAt(section, beat).chord;
    // The bass, which may come from a slash, is placed on its own at or above lowestMidi. The
    // fifth, third and seventh are built from the root's placement.
    const int bass = PlaceAbove(song.key(), chord.bass, lowestMidi);
    const int root = PlaceAbove(song.key(), chord.root, lowestMidi);
    const int third = root + (chord.tones.size() > 1 ? chord.tones[1] : 4);
    const int seventh = root + (chord.tones.size() > 3 ? chord.tones[3] : 10);
    int pitch = bass;
    // Upper-casing lets one case handle both letter cases. For 'F', the case instead chooses
    // between the fifth above the root and the fifth below it.
    switch (std::toupper(static_cast<unsigned char>(mark))) {
      case 'R': pitch = bass; break;
      case 'O': pitch = bass + 12; break;
      case 'F': pitch = mark == 'f' ? root - 5 : root + 7; break;
      case 'T': pitch = third; break;
      case 'S': pitch = seventh; break;
      default: Fail(std::string("bad bass mark ") + mark, pattern);
    }
    // Lower-case marks play at 60% velocity, except 'f', whose case picks a pitch instead.
    const bool soft = std::islower(static_cast<unsigned char>(mark)) && mark != 'f';
    // The length is the held steps times a quarter beat, cut by the gate: "R-" at gate 0.8 sounds
    // for 0.4 beats.
    song.AddNote(part, beat, held * kStepBeats * gate, pitch, velocity * (soft ? 0.6f : 1.0f));
  });
}

void WriteArpeggio(Song& song, int part, const Section& section, const std::string& pattern, int lowestMidi,
                   float velocity, float gate) {
  WalkPattern(section, song.beatsPerBar(), pattern, [&](double beat, char mark, int held) {
    if (!std::isdigit(static_cast<unsigned char>(mark))) Fail(std::string("bad arpeggio mark ") + mark, pattern);
    const Chord& chord = ChordAt(section, beat).chord;
    const int root = PlaceAbove(song.key(), chord.root, lowestMidi);
    const int index = mark - '0';
    const int tones = static_cast<int>(chord.tones.size());
    // The index wraps through the chord's tones and climbs an octave on each wrap. For tones 0, 4,
    // 7, the digit 4 takes tones[1] plus 12, which is 16 semitones above the placed root.
    const int pitch = root + chord.tones[static_cast<size_t>(index % tones)] + 12 * (index / tones);
    song.AddNote(part, beat, held * kStepBeats * gate, pitch, velocity);
  });
}

namespace {

std::vector<int> VoiceAround(const Key& key, const Chord& chord, int centreMidi) {
  std::vector<int> notes;
  // Each tone is placed at or above centreMidi - 6, so every voice lies between centreMidi - 6 and
  // centreMidi + 5.
  for (int tone : chord.tones) notes.push_back(PlaceAbove(key, chord.root + tone, centreMidi - 6));
  std::sort(notes.begin(), notes.end());
  // Tones that share a pitch class land on the same note and are merged. With tones 0, 2, 7, 14,
  // the 2 and the 14 give one voice.
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

}  // namespace

void WritePad(Song& song, int part, const Section& section, int centreMidi, float velocity) {
  std::vector<std::pair<int, size_t>> sounding;  // pitch and note index of the previous chord
  for (const TimedChord& timed : section.chords) {
    std::vector<std::pair<int, size_t>> next;
    for (int pitch : VoiceAround(song.key(), timed.chord, centreMidi)) {
      // A pitch that was already voiced in the previous chord is tied over instead of struck
      // again.
      const auto held = std::find_if(sounding.begin(), sounding.end(),
                                     [pitch](const auto& entry) { return entry.first == pitch; });
      if (held != sounding.end()) {
        // The index is the one AddNote returned when the note was first written and is carried
        // forward. A pitch held through three chords therefore stays one note.
        song.LengthenNote(held->second, timed.lengthBeats);
        next.push_back(*held);
      } else {
        next.emplace_back(pitch, song.AddNote(part, timed.beat, timed.lengthBeats, pitch, velocity));
      }
    }
    // Only the chord just written is remembered, so a pitch that drops out for one chord is struck
    // anew when it returns.
    sounding = next;
  }
}

void WriteStabs(Song& song, int part, const Section& section, const std::string& pattern, int centreMidi,
                float velocity, float gate) {
  WalkPattern(section, song.beatsPerBar(), pattern, [&](double beat, char mark, int held) {
    const float strength = StepVelocity(mark);
    // Only x, o and g are accepted; any other mark throws.
    if (strength <= 0.0f) Fail(std::string("bad stab mark ") + mark, pattern);
    for (int pitch : VoiceAround(song.key(), ChordAt(section, beat).chord, centreMidi)) {
      song.AddNote(part, beat, held * kStepBeats * gate, pitch, velocity * strength);
    }
  });
}

namespace {

// The line covers one bar and is not repeated. Steps past its end and unknown marks are silent.
void WriteDrumLine(Song& song, double barBeat, const std::string& line, Drum drum, float velocity, float pan) {
  for (size_t step = 0; step < line.size(); ++step) {
    const float strength = StepVelocity(line[step]);
    if (strength > 0.0f) song.AddDrum(drum, barBeat + static_cast<double>(step) * kStepBeats, velocity * strength, pan);
  }
}

void WriteTomLine(Song& song, double barBeat, const std::string& line, float velocity) {
  for (size_t step = 0; step < line.size(); ++step) {
    const double beat = barBeat + static_cast<double>(step) * kStepBeats;
    // Only h, m and l sound, panned -0.35, 0 and 0.35 from high to low; every other character is a
    // rest.
    switch (line[step]) {
      case 'h': song.AddDrum(Drum::kTomHigh, beat, velocity, -0.35f); break;
      case 'm': song.AddDrum(Drum::kTomMid, beat, velocity, 0.0f); break;
      case 'l': song.AddDrum(Drum::kTomLow, beat, velocity, 0.35f); break;
      default: break;
    }
  }
}

}  // namespace

void WriteGroove(Song& song, int startBar, int bars, const Groove& groove, float velocity) {
  const size_t stepsPerBar = static_cast<size_t>(song.beatsPerBar() * kStepsPerBeat);
  for (const std::string* line : {&groove.kick, &groove.snare, &groove.hat, &groove.open, &groove.clap, &groove.toms}) {
    // A line may be shorter than a bar but not longer, because a longer line would spill hits into
    // the next bar.
    if (line->size() > stepsPerBar) Fail("drum line longer than a bar", *line);
  }
  for (int bar = startBar; bar < startBar + bars; ++bar) {
    // Bars count from the song's start, so startBar is an absolute bar index.
    const double barBeat = static_cast<double>(bar) * song.beatsPerBar();
    WriteDrumLine(song, barBeat, groove.kick, Drum::kKick, velocity, 0.0f);
    WriteDrumLine(song, barBeat, groove.snare, Drum::kSnare, velocity, 0.05f);
    WriteDrumLine(song, barBeat, groove.hat, Drum::kClosedHat, velocity * 0.26f, 0.3f);
    WriteDrumLine(song, barBeat, groove.open, Drum::kOpenHat, velocity * 0.3f, 0.3f);
    WriteDrumLine(song, barBeat, groove.clap, Drum::kClap, velocity * 0.7f, -0.1f);
    WriteTomLine(song, barBeat, groove.toms, velocity * 0.9f);
  }
}

void Crash(Song& song, int bar, float velocity) {
  // Lands on the bar's first beat at half the given velocity.
  song.AddDrum(Drum::kCrash, static_cast<double>(bar) * song.beatsPerBar(), velocity * 0.5f, -0.25f);
}

}  // namespace soundgen

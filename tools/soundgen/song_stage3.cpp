// Stage 3: tense, F# minor at 124 bpm. Chords pulse in quavers and keep slipping up a
// semitone to the flat second and back; a breathy lead sings a wary tune over the
// relative major, and long-held voices over a thickening beat wind the tension up to
// a dominant seventh that drops back into the pulse.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// The flute plays this over the tune section, and its bars sum to sixteen, as 6:6 5:2 3:8 shows;
// #7 raises the seventh degree for the 5M chords that alternate with 6 and 4 there.
constexpr const char* kWaryTune =
    "6:6 5:2 3:8 | #7,:4 2:4 5:8 | 6:6 1':2 3':8 | 2':8 #7:4 5:4 | "
    "4:6 6:2 1':8 | #7:6 2':2 5':8 | 3':6 2':2 1':8 | #7:8 5:8 |";
// The -:2 gaps split each opening figure into two-note pairs; b2' falls in bars three and seven,
// the bars where pulseB's progression moves to b2M.
constexpr const char* kSighs =
    "1':4 -:2 5:2 3':4 2':4 | 1':12 -:4 | b2':4 -:2 6:2 4':4 b2':4 | 1':12 -:4 | "
    "5':4 -:2 3':2 4':4 3':4 | 3':4 1':4 7:4 5:4 | 6:4 4:4 b2':4 4':4 | #7:8 2':4 5':4 |";
// There is one note per bar of sixteen units, except the last bar, which halves into 2':8 #7:8
// under the 5Md chord.
constexpr const char* kHeldVoices = "6':16 | 1'':16 | 6':16 | 4':16 | 3':16 | 1'':16 | #7':16 | 2':8 #7:8 |";
// This is an arpeggio index pattern, not a degree line, with one character per sixteenth and '.'
// for rests; pulseA and pulseB both play it at 66.
constexpr const char* kBellFigure = "0...2.....1.3...";

// The third lane mixes x and g on every sixteenth, and the fifth lane has a single hit on the
// third beat (position 8).
const Groove kTicking{"x.....x...x.....", "", "xgggxgggxgggxggg", "", "........x.......", ""};
const Groove kTickingTurn{"x.....x...x.....", "............o.xx", "xgggxgggxggg....", "", "........x.......", ""};
const Groove kStalk{"x.....x.x.....x.", "....x.......x...", "xgxgxgxgxgxgxgxg", "..............x.", "", ""};
const Groove kStalkFill{"x.....x.x.......", "....x.......x...", "xgxgxgxg........", "", "", "........hhmmllll"};
// The build's groove puts the first lane on every beat and the third on every sixteenth, and the
// second lane adds an o on the final sixteenth.
const Groove kPress{"x...x...x...x...", "....x.......x..o", "xxxxxxxxxxxxxxxx", "", "", ""};
const Groove kPressFill{"x...x...x...x...", "....x...xoxoxxxx", "", "", "", "hh..mm.........."};

}  // namespace

Song ComposeStage3() {
  // The song runs 32 bars, made of four eight-bar sections; from the key root 54, the bass at 42
  // sits an octave below, the bells at 66 an octave above, and the stabs at 57 three semitones up.
  Song song("BGM03", 124.0, 4, 32, Key{54, kMinor});
  song.SetAmbience({0.86f, 0.45f, 0.5f, 0.75, 0.45f, 0.4f});
  KitStyle kit;
  kit.kickPitch = 44.0f;
  kit.kickDecay = 0.3f;
  kit.snareTone = 170.0f;
  kit.snareNoiseDecay = 0.09f;
  kit.hatDecay = 0.025f;
  song.SetKit(kit, 0.4f);
  song.SetDrumMix(0.15f);

  const int flute = song.AddPart("flute", FluteLead(), {0.63f, 0.1f, 0.35f, 0.3f});
  const int lead = song.AddPart("lead", SquareLead(), {0.75f, -0.1f, 0.3f, 0.35f});
  // pulse is a local Timbre started from ChordStab(), with its amp and filter fields replaced
  // before AddPart is called.
  Timbre pulse = ChordStab();
  pulse.amp = {0.003f, 0.08f, 0.2f, 0.05f};
  pulse.cutoff = 700.0f;
  pulse.envCutoff = 1800.0f;
  const int pulses = song.AddPart("pulses", pulse, {1.5f, 0.2f, 0.2f, 0.0f});
  const int pad = song.AddPart("pad", DarkPad(), {0.8f, 0.0f, 0.45f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.34f, -0.45f, 0.4f, 0.5f});
  const int bass = song.AddPart("bass", SubBass(), {1.1f, 0.0f, 0.0f, 0.0f});
  const int choir = song.AddPart("choir", ChoirPad(), {1.1f, 0.0f, 0.5f, 0.1f});

  // The groove bars below (0, 8, 16, 24) assume the sections run in this order, eight bars each,
  // from the shared cursor.
  double cursor = 0.0;
  // pulseA and pulseB share this progression, where b2M takes the place of 1 in bars three and
  // seven.
  const Section pulseA = AddSection(song, cursor, 8, "1 | 1 | b2M | 1 | 1 | 1 | b2M | 5M");
  const Section tune = AddSection(song, cursor, 8, "6 | 5M | 6 | 5M | 4 | 5M | 1 | 5M");
  const Section pulseB = AddSection(song, cursor, 8, "1 | 1 | b2M | 1 | 1 | 1 | b2M | 5M");
  const Section build = AddSection(song, cursor, 8, "4 | 4 | b2M | b2M | 6 | 6 | 5M | 5Md");
  // The pulse starts held back, the tune opens up, the pulse returns a little stronger and the build winds up to the
  // loudest point.
  SetSectionLevel(song, pulseA, -4.5f);
  SetSectionLevel(song, tune, -1.5f);
  SetSectionLevel(song, pulseB, -3.0f);
  SetSectionLevel(song, build, 0.0f);

  // x and o alternate on every other sixteenth, giving eight pulses a bar; the build repeats the
  // pattern as a literal with 0.5f as its last argument in place of 0.6f.
  const std::string quavers = "x.o.x.o.x.o.x.o.";

  // pulseA has no melody line and no crash, so the song opens on pulses, pad, bells and bass
  // alone.
  WriteStabs(song, pulses, pulseA, quavers, 57, 0.8f, 0.6f);
  WritePad(song, pad, pulseA, 54, 0.7f);
  WriteArpeggio(song, bells, pulseA, kBellFigure, 66, 0.6f, 1.0f);
  WriteBass(song, bass, pulseA, "R-------R-----r-", 42, 0.8f, 0.95f);
  WriteGroove(song, 0, 7, kTicking);
  WriteGroove(song, 7, 1, kTickingTurn);

  WriteLine(song, flute, tune.beat, kWaryTune, {12, 0.85f, 0.95f});
  WriteStabs(song, pulses, tune, quavers, 57, 0.65f, 0.6f);
  WritePad(song, pad, tune, 57, 0.6f);
  WriteBass(song, bass, tune, "R-------R---R---", 42, 0.8f, 0.95f);
  WriteGroove(song, 8, 7, kStalk);
  WriteGroove(song, 15, 1, kStalkFill);
  Crash(song, 8, 0.5f);

  WriteLine(song, lead, pulseB.beat, kSighs, {12, 0.8f, 0.9f});
  WriteStabs(song, pulses, pulseB, quavers, 57, 0.8f, 0.6f);
  WritePad(song, pad, pulseB, 54, 0.7f);
  WriteArpeggio(song, bells, pulseB, kBellFigure, 66, 0.5f, 1.0f);
  WriteBass(song, bass, pulseB, "R-------R-----r-", 42, 0.8f, 0.95f);
  WriteGroove(song, 16, 7, kStalk);
  WriteGroove(song, 23, 1, kStalkFill);
  Crash(song, 16, 0.5f);

  // The transposition here is 0, where the other lines use 12, and the last value is 1.0.
  WriteLine(song, choir, build.beat, kHeldVoices, {0, 0.8f, 1.0f});
  WriteStabs(song, pulses, build, "x.o.x.o.x.o.x.o.", 57, 0.9f, 0.5f);
  WriteArpeggio(song, bells, build, "0.2.1.3.0.2.1.3.", 66, 0.45f, 0.8f);
  WritePad(song, pad, build, 57, 0.7f);
  // The bass moves to straight eighths for the build, and its last argument drops to 0.8f from the
  // 0.95f of the earlier sections.
  WriteBass(song, bass, build, "R.R.R.R.R.R.R.R.", 42, 0.85f, 0.8f);
  WriteGroove(song, 24, 7, kPress);
  WriteGroove(song, 31, 1, kPressFill);
  Crash(song, 24, 0.6f);
  return song;
}

}  // namespace soundgen

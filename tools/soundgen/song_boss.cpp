// The boss theme: aggressive, E minor at 168 bpm with a Phrygian bite. A chugging,
// distorted riff that keeps leaning on the flat second; a syncopated theme; a screaming
// duel in the upper octave; a crushing half-time passage; four bars of toms that hurl
// the loop back into the riff.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Eight bars separated by "|"; both riff sections reuse it.
constexpr const char* kRiff =
    "1:2 1:2 5,:2 1:2 b2:2 1:2 7,:2 5,:2 | 1:2 1:2 5,:2 1:2 3:2 2:2 b2:2 7,:2 | "
    "b2:2 b2:2 6,:2 b2:2 3:2 b2:2 6,:2 4,:2 | 1:4 -:4 5:2 4:2 3:2 2:2 | "
    "1:2 1:2 5,:2 1:2 b2:2 1:2 7,:2 5,:2 | 1:2 1:2 5,:2 1:2 3:2 2:2 b2:2 7,:2 | "
    "6,:2 6,:2 3,:2 6,:2 1:2 6,:2 5,:2 3,:2 | 5,:2 5,:2 #7,:2 5,:2 2:2 5,:2 #7,:2 2:2 |";
constexpr const char* kTheme =
    "1':3 7:3 5:2 3':4 5':4 | 3':6 2':2 1':8 | 1':3 2':3 3':2 4':4 3':4 | #7:4 2':4 5':8 | "
    "1':3 7:3 5:2 3':4 5':4 | 3':6 2':2 3':8 | b2':6 6:2 4:8 | #7:6 2':2 5':8 |";
constexpr const char* kCounter = "5':16 | 3':16 | b2':16 | 1':8 2':8 | 5':16 | 1'':8 5':8 | 3':16 | #7:8 2':8 |";
constexpr const char* kDuel =
    "3':4 1':4 6:4 1':4 | 4':4 2':4 7:4 2':4 | 5':4 3':4 1':4 3':4 | 5':8 3':4 5':4 | "
    "3':4 1':4 1'':8 | 2'':8 7':4 4':4 | 1'':4 #7':4 5':4 2':4 | 4':4 2':4 #7:4 5:4 |";
constexpr const char* kCrush = "1':16 | 7:8 5:8 | b2':16 | 6:8 b2':8 | 1':16 | 3':8 1':8 | #7:16 | 2':8 5':8 |";

// Each groove has six rows of 16 steps; each fill variant differs from its base groove only in the
// steps that lead into the next section.
const Groove kPound{"x.x.x.x.x.x.x.x.", "....x.......x...", "xoxoxoxoxoxoxoxo", "", "", ""};
const Groove kPoundFill{"x.x.x.x.x.x.....", "....x.......xxxx", "xoxoxoxoxoxo....", "", "", ""};
const Groove kGallop{"x..x..x.x..x..x.", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", "....x.......x...", ""};
const Groove kGallopFill{"x..x..x.x.......", "....x...x.x.xxxx", "x.x.x.x.........", "", "", ""};
const Groove kCrushing{"x.......x.x.....", "........x.......", "x.x.x.x.x.x.x.x.", "", "", ""};
const Groove kCrushingFill{"x.......x.x.....", "........x...x.xx", "x.x.x.x.........", "", "", ""};
const Groove kTomRun{"x.......x.......", "............x...", "", "", "", "hhmmllhhmmllhhml"};
const Groove kTomLaunch{"x...x...x...x...", "....x...xxxxxxxx", "", "", "", "hhmmll.........."};

}  // namespace

Song ComposeBoss() {
  // The section lengths below add up to 8 × 5 + 4 = 44 bars, matching this count. The tonic is
  // MIDI note 52.
  Song song("BGM07", 168.0, 4, 44, Key{52, kMinor});
  // The fields are in Ambience's order: room 0.8, damping 0.45, reverb level 0.35, echo every 0.75
  // beat with feedback 0.3, and echo level 0.25.
  song.SetAmbience({0.8f, 0.45f, 0.35f, 0.75, 0.3f, 0.25f});
  KitStyle kit;
  kit.kickPitch = 48.0f;
  kit.kickDecay = 0.18f;
  kit.kickClick = 0.8f;
  kit.kickDrive = 1.2f;
  kit.snareTone = 220.0f;
  kit.snareNoiseDecay = 0.1f;
  kit.hatDecay = 0.025f;
  kit.tomDecay = 0.2f;
  song.SetKit(kit, 0.34f);
  song.SetDrumMix(0.1f);

  Timbre scream = BrassLead();
  scream.drive = 1.5f;
  scream.cutoff = 2500.0f;
  scream.vibratoDepth = 0.25f;
  scream.vibratoRate = 6.5f;
  scream.gain = 0.45f;
  // The PartMix fields are gain, pan, reverb send and echo send.
  const int lead = song.AddPart("lead", scream, {0.9f, 0.0f, 0.25f, 0.25f});
  Timbre edge = SquareLead();
  edge.drive = 1.0f;
  // Panned opposite the stabs at 0.3, so the two parts do not pile up on one side.
  const int riffLead = song.AddPart("riff", edge, {0.7f, -0.25f, 0.15f, 0.1f});
  // The bass has no sends, so no reverb or echo is added under the low end.
  const int bass = song.AddPart("bass", GrowlBass(), {0.66f, 0.0f, 0.0f, 0.0f});
  Timbre hits = ChordStab();
  hits.drive = 1.0f;
  const int stabs = song.AddPart("stabs", hits, {0.9f, 0.3f, 0.2f, 0.0f});
  const int pad = song.AddPart("pad", DarkPad(), {0.7f, 0.0f, 0.4f, 0.0f});
  const int choir = song.AddPart("choir", ChoirPad(), {0.7f, 0.0f, 0.5f, 0.0f});

  double cursor = 0.0;
  // The groove and crash bar numbers below (0, 8, 16, 24, 32, 40) are written out by hand and
  // match where each section starts. Resizing a section means changing them too.
  const Section riff = AddSection(song, cursor, 8, "1 | 1 | b2M | 1 | 1 | 1 | 6 | 5M");
  const Section theme = AddSection(song, cursor, 8, "1 | 6 | 4 | 5M | 1 | 6 | b2M | 5M");
  const Section riffAgain = AddSection(song, cursor, 8, "1 | 1 | b2M | 1 | 1 | 1 | 6 | 5M");
  const Section duel = AddSection(song, cursor, 8, "6 | 7 | 1 | 1 | 6 | 7 | 5M | 5Md");
  const Section crush = AddSection(song, cursor, 8, "1 | 1 | b2M | b2M | 6 | 6 | 5M | 5M");
  const Section launch = AddSection(song, cursor, 4, "1 | b2M | 6 | 5M");
  // The riff and the theme hit hard, the duel in the upper octave thins out, the half-time crush is the heaviest and
  // the toms gather for the launch.
  SetSectionLevel(song, riff, -2.0f);
  SetSectionLevel(song, theme, -0.5f);
  SetSectionLevel(song, riffAgain, -1.5f);
  SetSectionLevel(song, duel, -5.0f);
  SetSectionLevel(song, crush, 0.0f);
  SetSectionLevel(song, launch, -3.0f);

  // Sixteen steps, shared by both riff sections so their bass is identical.
  const std::string chug = "RRrRRRrRRrRRO.R.";

  WriteLine(song, riffLead, riff.beat, kRiff, {12, 0.85f, 0.7f});
  WriteBass(song, bass, riff, chug, 40, 0.9f);
  WriteStabs(song, stabs, riff, "x..x..x.........", 59, 0.8f, 0.6f);
  WriteGroove(song, 0, 7, kPound);
  WriteGroove(song, 7, 1, kPoundFill);
  Crash(song, 0);

  WriteLine(song, lead, theme.beat, kTheme, {12, 0.85f, 0.92f});
  WritePad(song, pad, theme, 59, 0.6f);
  WriteStabs(song, stabs, theme, "x..x..x...x..x..", 59, 0.6f, 0.5f);
  WriteBass(song, bass, theme, "R.RrR.RrR.RrO.Rr", 40, 0.9f);
  WriteGroove(song, 8, 7, kGallop);
  WriteGroove(song, 15, 1, kGallopFill);
  Crash(song, 8);

  WriteLine(song, riffLead, riffAgain.beat, kRiff, {12, 0.8f, 0.7f});
  WriteLine(song, lead, riffAgain.beat, kCounter, {12, 0.8f, 0.95f});
  WriteBass(song, bass, riffAgain, chug, 40, 0.9f);
  WriteStabs(song, stabs, riffAgain, "x..x..x.........", 59, 0.7f, 0.6f);
  WriteGroove(song, 16, 7, kPound);
  WriteGroove(song, 23, 1, kPoundFill);
  Crash(song, 16);

  WriteLine(song, lead, duel.beat, kDuel, {12, 0.85f, 0.85f});
  // The riff part plays the duel's harmony under the lead, with its pan and sends.
  WriteHarmony(song, riffLead, duel, kDuel, {0, 0.55f, 0.6f}, HarmonySide::kBelow);
  WritePad(song, pad, duel, 59, 0.6f);
  WriteBass(song, bass, duel, "R.RrR.RrR.RrO.Rr", 40, 0.9f);
  WriteGroove(song, 24, 7, kGallop);
  WriteGroove(song, 31, 1, kGallopFill);
  Crash(song, 24);

  WriteLine(song, lead, crush.beat, kCrush, {12, 0.8f, 0.98f});
  WritePad(song, choir, crush, 64, 0.8f);
  WriteStabs(song, stabs, crush, "x.......x.x.....", 59, 0.8f, 0.7f);
  // The bass pattern has only three attacks, which gives the passage its half-time feel.
  WriteBass(song, bass, crush, "R-------R-R-----", 40, 0.95f);
  WriteGroove(song, 32, 7, kCrushing);
  WriteGroove(song, 39, 1, kCrushingFill);
  Crash(song, 32);

  WritePad(song, pad, launch, 59, 0.7f);
  WriteBass(song, bass, launch, "R.R.R.R.R.R.R.R.", 40, 0.9f);
  WriteStabs(song, stabs, launch, "x.......x.......", 59, 0.8f, 0.6f);
  // The toms fill bars 40 to 43, the last four of the 44, so the launch leads straight back into
  // bar 0, where the crash and the riff begin again.
  WriteGroove(song, 40, 3, kTomRun);
  WriteGroove(song, 43, 1, kTomLaunch);
  return song;
}

}  // namespace soundgen

// The final boss: dramatic and relentless, D minor at 180 bpm. Over a lament bass
// falling from the tonic to the dominant, a leaping theme; then a soaring line that
// peaks on the Neapolitan; a climax, a breakdown of voices and bells over timpani-like
// toms, and a hammering octave riff whose dominant seventh snaps back to the top.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Each bar is a row of degree:length pairs between '|' marks, and every bar here sums to sixteen
// units; the first, 5:4 1':4 3':6 2':2, gives 4+4+6+2 = 16. A trailing ' lifts a degree an octave,
// a trailing , drops one, and #7 raises the seventh degree.
constexpr const char* kTheme =
    "5:4 1':4 3':6 2':2 | 1':8 5:4 7:4 | 6:6 1':2 3':8 | 2':6 1':2 #7:8 | "
    "4:4 6:4 1':6 6:2 | 3':8 4':4 3':4 | 6:6 4:2 2:8 | #7,:4 2:4 #7,:4 5,:4 |";
// The bar 5':12 -:4 fills its last four units with '-', which names no degree, so the line pauses
// before bar five; b2'' in bar seven meets the b2M chord in the same bar of the soaring section.
constexpr const char* kSoaring =
    "1':8 3':8 | 5':8 3':4 7:4 | 6':8 4':8 | 5':12 -:4 | "
    "6':6 5':2 3':8 | 5':6 4':2 3':8 | 4':4 6':4 b2'':8 | #7':8 5':8 |";
// The line closes on 1'':12 5':4 and then 1'':16, one note filling the whole last bar, over the
// two 1 chords that end the climax section.
constexpr const char* kClimax =
    "2':4 1':4 6:4 4:4 | #7:4 2':4 5':8 | 6':4 5':4 3':4 1':4 | 3':8 1':4 6:4 | "
    "4':4 6':4 2'':4 1'':4 | #7':8 5':8 | 1'':12 5':4 | 1'':16 |";
// Every bar but the last is eight two-unit notes that move a low degree through each bar's chord
// (1, 7, 6, 5, 4, 6, 2, as in the hammer progression). The last bar switches to four-unit notes on
// #7, 2, 4, #7, which are notes of its 5Md chord.
constexpr const char* kHammer =
    "1:2 1':2 5:2 1':2 3':2 1':2 5:2 1':2 | 7,:2 7:2 5:2 7:2 3':2 7:2 5:2 7:2 | "
    "6,:2 6:2 3:2 6:2 1':2 6:2 3:2 6:2 | 5,:2 5:2 #7,:2 5:2 2:2 5:2 #7,:2 5:2 | "
    "4,:2 4:2 6,:2 4:2 1:2 4:2 6,:2 4:2 | 6,:2 6:2 3:2 6:2 1':2 6:2 3:2 6:2 | "
    "2,:2 2:2 4,:2 2:2 6,:2 2:2 4,:2 2:2 | #7,:4 2:4 4:4 #7:4 |";

// Each of the six lanes holds one character per sixteenth, sixteen to a bar, with '.' for silence
// and an empty string for an unused lane; kStorm fills only the first three.
const Groove kStorm{"x...x.x.x...x.x.", "....x.......x...", "x.xxx.xxx.xxx.xx", "", "", ""};
// In the fill bar, the third lane stops halfway, the second rolls through the last four sixteenths
// and the sixth lane plays h h m m in the middle of the bar.
const Groove kStormFill{"x...x.x.x...x...", "....x.......xxxx", "x.xxx.xxx.......", "", "", "........hhmm...."};
// Denser than kStorm: the first lane hits every eighth, the third every sixteenth, and the fifth
// lane doubles the second lane's two hits.
const Groove kBlast{"x.x.x.x.x.x.x.x.", "....x.......x...", "xxxxxxxxxxxxxxxx", "", "....x.......x...", ""};
const Groove kBlastFill{"x.x.x.x.x.x.....", "....x...x.x.xxxx", "xxxxxxxx........", "", "", "............hhll"};
// Only the first and sixth lanes sound, so the breakdown's beat is carried by these two alone.
const Groove kTimpani{"x.......x.......", "", "", "", "", "l...l...l.m.l..."};
const Groove kTimpaniRoll{"x...x...x...x...", "........xoxoxxxx", "", "", "", "llllmmmmhhhh...."};

}  // namespace

Song ComposeFinalBoss() {
  // The song runs 48 bars of four beats, matching the six eight-bar sections below (6 × 8 = 48).
  Song song("BGM08", 180.0, 4, 48, Key{50, kMinor});
  song.SetAmbience({0.86f, 0.4f, 0.45f, 0.75, 0.3f, 0.25f});
  KitStyle kit;
  kit.kickPitch = 46.0f;
  kit.kickDecay = 0.2f;
  kit.kickClick = 0.7f;
  kit.kickDrive = 1.0f;
  kit.snareTone = 200.0f;
  kit.tomDecay = 0.4f;
  kit.crashDecay = 1.4f;
  song.SetKit(kit, 0.34f);
  song.SetDrumMix(0.15f);

  // soloist is a local Timbre started from BrassLead(); all its fields are changed before AddPart
  // is called with it.
  Timbre soloist = BrassLead();
  soloist.unison = 4;
  soloist.detuneCents = 16.0f;
  soloist.width = 0.4f;
  soloist.drive = 0.6f;
  soloist.cutoff = 1800.0f;
  soloist.vibratoDepth = 0.22f;
  const int lead = song.AddPart("lead", soloist, {0.9f, 0.0f, 0.3f, 0.25f});
  const int harmony = song.AddPart("harmony", SquareLead(), {0.55f, 0.3f, 0.3f, 0.2f});
  const int choir = song.AddPart("choir", ChoirPad(), {0.85f, 0.0f, 0.5f, 0.0f});
  const int pad = song.AddPart("pad", WarmPad(), {0.6f, 0.0f, 0.4f, 0.0f});
  const int arp = song.AddPart("arp", PluckArp(), {0.6f, -0.35f, 0.2f, 0.3f});
  const int bass = song.AddPart("bass", DriveBass(), {0.67f, 0.0f, 0.0f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.31f, 0.4f, 0.45f, 0.5f});

  // cursor is shared by all six AddSection calls; the groove and crash bars below (0, 8, 16, 24,
  // 32, 40) assume the sections follow one another in this order, eight bars apiece.
  double cursor = 0.0;
  // The theme and its repeat share this progression, and the hammer section repeats it with 5Md in
  // place of the last 5M, the only chord that differs.
  const char* lament = "1 | 1/7 | 6 | 5M | 4 | 6 | 2o | 5M";
  const Section theme = AddSection(song, cursor, 8, lament);
  const Section themeAgain = AddSection(song, cursor, 8, lament);
  const Section soaring = AddSection(song, cursor, 8, "6 | 3 | 4 | 1 | 6 | 3 | b2M | 5M");
  const Section climax = AddSection(song, cursor, 8, "4 | 5M | 3 | 6 | 4 | 5M | 1 | 1");
  const Section breakdown = AddSection(song, cursor, 8, "6 | 6 | 5M | 5M | 6 | 6 | b2M | 5M");
  const Section hammer = AddSection(song, cursor, 8, "1 | 1/7 | 6 | 5M | 4 | 6 | 2o | 5Md");
  // The theme grows on its repeat, soars, peaks in the climax; the breakdown drops well back before the hammering
  // riff.
  SetSectionLevel(song, theme, -3.0f);
  SetSectionLevel(song, themeAgain, -1.5f);
  SetSectionLevel(song, soaring, -1.0f);
  SetSectionLevel(song, climax, 0.0f);
  SetSectionLevel(song, breakdown, -5.0f);
  SetSectionLevel(song, hammer, -0.5f);

  // Arpeggio indexes climb 0 to 4 and fall back, twice in sixteen steps; every section but the
  // breakdown uses it.
  const std::string spiral = "0123432101234321";
  // The bass plays this under the theme, its repeat and the climax; the soaring, breakdown and
  // hammer sections pass their own patterns.
  const std::string pulse = "R.RRR.RRR.RRO.RR";

  WriteLine(song, lead, theme.beat, kTheme, {12, 0.85f, 0.92f});
  WritePad(song, choir, theme, 62, 0.6f);
  WriteArpeggio(song, arp, theme, spiral, 62, 0.55f);
  WriteBass(song, bass, theme, pulse, 38, 0.9f);
  // Each eight-bar section gets seven bars of its groove and then one fill bar: here bars 0 to 6,
  // then bar 7.
  WriteGroove(song, 0, 7, kStorm);
  WriteGroove(song, 7, 1, kStormFill);
  Crash(song, 0);

  WriteLine(song, lead, themeAgain.beat, kTheme, {12, 0.85f, 0.92f});
  WriteHarmony(song, harmony, themeAgain, kTheme, {12, 0.6f, 0.9f}, HarmonySide::kBelow);
  WritePad(song, choir, themeAgain, 62, 0.6f);
  WriteArpeggio(song, arp, themeAgain, spiral, 62, 0.55f);
  WriteBass(song, bass, themeAgain, pulse, 38, 0.9f);
  WriteGroove(song, 8, 7, kBlast);
  WriteGroove(song, 15, 1, kBlastFill);
  Crash(song, 8);

  WriteLine(song, lead, soaring.beat, kSoaring, {12, 0.85f, 0.95f});
  WritePad(song, pad, soaring, 62, 0.7f);
  WritePad(song, choir, soaring, 67, 0.5f);
  WriteArpeggio(song, arp, soaring, spiral, 62, 0.5f);
  WriteBass(song, bass, soaring, "R.R.R.R.R.R.R.O.", 38, 0.9f);
  WriteGroove(song, 16, 7, kStorm);
  WriteGroove(song, 23, 1, kStormFill);
  Crash(song, 16);

  WriteLine(song, lead, climax.beat, kClimax, {12, 0.9f, 0.92f});
  WriteHarmony(song, harmony, climax, kClimax, {12, 0.55f, 0.9f}, HarmonySide::kBelow);
  WritePad(song, pad, climax, 62, 0.7f);
  WritePad(song, choir, climax, 67, 0.6f);
  WriteArpeggio(song, arp, climax, spiral, 62, 0.55f);
  WriteBass(song, bass, climax, pulse, 38, 0.9f);
  WriteGroove(song, 24, 7, kBlast);
  WriteGroove(song, 31, 1, kBlastFill);
  Crash(song, 24);

  // The breakdown writes no line, so the lead falls silent and the bells, pitched at 74, are the
  // top voice.
  WritePad(song, choir, breakdown, 64, 0.9f);
  WriteArpeggio(song, bells, breakdown, "0...1...2...1...", 74, 0.55f, 1.0f);
  WriteArpeggio(song, arp, breakdown, "0.1.2.1.0.1.2.1.", 50, 0.4f);
  WriteBass(song, bass, breakdown, "R-------R-------", 38, 0.8f, 1.0f);
  WriteGroove(song, 32, 7, kTimpani);
  WriteGroove(song, 39, 1, kTimpaniRoll);
  // Only the breakdown's crash passes 0.6f; every other Crash in this song takes the default.
  Crash(song, 32, 0.6f);

  // The last LineStyle value drops to 0.6 here from the theme's 0.92, the same low setting stage 2
  // gives its staccato riff.
  WriteLine(song, lead, hammer.beat, kHammer, {12, 0.85f, 0.6f});
  WritePad(song, choir, hammer, 64, 0.6f);
  WriteArpeggio(song, arp, hammer, spiral, 62, 0.5f);
  WriteBass(song, bass, hammer, "RRRORRRORRRORRRO", 38, 0.9f);
  WriteGroove(song, 40, 7, kBlast);
  WriteGroove(song, 47, 1, kBlastFill);
  Crash(song, 40);
  return song;
}

}  // namespace soundgen

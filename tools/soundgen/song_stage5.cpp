// Stage 5: fast and epic, B minor at 174 bpm. Racing sixteenth arpeggios under a wide
// saw theme; the theme again with a harmony; a lift into the relative major, twice; a
// breakdown of voices and bells; then a driving riff that climbs to the dominant seventh
// and throws the loop back to its start.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Eight bars split by '|', and each bar's note lengths add to 16 (bar one is 4+4+2+2+4). The lead
// plays it in both theme sections, and WriteHarmony reads the same string in the second one, so
// editing it changes both.
constexpr const char* kTheme =
    "1':4 5:4 1':2 2':2 3':4 | 3':6 2':2 1':8 | 5':6 4':2 3':8 | 2':8 7:4 1':2 2':2 | "
    "1':4 5:4 1':2 2':2 3':4 | 3':6 4':2 6':8 | 4':8 6':4 4':4 | #7:8 2':4 5':4 |";
// Eight bars of 16 length units each; the fourth bar is a single 16-long note. The lead reads it
// in both lifts and the harmony in the second.
constexpr const char* kLift =
    "5':12 3':4 | 4':8 2':4 1':4 | 1':8 3':8 | 3':16 | 5':6 6':2 7':8 | 5':6 4':2 2':8 | "
    "4':6 5':2 6':8 | 5':8 #7:8 |";
// Every bar but the last is eight notes of length 2, twice as dense as the theme. The lead plays
// it as written, and the harmony plays it with 12 in the first field of its options.
constexpr const char* kDrivingRiff =
    "1':2 5:2 3:2 5:2 1':2 5:2 3':2 2':2 | 1':2 6:2 3:2 6:2 1':2 6:2 2':2 3':2 | "
    "3':2 5:2 3:2 5:2 3':2 5:2 4':2 5':2 | 4':2 7:2 2':2 7:2 4':2 7:2 2':2 1':2 | "
    "3':2 1':2 6:2 1':2 3':2 1':2 5':2 3':2 | 4':2 1':2 6:2 1':2 4':2 1':2 6':2 4':2 | "
    "#7:2 2':2 5:2 2':2 #7:2 2':2 5':2 2':2 | 5':4 4':4 2':4 #7:4 |";

// Each non-empty lane string has sixteen steps. kGallop and kGallopFill match until the last six
// steps, so the fill can take the eighth bar of a section.
const Groove kGallop{"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", "", ""};
const Groove kGallopFill{"x...x...x...x...", "....x.......xoxx", "x.x.x.x.x.x.....", "..x...x.........", "", ""};
// Like kGallop, but the third lane hits on every step and a fifth lane is added; kSurgeFill drops
// that third lane halfway through the bar.
const Groove kSurge{"x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", "..x...x...x...x.", "....x.......x...", ""};
const Groove kSurgeFill{"x...x...x...x...", "....x...x.xoxxxx", "xxxxxxxx........", "", "", "............hmll"};
// A single hit on the first step of the first lane.
const Groove kFloat{"x...............", "", "", "", "", ""};
// The second lane doubles its rate from the ninth step on.
const Groove kRise{"x...x...x...x...", "x.x.x.x.xxxxxxxx", "", "", "", ""};

}  // namespace

// Lays six eight-bar sections end to end and writes each part into them. The 48 given to Song
// matches those six sections. The bar numbers passed to WriteGroove and Crash (0, 8, 16, 24, 32,
// 40) are written by hand to match the section starts, so they must be updated if a section's
// length changes.
Song ComposeStage5() {
  Song song("BGM05", 174.0, 4, 48, Key{59, kMinor});
  song.SetAmbience({0.84f, 0.35f, 0.45f, 0.75, 0.35f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 50.0f;
  kit.kickDecay = 0.2f;
  kit.snareTone = 210.0f;
  kit.hatDecay = 0.03f;
  song.SetKit(kit, 0.42f);
  song.SetDrumMix(0.12f);

  Timbre wide = BrassLead();
  wide.unison = 5;
  wide.detuneCents = 20.0f;
  wide.width = 0.6f;
  wide.cutoff = 2000.0f;
  // AddPart returns the part's index, which every later Write call uses to choose the instrument.
  const int lead = song.AddPart("lead", wide, {0.9f, 0.0f, 0.3f, 0.3f});
  const int harmony = song.AddPart("harmony", SquareLead(), {0.5f, 0.3f, 0.3f, 0.2f});
  const int bass = song.AddPart("bass", DriveBass(), {0.85f, 0.0f, 0.0f, 0.0f});
  const int pad = song.AddPart("pad", WarmPad(), {0.75f, 0.0f, 0.45f, 0.0f});
  const int arp = song.AddPart("arp", PluckArp(), {0.6f, -0.35f, 0.2f, 0.3f});
  const int choir = song.AddPart("choir", ChoirPad(), {0.8f, 0.0f, 0.5f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.5f, 0.4f, 0.4f, 0.5f});

  double cursor = 0.0;
  // All six sections share the cursor and are added in playing order, so each starts where the
  // previous one ended. Each chord string has eight bars, matching the length of 8.
  const Section theme = AddSection(song, cursor, 8, "1 | 6 | 3 | 7 | 1 | 6 | 4 | 5M");
  const Section themeAgain = AddSection(song, cursor, 8, "1 | 6 | 3 | 7 | 1 | 6 | 4 | 5M");
  const Section lift = AddSection(song, cursor, 8, "3 | 7 | 6 | 3 | 3 | 7 | 4 | 5M");
  const Section liftAgain = AddSection(song, cursor, 8, "3 | 7 | 6 | 3 | 3 | 7 | 4 | 5M");
  const Section breakdown = AddSection(song, cursor, 8, "6 | 7 | 1 | 1 | 6 | 7 | 5M | 5M");
  const Section drive = AddSection(song, cursor, 8, "1 | 6 | 3 | 7 | 6 | 4 | 5M | 5Md");
  // The theme grows on its repeat, the lifts build, the breakdown drops well back and the driving riff is the
  // loudest.
  SetSectionLevel(song, theme, -2.0f);
  SetSectionLevel(song, themeAgain, -1.0f);
  SetSectionLevel(song, lift, -2.5f);
  SetSectionLevel(song, liftAgain, -1.0f);
  SetSectionLevel(song, breakdown, -5.0f);
  SetSectionLevel(song, drive, 0.0f);

  // Both patterns have sixteen steps. racing rises and falls through the indices 0 to 3, and
  // octaves alternates R and O on every other step.
  const std::string racing = "0123213201232132";
  const std::string octaves = "R.O.R.O.R.O.R.O.";

  WriteLine(song, lead, theme.beat, kTheme, {0, 0.85f, 0.92f});
  WriteArpeggio(song, arp, theme, racing, 59, 0.6f);
  WriteBass(song, bass, theme, octaves, 35, 0.9f);
  // Bars 0 to 6 take the main pattern and bar 7 the fill, covering the theme's eight bars exactly.
  WriteGroove(song, 0, 7, kGallop);
  WriteGroove(song, 7, 1, kGallopFill);
  Crash(song, 0);

  WriteLine(song, lead, themeAgain.beat, kTheme, {0, 0.85f, 0.92f});
  WriteHarmony(song, harmony, themeAgain, kTheme, {0, 0.7f, 0.9f}, HarmonySide::kBelow);
  WriteArpeggio(song, arp, themeAgain, racing, 59, 0.6f);
  WritePad(song, pad, themeAgain, 62, 0.6f);
  WriteBass(song, bass, themeAgain, octaves, 35, 0.9f);
  WriteGroove(song, 8, 7, kSurge);
  WriteGroove(song, 15, 1, kSurgeFill);
  Crash(song, 8);

  WriteLine(song, lead, lift.beat, kLift, {0, 0.85f, 0.95f});
  WritePad(song, pad, lift, 62, 0.75f);
  WriteArpeggio(song, arp, lift, racing, 59, 0.55f);
  // R on every other step with a single O at the end, a plainer line than octaves.
  WriteBass(song, bass, lift, "R.R.R.R.R.R.R.O.", 35, 0.9f);
  WriteGroove(song, 16, 7, kGallop);
  WriteGroove(song, 23, 1, kGallopFill);
  Crash(song, 16);

  WriteLine(song, lead, liftAgain.beat, kLift, {0, 0.9f, 0.95f});
  WriteHarmony(song, harmony, liftAgain, kLift, {0, 0.65f, 0.95f}, HarmonySide::kBelow);
  WritePad(song, pad, liftAgain, 62, 0.7f);
  // The choir joins the pad only in the second lift, at 67 against the pad's 62.
  WritePad(song, choir, liftAgain, 67, 0.5f);
  WriteArpeggio(song, arp, liftAgain, racing, 59, 0.6f);
  WriteBass(song, bass, liftAgain, octaves, 35, 0.9f);
  WriteGroove(song, 24, 7, kSurge);
  WriteGroove(song, 31, 1, kSurgeFill);
  Crash(song, 24);

  // Breakdown: voices and bells, the drums gone but for a heartbeat, then a snare roll.
  WritePad(song, choir, breakdown, 64, 0.85f);
  WritePad(song, pad, breakdown, 57, 0.5f);
  // The bells and the sustained bass pass a trailing 1.0f that no other arpeggio or bass call here
  // passes.
  WriteArpeggio(song, bells, breakdown, "4...2...3.......", 59, 0.55f, 1.0f);
  WriteArpeggio(song, arp, breakdown, "0.1.2.3.2.1.2.3.", 59, 0.45f);
  WriteBass(song, bass, breakdown, "R---------------", 35, 0.8f, 1.0f);
  // Six bars of kFloat from bar 32 and two of kRise from bar 38 fill the breakdown and end just
  // before the drive at bar 40. This crash is given 0.5.
  WriteGroove(song, 32, 6, kFloat);
  WriteGroove(song, 38, 2, kRise, 0.8f);
  Crash(song, 32, 0.5f);

  WriteLine(song, lead, drive.beat, kDrivingRiff, {0, 0.85f, 0.6f});
  WriteLine(song, harmony, drive.beat, kDrivingRiff, {12, 0.45f, 0.5f});
  WritePad(song, pad, drive, 62, 0.7f);
  // 47 is an octave below the 59 used in every other section.
  WriteArpeggio(song, arp, drive, racing, 47, 0.5f);
  // O on the third step of each group of four, R on the rest.
  WriteBass(song, bass, drive, "RRORRRORRRORRROR", 35, 0.9f);
  WriteGroove(song, 40, 7, kSurge);
  WriteGroove(song, 47, 1, kSurgeFill);
  Crash(song, 40);
  return song;
}

}  // namespace soundgen

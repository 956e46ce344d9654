// Stage 1: heroic and upbeat, D major at 152 bpm. A bright brass theme over off-beat
// chord stabs; a lyrical middle part; a climbing bridge whose borrowed bVI-bVII lands
// back on the tonic where the loop begins again.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

constexpr const char* kThemeOpening =
    "5,:2 1:2 3:2 5:6 4:2 3:2 | 2:4 4:4 b7:6 5:2 | 6:6 5:2 4:4 6:4 | 5:10 -:2 3:2 5:2 | "
    "6:6 5:2 3:4 6:4 | 1':6 6:2 5:4 4:4 |";
constexpr const char* kThemeHalfClose = "2:4 3:4 4:4 3:2 2:2 | 1:8 7,:4 5,:4 |";
constexpr const char* kThemeFullClose = "2:4 3:4 4:4 2:4 | 1:12 -:4 |";
constexpr const char* kMiddleTune =
    "3:8 2:4 1:4 | 4:8 3:4 2:4 | 3:12 5,:4 | 7,:8 5,:4 7,:4 | 1:8 2:4 3:4 | 4:8 5:4 6:4 | 5:8 4:4 2:4 | "
    "2:8 1:4 7,:4 |";
constexpr const char* kBridgeTune =
    "6:8 5:4 4:4 | 2:8 3:4 5:4 | 5:8 3:4 5:4 | 6:12 1':4 | 1':8 6:4 4:4 | 2':8 1':4 7:4 | "
    "1':4 b6:4 b3:4 b6:4 | 2:4 4:4 b7:4 -:4 |";

const Groove kDrive{"x.....x.x.....x.", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", ""};
const Groove kDriveFill{"x.....x.x.......", "....x...o.o.xoxx", "x.x.x.x.........", "", "", ""};
const Groove kHalfTime{"x.........x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............x.", "", ""};
const Groove kHalfTimeFill{"x.........x.....", "........x...o.x.", "x.x.x.x.x.x.....", "", "", "............hhml"};
const Groove kFourFloor{"x...x...x...x...", "....x.......x...", "xxx.xxx.xxx.xxx.", "..x...x...x...x.", "", ""};
const Groove kClimbFill{"x...x...x...x...", "o.o.x.o.xoxoxxxx", "", "", "", "hh..mm..ll..mmll"};

}  // namespace

Song ComposeStage1() {
  Song song("BGM01", 152.0, 4, 40, Key{62, kMajor});
  song.SetAmbience({0.82f, 0.35f, 0.45f, 0.75, 0.3f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 52.0f;
  kit.snareTone = 200.0f;
  song.SetKit(kit, 0.4f);
  song.SetDrumMix(0.12f);

  const int lead = song.AddPart("lead", BrassLead(), {0.9f, 0.0f, 0.25f, 0.25f});
  const int second = song.AddPart("second", SquareLead(), {0.55f, -0.3f, 0.3f, 0.2f});
  const int bass = song.AddPart("bass", DriveBass(), {0.85f, 0.0f, 0.02f, 0.0f});
  const int pad = song.AddPart("pad", WarmPad(), {0.7f, 0.0f, 0.4f, 0.0f});
  const int stabs = song.AddPart("stabs", ChordStab(), {1.3f, 0.25f, 0.2f, 0.15f});
  const int arp = song.AddPart("arp", PluckArp(), {0.6f, -0.35f, 0.2f, 0.35f});

  double cursor = 0.0;
  const Section first = AddSection(song, cursor, 8, "1 | b7M | 4 | 1 | 6 | 4 | 2 5 | 5s 5");
  const Section again = AddSection(song, cursor, 8, "1 | b7M | 4 | 1 | 6 | 4 | 2 5 | 1");
  const Section middle = AddSection(song, cursor, 8, "6 | 4 | 1 | 5 | 6 | 4 | 2 | 5s 5");
  const Section full = AddSection(song, cursor, 8, "1 | b7M | 4 | 1 | 6 | 4 | 2 5 | 5s 5");
  const Section bridge = AddSection(song, cursor, 8, "4 | 5 | 3m | 6 | 4 | 5 | b6M | b7M");
  // The theme is stated lightly, grows on its repeat, the lyrical middle steps back, the full theme is the loudest
  // and the bridge climbs from below it.
  SetSectionLevel(song, first, -3.0f);
  SetSectionLevel(song, again, -1.5f);
  SetSectionLevel(song, middle, -4.0f);
  SetSectionLevel(song, full, 0.0f);
  SetSectionLevel(song, bridge, -2.0f);

  const LineStyle theme{12, 0.85f, 0.92f};
  const std::string halfTheme = std::string(kThemeOpening) + kThemeHalfClose;
  const std::string fullTheme = std::string(kThemeOpening) + kThemeFullClose;

  // The theme, plainly stated over stabs.
  WriteLine(song, lead, first.beat, halfTheme, theme);
  WriteStabs(song, stabs, first, "..x...x...x...x.", 62, 0.8f);
  WriteBass(song, bass, first, "R.R.R.r.R.R.O.r.", 38, 0.9f);
  WriteGroove(song, 0, 7, kDrive);
  WriteGroove(song, 7, 1, kDriveFill);
  Crash(song, 0);

  // Again, with the arpeggio joining and a full close.
  WriteLine(song, lead, again.beat, fullTheme, theme);
  WriteStabs(song, stabs, again, "..x...x...x...x.", 62, 0.7f);
  WriteArpeggio(song, arp, again, "0123012301230123", 62, 0.6f);
  WriteBass(song, bass, again, "R.R.R.r.R.R.O.r.", 38, 0.9f);
  WriteGroove(song, 8, 7, kDrive);
  WriteGroove(song, 15, 1, kDriveFill);
  Crash(song, 8);

  // The softer middle: pad, half-time drums, the pulse lead singing.
  WriteLine(song, second, middle.beat, kMiddleTune, {12, 0.9f, 0.95f});
  WritePad(song, pad, middle, 64, 0.8f);
  WriteBass(song, bass, middle, "R-----R.R-----F.", 38, 0.85f);
  WriteGroove(song, 16, 7, kHalfTime);
  WriteGroove(song, 23, 1, kHalfTimeFill);
  Crash(song, 16, 0.6f);

  // Everything together: the theme with a harmony beneath it.
  WriteLine(song, lead, full.beat, halfTheme, theme);
  WriteHarmony(song, second, full, halfTheme, {12, 0.7f, 0.92f}, HarmonySide::kBelow);
  WriteStabs(song, stabs, full, "..x...x...x...x.", 62, 0.7f);
  WritePad(song, pad, full, 62, 0.6f);
  WriteArpeggio(song, arp, full, "0123012301230123", 62, 0.6f);
  WriteBass(song, bass, full, "R.R.R.r.R.R.O.r.", 38, 0.9f);
  WriteGroove(song, 24, 7, kDrive);
  WriteGroove(song, 31, 1, kDriveFill);
  Crash(song, 24);

  // The bridge climbs and hands back to the top of the loop.
  WriteLine(song, lead, bridge.beat, kBridgeTune, theme);
  WritePad(song, pad, bridge, 64, 0.8f);
  WriteArpeggio(song, arp, bridge, "0120312031203121", 62, 0.65f);
  WriteBass(song, bass, bridge, "RrRrRrRrRrRrOrRr", 38, 0.85f);
  WriteGroove(song, 32, 7, kFourFloor);
  WriteGroove(song, 39, 1, kClimbFill);
  Crash(song, 32);
  return song;
}

}  // namespace soundgen

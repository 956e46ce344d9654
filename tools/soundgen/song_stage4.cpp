// Stage 4: dark, C minor at 100 bpm. A low horn states a brooding theme over heavy
// half-time drums and a growling bass; a pleading middle climbs to the flat sixth; the
// theme returns an octave up in voices and bells; four bars of toms on the diminished
// second and the dominant lead back to the start.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

constexpr const char* kBrooding =
    "5,:4 1:6 3:2 5:4 | 1:8 6,:8 | 4:6 6:2 1':4 6:4 | 5:12 #7,:4 | "
    "5,:4 1:6 3:2 5:4 | 6:8 1':4 3:4 | 4:6 3:2 2:8 | #7,:8 2:4 4:4 |";
constexpr const char* kPleading =
    "3':8 1':4 6:4 | 5:8 7:4 3':4 | 4':8 2':4 7:4 | 1':12 -:4 | "
    "1':6 3':2 6':8 | 4':6 3':2 1':8 | 6':6 4':2 2':8 | #7:8 2':4 4':4 |";
constexpr const char* kEcho = "1':2 -:6 6:2 -:6 | 1:2 -:14 | 4:2 -:6 2:2 -:6 | #7,:2 -:6 2:4 4:4 |";

const Groove kTread{"x.......x.x.....", "........x.......", "x.o.x.o.x.o.x.o.", "", "", ""};
const Groove kTreadFill{"x.......x.x.....", "........x.....o.", "x.o.x.o.x.......", "", "", "............mmll"};
const Groove kMarch{"x.....x.x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", "..............x.", "", ""};
const Groove kMarchFill{"x.....x.x.......", "....x.......x.o.", "x.o.x.o.........", "", "", "........hhmmllll"};
const Groove kToms{"x.......x.......", "", "", "", "", "l.l.m.l.l.l.h.m."};
const Groove kTomsRise{"x...x...x...x...", "............xxxx", "", "", "", "l.l.m.m.h.h....."};

}  // namespace

Song ComposeStage4() {
  Song song("BGM04", 100.0, 4, 28, Key{48, kMinor});
  song.SetAmbience({0.88f, 0.5f, 0.55f, 0.5, 0.4f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 42.0f;
  kit.kickDecay = 0.4f;
  kit.kickSweep = 3.0f;
  kit.snareTone = 160.0f;
  kit.snareNoiseDecay = 0.16f;
  kit.snareBody = 0.8f;
  kit.tomDecay = 0.35f;
  kit.hatBrightness = 6500.0f;
  song.SetKit(kit, 0.45f);
  song.SetDrumMix(0.22f);

  Timbre horn = BrassLead();
  horn.amp = {0.06f, 0.5f, 0.85f, 0.25f};
  horn.cutoff = 700.0f;
  horn.envCutoff = 1500.0f;
  horn.filterDecay = 0.35f;
  horn.vibratoDepth = 0.12f;
  horn.vibratoRate = 4.8f;
  const int lead = song.AddPart("horn", horn, {0.93f, 0.0f, 0.35f, 0.15f});
  const int choir = song.AddPart("choir", ChoirPad(), {0.9f, 0.0f, 0.5f, 0.1f});
  const int pad = song.AddPart("pad", DarkPad(), {0.9f, 0.0f, 0.4f, 0.0f});
  const int bass = song.AddPart("bass", GrowlBass(), {0.63f, 0.0f, 0.0f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.6f, 0.4f, 0.5f, 0.6f});

  double cursor = 0.0;
  const Section first = AddSection(song, cursor, 8, "1 | 6 | 4 | 5M | 1 | 6 | 2o | 5M");
  const Section middle = AddSection(song, cursor, 8, "6 | 3 | 7 | 1 | 6 | 4 | 2o | 5Md");
  const Section again = AddSection(song, cursor, 8, "1 | 6 | 4 | 5M | 1 | 6 | 2o | 5M");
  const Section turn = AddSection(song, cursor, 4, "4 | 6 | 2o | 5M");
  // The horn broods quietly, the pleading middle rises, the return in voices and bells is the fullest and the toms
  // fall back before the loop.
  SetSectionLevel(song, first, -3.5f);
  SetSectionLevel(song, middle, -1.0f);
  SetSectionLevel(song, again, 0.0f);
  SetSectionLevel(song, turn, -4.5f);

  WriteLine(song, lead, first.beat, kBrooding, {12, 0.85f, 0.95f});
  WritePad(song, pad, first, 55, 0.8f);
  WriteBass(song, bass, first, "R-------R---f---", 36, 0.85f);
  WriteGroove(song, 0, 7, kTread);
  WriteGroove(song, 7, 1, kTreadFill);
  Crash(song, 0, 0.6f);

  WriteLine(song, lead, middle.beat, kPleading, {12, 0.85f, 0.95f});
  WritePad(song, choir, middle, 60, 0.7f);
  WritePad(song, pad, middle, 55, 0.6f);
  WriteArpeggio(song, bells, middle, "2.......1.......", 72, 0.5f, 1.0f);
  WriteBass(song, bass, middle, "R-----R-R---R-f-", 36, 0.85f);
  WriteGroove(song, 8, 7, kMarch);
  WriteGroove(song, 15, 1, kMarchFill);
  Crash(song, 8, 0.6f);

  WriteLine(song, choir, again.beat, kBrooding, {12, 0.8f, 1.0f});
  WriteLine(song, bells, again.beat, kBrooding, {24, 0.45f, 0.5f});
  WritePad(song, pad, again, 55, 0.8f);
  WriteBass(song, bass, again, "R-------R---f---", 36, 0.85f);
  WriteGroove(song, 16, 7, kMarch);
  WriteGroove(song, 23, 1, kMarchFill);
  Crash(song, 16, 0.6f);

  WriteLine(song, bells, turn.beat, kEcho, {24, 0.5f, 1.0f});
  WritePad(song, pad, turn, 55, 0.8f);
  WriteBass(song, bass, turn, "R---R---R---R---", 36, 0.85f);
  WriteGroove(song, 24, 3, kToms);
  WriteGroove(song, 27, 1, kTomsRise);
  return song;
}

}  // namespace soundgen

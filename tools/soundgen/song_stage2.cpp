// Stage 2: driving, A minor at 156 bpm. A squelching sixteenth-note bass and four-on-
// the-floor drums push all the way; the theme rides over a falling i-VII-VI line, a
// held-note break lifts off, and a staccato riff drops onto the dominant, which pulls
// straight back into the groove at the top of the loop.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

constexpr const char* kCall = "5:4 1':4 7:4 5:4 | 3':16 | 1':8 6:4 1':4 | #7:8 -:8 |";
constexpr const char* kTheme =
    "5:4 1':4 7:2 1':2 2':4 | 2':6 1':2 7:8 | 1':4 6:4 3':4 1':4 | 2':8 -:4 5:4 | "
    "5:4 1':4 7:2 1':2 3':4 | 4':6 3':2 2':8 | 3':4 1':4 6:4 4:4 | #7:6 1':2 2':8 |";
constexpr const char* kAnswer =
    "3':4 5':4 4':2 3':2 1':4 | 2':6 3':2 4':8 | 3':4 1':4 6:4 1':4 | 7:8 -:4 5:4 | "
    "3':4 5':4 4':2 3':2 1':4 | 4':6 3':2 2':8 | 3':4 1':4 6:4 4:4 | #7:12 -:4 |";
constexpr const char* kLift =
    "3':8 1':8 | 2':8 7:8 | 1':12 5:4 | 1':16 | 3':8 4':8 | 2':12 7:4 | #7:16 | #7:8 2':4 4':4 |";
constexpr const char* kRiff =
    "1':2 1':2 5:2 1':2 3':2 1':2 5:2 7:2 | 1':2 1':2 5:2 1':2 2':2 3':2 2':2 7:2 | "
    "1':2 1':2 6:2 1':2 3':2 1':2 6:2 4:2 | 1':2 1':2 6:2 1':2 4':2 3':2 1':2 6:2 | "
    "1':2 1':2 4:2 1':2 2':2 1':2 6:2 4:2 | 1':2 1':2 4:2 1':2 3':2 2':2 1':2 6:2 | "
    "#7:2 #7:2 3:2 #7:2 2':2 #7:2 3:2 #7:2 | 2':2 1':2 #7:2 2':2 4':4 #7:4 |";

const Groove kPump{"x...x...x...x...", "....x.......x...", "xxoxxxoxxxoxxxox", "..x...x...x...x.", "", ""};
const Groove kPumpFill{"x...x...x...x.x.", "....x...x.xxxxxx", "xxoxxxoxx.......", "", "", ""};
const Groove kBreak{"x.......x.......", "........x.......", "x.o.x.o.x.o.x.o.", "", "....x.......x...", ""};
const Groove kBreakRise{"x...x...x...x...", "x.x.x.x.xxxxxxxx", "", "", "", ""};

}  // namespace

Song ComposeStage2() {
  Song song("BGM02", 156.0, 4, 40, Key{57, kMinor});
  song.SetAmbience({0.78f, 0.4f, 0.35f, 0.75, 0.35f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 46.0f;
  kit.kickDecay = 0.22f;
  kit.hatDecay = 0.03f;
  song.SetKit(kit, 0.42f);
  song.SetDrumMix(0.08f);

  const int lead = song.AddPart("lead", SquareLead(), {0.75f, 0.0f, 0.2f, 0.3f});
  Timbre bright = BrassLead();
  bright.cutoff = 2200.0f;
  const int answer = song.AddPart("answer", bright, {0.9f, 0.25f, 0.25f, 0.2f});
  const int bass = song.AddPart("bass", AcidBass(), {0.9f, 0.0f, 0.0f, 0.0f});
  const int pad = song.AddPart("pad", WarmPad(), {0.6f, 0.0f, 0.4f, 0.0f});
  const int arp = song.AddPart("arp", PluckArp(), {0.65f, -0.4f, 0.15f, 0.35f});

  double cursor = 0.0;
  const Section groove = AddSection(song, cursor, 8, "1 | 7 | 6 | 7 | 1 | 1 | 6 | 5M");
  const Section theme = AddSection(song, cursor, 8, "1 | 7 | 6 | 7 | 1 | 7 | 6 | 5M");
  const Section answerPart = AddSection(song, cursor, 8, "1 | 7 | 6 | 7 | 1 | 7 | 6 | 5M");
  const Section lift = AddSection(song, cursor, 8, "6 | 7 | 1 | 1 | 6 | 7 | 5M | 5Md");
  const Section riff = AddSection(song, cursor, 8, "1 | 1 | 6 | 6 | 4 | 4 | 5M | 5M");
  // The groove starts lean, the theme and its answer push harder, the held-note break pulls back and the riff drives
  // hardest.
  SetSectionLevel(song, groove, -4.0f);
  SetSectionLevel(song, theme, -1.5f);
  SetSectionLevel(song, answerPart, -1.0f);
  SetSectionLevel(song, lift, -3.5f);
  SetSectionLevel(song, riff, 0.0f);

  const std::string bassLine = "RrOrRrOrRrOrRrOr";
  const std::string arpLine = "0121312101213121";

  // The groove alone, then a call that announces the theme.
  WriteArpeggio(song, arp, groove, arpLine, 57, 0.7f);
  WriteBass(song, bass, groove, bassLine, 45, 0.9f);
  WriteLine(song, lead, groove.beat + 16.0, kCall, {12, 0.8f, 0.9f});
  WriteGroove(song, 0, 7, kPump);
  WriteGroove(song, 7, 1, kPumpFill);
  Crash(song, 0);

  WriteLine(song, lead, theme.beat, kTheme, {12, 0.9f, 0.9f});
  WriteArpeggio(song, arp, theme, arpLine, 57, 0.55f);
  WriteBass(song, bass, theme, bassLine, 45, 0.9f);
  WriteGroove(song, 8, 7, kPump);
  WriteGroove(song, 15, 1, kPumpFill);
  Crash(song, 8);

  WriteLine(song, answer, answerPart.beat, kAnswer, {12, 0.85f, 0.92f});
  WriteLine(song, lead, answerPart.beat, kTheme, {0, 0.55f, 0.9f});
  WritePad(song, pad, answerPart, 64, 0.6f);
  WriteBass(song, bass, answerPart, bassLine, 45, 0.9f);
  WriteGroove(song, 16, 7, kPump);
  WriteGroove(song, 23, 1, kPumpFill);
  Crash(song, 16);

  // The break: long notes over a pad, the drums thinning and then rising again.
  WriteLine(song, answer, lift.beat, kLift, {12, 0.9f, 0.97f});
  WritePad(song, pad, lift, 64, 0.85f);
  WriteArpeggio(song, arp, lift, "0.1.2.1.3.1.2.1.", 57, 0.5f);
  WriteBass(song, bass, lift, "R-------R---O---", 45, 0.85f);
  WriteGroove(song, 24, 6, kBreak);
  WriteGroove(song, 30, 2, kBreakRise, 0.8f);
  Crash(song, 24, 0.6f);

  // The riff, staccato, with the arpeggio doubling it from below.
  WriteLine(song, lead, riff.beat, kRiff, {12, 0.85f, 0.55f});
  WriteArpeggio(song, arp, riff, arpLine, 57, 0.5f);
  WritePad(song, pad, riff, 60, 0.5f);
  WriteBass(song, bass, riff, bassLine, 45, 0.95f);
  WriteGroove(song, 32, 7, kPump);
  WriteGroove(song, 39, 1, kPumpFill);
  Crash(song, 32);
  return song;
}

}  // namespace soundgen

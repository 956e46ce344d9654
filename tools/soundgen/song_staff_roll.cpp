// The staff roll: warm and lifting, G major at 112 bpm. A friendly tune over the
// IV-V-iii-vi climb; a second strain on the minor chords; the tune again with a
// harmony; and a bridge through the flat seventh that opens the sky before the loop.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Bars sum to sixteen units, as 6:6 5:2 6:4 1':4 gives 6+2+4+4; the last bar, 1':12 -:4, leaves
// four units unsung before the second strain.
constexpr const char* kTune =
    "6:6 5:2 6:4 1':4 | 7:6 6:2 5:8 | 3:4 5:4 7:6 1':2 | 6:12 3:4 | "
    "4:4 6:4 1':6 2':2 | 2':8 7:4 5:4 | 1':8 5:4 7:4 | 1':12 -:4 |";
// The flute sings this strain, and it ends 1':8 7:8 over the section's closing 5s 5, so the tune's
// return can begin on the 4 chord.
constexpr const char* kSecondStrain =
    "3':8 2':4 1':4 | 1':8 6:4 5:4 | 5:8 6:4 7:4 | 1':8 7:4 5:4 | "
    "3':8 5':4 3':4 | 4':6 3':2 1':8 | 2':8 1':4 6:4 | 1':8 7:8 |";
// The b7 in the first bar belongs to the b7M chord that opens the bridge; the final bar 7:8 2':4
// 5':4 climbs over the closing 5 chord towards the top of the loop.
constexpr const char* kBridge =
    "4':8 2':4 b7:4 | 1':8 6:4 4:4 | 5:6 7:2 1':8 | 3':12 -:4 | "
    "4':8 5':4 4':4 | 1':6 6:2 4:8 | 2':8 7:4 5:4 | 7:8 2':4 5':4 |";

// Six lanes of sixteen characters, one per sixteenth; the easy groove fills only the first three.
const Groove kEasy{"x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", ""};
const Groove kEasyFill{"x.....x.x.......", "....x.......x.oo", "x.x.x.x.x.x.....", "", "", ""};
// It adds hits in the fourth and fifth lanes that kEasy leaves empty, and it backs the tune's
// return and the bridge.
const Groove kLifted{"x.....x.x.....x.", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", "....x.......x...", ""};
const Groove kLiftedFill{"x.....x.x.......", "....x...o.o.xoxx", "x.x.x.x.........", "", "", "............hhml"};

}  // namespace

Song ComposeStaffRoll() {
  // The song runs 32 bars of four beats, matching four eight-bar sections (4 × 8 = 32); the key
  // root is 55 and the bass at 43 sits an octave below it.
  Song song("BGM10", 112.0, 4, 32, Key{55, kMajor});
  song.SetAmbience({0.84f, 0.4f, 0.5f, 0.75, 0.3f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 50.0f;
  kit.kickDecay = 0.25f;
  kit.kickDrive = 0.3f;
  kit.snareTone = 190.0f;
  kit.snareNoiseDecay = 0.14f;
  song.SetKit(kit, 0.38f);
  song.SetDrumMix(0.18f);

  // mellow is a local Timbre started from BrassLead(), and its fields change before AddPart
  // receives it.
  Timbre mellow = BrassLead();
  mellow.cutoff = 1200.0f;
  mellow.envCutoff = 2000.0f;
  mellow.amp = {0.03f, 0.4f, 0.8f, 0.2f};
  const int lead = song.AddPart("lead", mellow, {0.85f, 0.0f, 0.35f, 0.25f});
  const int flute = song.AddPart("flute", FluteLead(), {0.7f, 0.25f, 0.4f, 0.25f});
  const int keys = song.AddPart("keys", ElectricPiano(), {0.8f, -0.25f, 0.3f, 0.1f});
  const int pad = song.AddPart("pad", WarmPad(), {0.85f, 0.0f, 0.45f, 0.0f});
  Timbre round = DriveBass();
  round.drive = 0.1f;
  round.envCutoff = 800.0f;
  const int bass = song.AddPart("bass", round, {0.8f, 0.0f, 0.0f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.35f, 0.4f, 0.45f, 0.4f});

  // The groove bars below (0, 8, 16, 24) assume the sections are added in this order, eight bars
  // each, from the shared cursor.
  double cursor = 0.0;
  const Section tune = AddSection(song, cursor, 8, "4 | 5 | 3 | 6 | 4 | 5 | 1 | 1");
  const Section second = AddSection(song, cursor, 8, "6 | 4 | 1 | 5 | 6 | 4 | 2 | 5s 5");
  const Section tuneAgain = AddSection(song, cursor, 8, "4 | 5 | 3 | 6 | 4 | 5 | 1 | 1");
  const Section bridge = AddSection(song, cursor, 8, "b7M | 4 | 1 | 1 | b7M | 4 | 5 | 5");
  // The tune starts gently, the second strain builds, the tune's return is the fullest and the bridge opens out
  // quietly.
  SetSectionLevel(song, tune, -3.0f);
  SetSectionLevel(song, second, -1.5f);
  SetSectionLevel(song, tuneAgain, 0.0f);
  SetSectionLevel(song, bridge, -3.5f);

  const std::string comping = "x..x..x...x..x..";
  // The first three sections share this bass rhythm, and the bridge thins it to three hits per
  // bar.
  const std::string walking = "R..R..R.R..F..R.";

  WriteLine(song, lead, tune.beat, kTune, {12, 0.8f, 0.93f});
  WriteStabs(song, keys, tune, comping, 62, 0.6f, 0.9f);
  WriteBass(song, bass, tune, walking, 43, 0.85f);
  WritePad(song, pad, tune, 62, 0.45f);
  WriteGroove(song, 0, 7, kEasy);
  WriteGroove(song, 7, 1, kEasyFill);
  // Crashes fall at bars 0, 16 and 24, each passing 0.6f, and the second strain at bar 8 starts
  // without one.
  Crash(song, 0, 0.6f);

  WriteLine(song, flute, second.beat, kSecondStrain, {12, 0.85f, 0.95f});
  WriteArpeggio(song, keys, second, "0.1.2.3.2.1.2.3.", 55, 0.5f, 1.2f);
  WriteBass(song, bass, second, walking, 43, 0.85f);
  WritePad(song, pad, second, 62, 0.55f);
  WriteGroove(song, 8, 7, kEasy);
  WriteGroove(song, 15, 1, kEasyFill);

  WriteLine(song, lead, tuneAgain.beat, kTune, {12, 0.8f, 0.93f});
  // The flute harmonises kTune from above while the lead plays it, the only kAbove use in this
  // file.
  WriteHarmony(song, flute, tuneAgain, kTune, {12, 0.6f, 0.93f}, HarmonySide::kAbove);
  WriteStabs(song, keys, tuneAgain, comping, 62, 0.6f, 0.9f);
  // At 67 the bells sit an octave above the 55 of the keys arpeggios.
  WriteArpeggio(song, bells, tuneAgain, "2...1...3...1...", 67, 0.5f, 1.0f);
  WriteBass(song, bass, tuneAgain, walking, 43, 0.85f);
  WritePad(song, pad, tuneAgain, 62, 0.5f);
  WriteGroove(song, 16, 7, kLifted);
  WriteGroove(song, 23, 1, kLiftedFill);
  Crash(song, 16, 0.6f);

  WriteLine(song, lead, bridge.beat, kBridge, {12, 0.85f, 0.93f});
  WriteArpeggio(song, keys, bridge, "0.1.2.3.2.1.2.3.", 55, 0.5f, 1.2f);
  WritePad(song, pad, bridge, 64, 0.6f);
  WriteBass(song, bass, bridge, "R.......R...F...", 43, 0.85f);
  WriteGroove(song, 24, 7, kLifted);
  WriteGroove(song, 31, 1, kLiftedFill);
  Crash(song, 24, 0.6f);
  return song;
}

}  // namespace soundgen

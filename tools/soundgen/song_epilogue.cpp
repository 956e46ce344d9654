// The epilogue: calm and tender, F major in three-four at 84 bpm. Soft electric-piano
// arpeggios over a bass stepping down the scale; a breathy flute sings the tune, then
// an answer that turns to the minor chords, and the tune returns high and quiet with
// the suspended dominant leading gently back to the beginning.
#include "tools/soundgen/composition.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

constexpr const char* kTune =
    "3:8 2:2 1:2 | 2:8 5,:4 | 6,:4 1:4 3:4 | 3:8 5:4 | 4:6 3:2 2:4 | 3:8 1:4 | 2:6 4:2 6:4 | 5:8 7,:4 |";
constexpr const char* kTuneHome =
    "3:8 4:2 5:2 | 5:8 2:4 | 6:8 5:2 4:2 | 3:12 | 4:6 5:2 6:4 | 5:8 3:4 | 2:6 3:2 2:4 | 1:12 |";
constexpr const char* kAnswer =
    "1':8 6:4 | 7:8 5:4 | 7:8 3':4 | 6:8 1':4 | 2':8 1':2 7:2 | 7:8 2':4 | 3':6 1':6 | 4':6 2':6 |";

const Groove kBrush{"x...........", "", "g.g.o.g.g.o.", "", "", ""};
const Groove kBrushTurn{"x...........", "", "g.g.o.g.g.gg", "", "", ""};

}  // namespace

Song ComposeEpilogue() {
  Song song("BGM09", 84.0, 3, 32, Key{53, kMajor});
  song.SetAmbience({0.9f, 0.45f, 0.6f, 1.0, 0.35f, 0.3f});
  KitStyle kit;
  kit.kickPitch = 45.0f;
  kit.kickDecay = 0.3f;
  kit.kickClick = 0.1f;
  kit.kickDrive = 0.0f;
  kit.hatBrightness = 7000.0f;
  kit.hatDecay = 0.05f;
  song.SetKit(kit, 0.25f);
  song.SetDrumMix(0.3f);

  const int flute = song.AddPart("flute", FluteLead(), {0.7f, 0.0f, 0.45f, 0.3f});
  const int keys = song.AddPart("keys", ElectricPiano(), {0.8f, -0.2f, 0.4f, 0.15f});
  Timbre soft = WarmPad();
  soft.cutoff = 1000.0f;
  soft.amp = {0.8f, 1.5f, 0.9f, 1.0f};
  const int pad = song.AddPart("pad", soft, {0.9f, 0.0f, 0.5f, 0.0f});
  const int bass = song.AddPart("bass", SubBass(), {1.0f, 0.0f, 0.0f, 0.0f});
  const int bells = song.AddPart("bells", BellArp(), {0.35f, 0.35f, 0.5f, 0.4f});

  double cursor = 0.0;
  const char* walkDown = "1 | 5/7 | 6 | 3 | 4 | 1/3 | 2 | 5s 5";
  const Section first = AddSection(song, cursor, 8, walkDown);
  const Section home = AddSection(song, cursor, 8, "1 | 5/7 | 6 | 3 | 4 | 1/3 | 2 5 | 1");
  const Section answer = AddSection(song, cursor, 8, "4 | 5 | 3m | 6 | 2 | 5 | 3m 6 | 4 5");
  const Section high = AddSection(song, cursor, 8, walkDown);
  // It opens hushed, warms in the home strain, steps back for the answer and swells as the tune returns high.
  SetSectionLevel(song, first, -4.0f);
  SetSectionLevel(song, home, -1.5f);
  SetSectionLevel(song, answer, -3.0f);
  SetSectionLevel(song, high, 0.0f);

  const std::string rolling = "0.2.4.3.2.1.";
  const std::string held = "R-----------";

  WriteLine(song, flute, first.beat, kTune, {12, 0.8f, 0.97f});
  WriteArpeggio(song, keys, first, rolling, 53, 0.6f, 1.6f);
  WriteBass(song, bass, first, held, 41, 0.7f, 1.0f);
  WritePad(song, pad, first, 60, 0.45f);

  WriteLine(song, flute, home.beat, kTuneHome, {12, 0.8f, 0.97f});
  WriteArpeggio(song, keys, home, rolling, 53, 0.6f, 1.6f);
  WriteBass(song, bass, home, "R-----R-----", 41, 0.7f, 1.0f);
  WritePad(song, pad, home, 60, 0.5f);
  WriteGroove(song, 8, 7, kBrush, 0.6f);
  WriteGroove(song, 15, 1, kBrushTurn, 0.6f);

  WriteLine(song, keys, answer.beat, kAnswer, {12, 0.75f, 0.95f});
  WriteArpeggio(song, bells, answer, "0...2...1...", 65, 0.5f, 1.0f);
  WriteArpeggio(song, keys, answer, "0.2.1.2.0.2.", 53, 0.45f, 1.4f);
  WriteBass(song, bass, answer, "R-----R-----", 41, 0.7f, 1.0f);
  WritePad(song, pad, answer, 62, 0.6f);
  WriteGroove(song, 16, 7, kBrush, 0.7f);
  WriteGroove(song, 23, 1, kBrushTurn, 0.7f);

  WriteLine(song, flute, high.beat, kTune, {24, 0.65f, 0.97f});
  WriteHarmony(song, keys, high, kTune, {12, 0.45f, 0.9f}, HarmonySide::kBelow);
  WriteArpeggio(song, keys, high, rolling, 53, 0.5f, 1.6f);
  WriteBass(song, bass, high, held, 41, 0.7f, 1.0f);
  WritePad(song, pad, high, 60, 0.5f);
  return song;
}

}  // namespace soundgen

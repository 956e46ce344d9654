// The sound generator: every effect and music track is written under the name the game
// loads, decodes through the mixer the game uses, lasts as long as its use allows, stays
// below full scale, and the music loops without a gap or a click at its seam. Heard at
// the game's volumes, each track is as loud as its role (stage, boss, closing), the ship's
// own repeating shots sit under the music while hits and explosions stand above it; the
// music is mastered (no deep rumble, a top end, a stereo image, louder and quieter
// sections); the blade hit, the pop and the explosions are told apart by ear. Two runs
// write the same bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/generated_content.h"
#include "test_support.h"

namespace {

const std::string kGenerator = std::string(VORTANE_TOOLS_DIR) + "/vortane_soundgen";
constexpr int kRate = 44100;
constexpr int kFullScale = 32767;

struct EffectBounds {
  const char* file;
  double shortestSeconds;
  double longestSeconds;
};

// The rapid shot restarts every 5 frames and the shot impact about as often, so both are
// over within about 0.1 s; explosions grow longer from small to large. Exp01 pops for
// every small enemy destroyed as well as for the ship hit, so it is short.
constexpr EffectBounds kEffects[] = {
    {"Sys04.wav", 0.8, 2.0},  {"Shot01.wav", 0.03, 0.1}, {"Shot02.wav", 0.1, 0.3}, {"Hit01.wav", 0.03, 0.12},
    {"Hit02.wav", 0.08, 0.3},  {"Shot04.wav", 0.4, 1.5},  {"Exp01.wav", 0.15, 0.4}, {"Exp02.wav", 0.2, 0.8},
    {"Exp03.wav", 0.8, 2.0},  {"Exp04.wav", 1.5, 3.5},  {"Exp05.wav", 0.3, 1.2},
};

constexpr const char* kTracks[] = {"BGM01.mp3", "BGM02.mp3", "BGM03.mp3", "BGM04.mp3", "BGM05.mp3",
                                   "BGM07.mp3", "BGM08.mp3", "BGM09.mp3", "BGM10.mp3"};

struct GeneratorRun {
  std::unique_ptr<ScratchDir> folder;
  int exitCode = -1;
};

GeneratorRun RunGenerator(const std::string& name, const std::string& only) {
  GeneratorRun run;
  run.folder = std::make_unique<ScratchDir>(name);
  const std::string command =
      "'" + kGenerator + "' '" + run.folder->path().string() + "' --only '" + only + "' >/dev/null 2>&1";
  run.exitCode = std::system(command.c_str());
  return run;
}


// Decoded sound as the game gets it: interleaved 16-bit stereo at 44.1 kHz.
struct Decoded {
  std::vector<int16_t> samples;
  size_t Frames() const { return samples.size() / 2; }
  double Seconds() const { return static_cast<double>(Frames()) / kRate; }
  int Peak() const {
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
  }
  double Rms() const {
    double sum = 0.0;
    for (int16_t sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, samples.size())));
  }
};

// The volumes (0..255) the game sets for each file, and the gain the mixer makes of them
// (its 0..128 steps, rounded as the game's sound layer rounds them).
struct GameVolume {
  const char* file;
  int volume;
};
constexpr GameVolume kGameVolumes[] = {
    {"Shot01.wav", 160}, {"Shot02.wav", 140}, {"Hit01.wav", 160}, {"Hit02.wav", 160}, {"Exp01.wav", 130},
    {"Exp02.wav", 140},  {"BGM01.mp3", 150},  {"BGM02.mp3", 120}, {"BGM03.mp3", 200}, {"BGM04.mp3", 200},
    {"BGM05.mp3", 200},  {"BGM07.mp3", 200},  {"BGM08.mp3", 240}, {"BGM09.mp3", 240}, {"BGM10.mp3", 220},
};

double GameGainDecibels(const std::string& file) {
  for (const GameVolume& entry : kGameVolumes) {
    if (file == entry.file) return 20.0 * std::log10(((entry.volume * 128 + 127) / 255) / 128.0);
  }
  ADD_FAILURE() << "no game volume for " << file;
  return 0.0;
}

// The ship's own sounds, repeated every few frames while a key is held.
constexpr const char* kPlayerRepeatEffects[] = {"Shot01.wav", "Shot02.wav"};
// Heard over the music many times a second: hits and small explosions.
constexpr const char* kActionEffects[] = {"Hit01.wav", "Hit02.wav", "Exp01.wav", "Exp02.wav"};
// The music by role: the stages', the boss fights', and the epilogue and staff roll.
constexpr const char* kStageTracks[] = {"BGM01.mp3", "BGM02.mp3", "BGM03.mp3", "BGM04.mp3", "BGM05.mp3"};
constexpr const char* kBossTracks[] = {"BGM07.mp3", "BGM08.mp3"};
constexpr const char* kClosingTracks[] = {"BGM09.mp3", "BGM10.mp3"};
// Whatever plays while the ship fights.
constexpr const char* kPlayTracks[] = {"BGM01.mp3", "BGM02.mp3", "BGM03.mp3", "BGM04.mp3",
                                       "BGM05.mp3", "BGM07.mp3", "BGM08.mp3"};

// Loudness through the broadcast K-weighting (a +4 dB shelf from about 1.7 kHz and a
// high-pass at about 38 Hz, designed here for 44.1 kHz), summed over both channels.
class KWeighting {
 public:
  KWeighting() {
    const double shelfK = std::tan(kPi * 1681.974450955533 / kRate), shelfQ = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double shelfA0 = 1.0 + shelfK / shelfQ + shelfK * shelfK;
    shelf_ = {(vh + vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0, 2.0 * (shelfK * shelfK - vh) / shelfA0,
              (vh - vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0, 2.0 * (shelfK * shelfK - 1.0) / shelfA0,
              (1.0 - shelfK / shelfQ + shelfK * shelfK) / shelfA0};
    const double passK = std::tan(kPi * 38.13547087602444 / kRate), passQ = 0.5003270373238773;
    const double passA0 = 1.0 + passK / passQ + passK * passK;
    highpass_ = {1.0, -2.0, 1.0, 2.0 * (passK * passK - 1.0) / passA0, (1.0 - passK / passQ + passK * passK) / passA0};
  }
  // Weighted power of every frame of the sound, both channels added.
  std::vector<double> Power(const Decoded& sound) const {
    std::vector<double> power(sound.Frames(), 0.0);
    for (int channel = 0; channel < 2; ++channel) {
      Section first = shelf_, second = highpass_;
      for (size_t i = 0; i < sound.Frames(); ++i) {
        const double weighted = second.Run(first.Run(sound.samples[2 * i + channel] / 32768.0));
        power[i] += weighted * weighted;
      }
    }
    return power;
  }

 private:
  static constexpr double kPi = 3.14159265358979323846;
  struct Section {
    double b0, b1, b2, a1, a2, z1 = 0.0, z2 = 0.0;
    double Run(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  Section shelf_{}, highpass_{};
};

double ToLufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); }

// Mean power of every window of `window` frames `hop` apart (one window if shorter).
std::vector<double> WindowPowers(const std::vector<double>& power, size_t window, size_t hop) {
  std::vector<double> sums(power.size() + 1, 0.0);
  for (size_t i = 0; i < power.size(); ++i) sums[i + 1] = sums[i] + power[i];
  if (power.size() < window) return {sums.back() / static_cast<double>(std::max<size_t>(1, power.size()))};
  std::vector<double> windows;
  for (size_t start = 0; start + window <= power.size(); start += hop) {
    windows.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
  }
  return windows;
}

// Windows above -70 LUFS and then above (their mean - relativeLu).
std::vector<double> Gate(const std::vector<double>& windows, double relativeLu) {
  std::vector<double> kept;
  double mean = 0.0;
  for (double power : windows) {
    if (ToLufs(power) > -70.0) kept.push_back(power);
  }
  for (double power : kept) mean += power / static_cast<double>(kept.size());
  std::vector<double> loud;
  for (double power : kept) {
    if (ToLufs(power) > ToLufs(mean) - relativeLu) loud.push_back(power);
  }
  return loud;
}

// Integrated loudness: 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU under.
double IntegratedLufs(const Decoded& sound) {
  const std::vector<double> loud = Gate(WindowPowers(KWeighting().Power(sound), kRate * 4 / 10, kRate / 10), 10.0);
  double mean = 0.0;
  for (double power : loud) mean += power / static_cast<double>(loud.size());
  return ToLufs(mean);
}

// An effect's loudness: its loudest 100 ms.
double LoudestMomentLufs(const Decoded& sound) {
  const std::vector<double> windows = WindowPowers(KWeighting().Power(sound), kRate / 10, 1);
  return ToLufs(*std::max_element(windows.begin(), windows.end()));
}

// Spread of loudness between the quieter and the louder passages: 10th to 95th
// percentile of 3 s windows a second apart, gated 20 LU under their mean.
double LoudnessRange(const Decoded& sound) {
  std::vector<double> loud = Gate(WindowPowers(KWeighting().Power(sound), kRate * 3, kRate), 20.0);
  std::sort(loud.begin(), loud.end());
  const auto at = [&](double fraction) {
    return ToLufs(loud[static_cast<size_t>(std::lround(fraction * static_cast<double>(loud.size() - 1)))]);
  };
  return at(0.95) - at(0.10);
}

// Averaged power spectrum of the channels' mean, Hann windows of 16384 (2.7 Hz bins)
// overlapping by half; bin k is k * 44100 / 16384 Hz.
constexpr size_t kSpectrumSize = 16384;

void Fft(std::vector<std::complex<double>>& data) {
  const size_t n = data.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    for (size_t k = 0; k < length / 2; ++k) {
      const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 * k / length);
      for (size_t start = 0; start < n; start += length) {
        const std::complex<double> odd = data[start + k + length / 2] * w;
        data[start + k + length / 2] = data[start + k] - odd;
        data[start + k] += odd;
      }
    }
  }
}

std::vector<double> PowerSpectrum(const Decoded& sound) {
  std::vector<double> spectrum(kSpectrumSize / 2 + 1, 0.0);
  std::vector<std::complex<double>> bins(kSpectrumSize);
  for (size_t start = 0; start + kSpectrumSize <= sound.Frames(); start += kSpectrumSize / 2) {
    for (size_t i = 0; i < kSpectrumSize; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * i / kSpectrumSize);
      bins[i] = hann * (sound.samples[2 * (start + i)] + sound.samples[2 * (start + i) + 1]) / 65536.0;
    }
    Fft(bins);
    for (size_t k = 0; k < spectrum.size(); ++k) spectrum[k] += std::norm(bins[k]);
  }
  return spectrum;
}

double BandPower(const std::vector<double>& spectrum, double lowHertz, double highHertz) {
  double power = 0.0;
  for (size_t k = 0; k < spectrum.size(); ++k) {
    const double hertz = static_cast<double>(k) * kRate / kSpectrumSize;
    if (hertz >= lowHertz && hertz < highHertz) power += spectrum[k];
  }
  return power;
}

double OctaveDecibels(const std::vector<double>& spectrum, double centreHertz) {
  return 10.0 * std::log10(BandPower(spectrum, centreHertz / std::sqrt(2.0), centreHertz * std::sqrt(2.0)) + 1e-30);
}

double ChannelCorrelation(const Decoded& sound) {
  double both = 0.0, left = 0.0, right = 0.0;
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const double l = sound.samples[2 * i], r = sound.samples[2 * i + 1];
    both += l * r;
    left += l * l;
    right += r * r;
  }
  return both / std::sqrt(left * right + 1e-30);
}

// The mixer opened on the silent dummy driver in the game's output format.
class SoundGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    hadDriver_ = driver != nullptr;
    if (hadDriver_) previousDriver_ = driver;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    opened_ = true;
  }
  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (hadDriver_) {
      SDL_setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  // Public for the figures measured once for several tests; needs the mixer open.
 public:
  static Decoded Decode(const std::string& path) {
    Decoded decoded;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return decoded;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    decoded.samples.assign(samples, samples + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return decoded;
  }

 private:
  bool opened_ = false;
  bool hadDriver_ = false;
  std::string previousDriver_;
};

TEST_F(SoundGenTest, EveryEffectDecodesWithinItsLengthAndBelowFullScale) {
  ASSERT_TRUE(GeneratedContentBuilt());
  for (const EffectBounds& effect : kEffects) {
    SCOPED_TRACE(effect.file);
    const std::string path = GeneratedFile(effect.file);
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const Decoded sound = Decode(path);
    ASSERT_GT(sound.Frames(), 0u) << Mix_GetError();
    EXPECT_GE(sound.Seconds(), effect.shortestSeconds);
    EXPECT_LE(sound.Seconds(), effect.longestSeconds);
    EXPECT_LT(sound.Peak(), kFullScale);
    EXPECT_GT(sound.Peak(), kFullScale / 10) << "far too quiet";
  }
}

TEST_F(SoundGenTest, ExplosionsGrowFromSmallToLarge) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const Decoded small = Decode(GeneratedFile("Exp02.wav"));
  const Decoded medium = Decode(GeneratedFile("Exp03.wav"));
  const Decoded large = Decode(GeneratedFile("Exp04.wav"));
  EXPECT_LT(small.Seconds(), medium.Seconds());
  EXPECT_LT(medium.Seconds(), large.Seconds());
  EXPECT_LT(small.Rms(), large.Rms());
}

// The game loops the decoded track as a whole. The encoder's delay and padding must be
// gone (no silence at the start) and the last sample must run into the first like any
// two neighbouring samples near the seam.
void ExpectSeamless(const Decoded& music) {
  constexpr size_t kNearby = 256;
  constexpr size_t kEncoderDelay = 1105;  // what an untrimmed MP3 starts with
  ASSERT_GT(music.Frames(), 4 * kEncoderDelay);
  const size_t frames = music.Frames();
  const auto at = [&](size_t frame, int channel) { return static_cast<int>(music.samples[2 * frame + channel]); };
  int opening = 0;
  for (size_t i = 0; i < kEncoderDelay / 2; ++i) opening = std::max({opening, std::abs(at(i, 0)), std::abs(at(i, 1))});
  EXPECT_GT(opening, 200) << "the loop starts with silence";
  for (int channel = 0; channel < 2; ++channel) {
    int largestStep = 0;
    for (size_t i = 0; i + 1 < kNearby; ++i) {
      largestStep = std::max(largestStep, std::abs(at(i + 1, channel) - at(i, channel)));
      largestStep = std::max(largestStep, std::abs(at(frames - 1 - i, channel) - at(frames - 2 - i, channel)));
    }
    const int seamStep = std::abs(at(0, channel) - at(frames - 1, channel));
    EXPECT_LE(seamStep, largestStep + 64) << "channel " << channel;
  }
}

TEST_F(SoundGenTest, EveryTrackIsASeamlessMinuteLongLoopWithHeadroom) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const int headroomPeak = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));  // -1 dBFS
  for (const char* track : kTracks) {
    SCOPED_TRACE(track);
    const std::string path = GeneratedFile(track);
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const Decoded music = Decode(path);
    ASSERT_GT(music.Frames(), 0u) << Mix_GetError();
    EXPECT_GE(music.Seconds(), 60.0);
    EXPECT_LT(music.Seconds(), 90.0);
    EXPECT_LT(music.Peak(), headroomPeak);
    ExpectSeamless(music);
  }
}

// What the tests judge the music by, measured once from the decoded files.
struct TrackFigures {
  std::string file;
  double heardLufs;      // file loudness plus the game's volume for it
  double loudnessRange;  // LU between quiet and loud passages
  double under30Hz;      // dB of all energy below 30 Hz
  double tilt;           // 4 kHz octave against the 1 kHz octave, dB
  double correlation;    // left against right
};

const std::vector<TrackFigures>& MeasuredTracks() {
  static std::vector<TrackFigures> figures;
  if (!figures.empty() || !GeneratedContentBuilt()) return figures;
  for (const char* track : kTracks) {
    const Decoded music = SoundGenTest::Decode(GeneratedFile(track));
    if (music.Frames() < kSpectrumSize) continue;
    const std::vector<double> spectrum = PowerSpectrum(music);
    figures.push_back({track, IntegratedLufs(music) + GameGainDecibels(track), LoudnessRange(music),
                       10.0 * std::log10(BandPower(spectrum, 0.0, 30.0) / BandPower(spectrum, 0.0, kRate)),
                       OctaveDecibels(spectrum, 4000.0) - OctaveDecibels(spectrum, 1000.0), ChannelCorrelation(music)});
  }
  return figures;
}

double HeardLufsOf(const std::vector<TrackFigures>& tracks, const std::string& file) {
  const auto track = std::find_if(tracks.begin(), tracks.end(), [&](const TrackFigures& t) { return t.file == file; });
  if (track == tracks.end()) ADD_FAILURE() << "no figures for " << file;
  return track == tracks.end() ? 0.0 : track->heardLufs;
}

double MeanStageLufs(const std::vector<TrackFigures>& tracks) {
  double sum = 0.0;
  for (const char* stage : kStageTracks) sum += HeardLufsOf(tracks, stage);
  return sum / static_cast<double>(std::size(kStageTracks));
}

// The game plays the stage 2 track at about half the volume of the final boss's, so the
// files differ in level; what is judged is the loudness the player hears. The stages are
// level with one another; a boss fight lifts about 2 LU over them; the epilogue and the
// staff roll, heard at rest after the last fight, sit about 3 LU under them.
TEST_F(SoundGenTest, EveryTrackPlaysAtTheLoudnessOfItsRole) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const std::vector<TrackFigures>& tracks = MeasuredTracks();
  ASSERT_EQ(tracks.size(), std::size(kTracks));
  const double stage = MeanStageLufs(tracks);
  EXPECT_GT(stage, -26.0) << "far too quiet";
  for (const char* track : kStageTracks) {
    EXPECT_NEAR(HeardLufsOf(tracks, track), stage, 0.75) << track << " against the other stages, LU";
  }
  for (const char* track : kBossTracks) {
    EXPECT_NEAR(HeardLufsOf(tracks, track) - stage, 2.0, 0.75) << track << " over the stage tracks, LU";
  }
  for (const char* track : kClosingTracks) {
    EXPECT_NEAR(stage - HeardLufsOf(tracks, track), 3.0, 0.75) << track << " under the stage tracks, LU";
  }
}

// Mastered for small speakers and a busy screen: no rumble under the bass notes, a top
// end that is not buried, a stereo image rather than a centred mono mix, and sections
// that differ in loudness instead of one unchanging wall of sound.
TEST_F(SoundGenTest, EveryTrackIsMasteredWithoutRumbleWithATopEndWideAndWithContrast) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const std::vector<TrackFigures>& tracks = MeasuredTracks();
  ASSERT_EQ(tracks.size(), std::size(kTracks));
  for (const TrackFigures& track : tracks) {
    SCOPED_TRACE(track.file);
    EXPECT_LT(track.under30Hz, -40.0) << "energy below 30 Hz, dB of all";
    EXPECT_GT(track.tilt, -6.5) << "4 kHz octave against 1 kHz, dB";
    EXPECT_LT(track.tilt, 3.0) << "4 kHz octave against 1 kHz, dB: harsh";
    EXPECT_LT(track.correlation, 0.85) << "left against right";
    EXPECT_GT(track.correlation, 0.3) << "left against right: falls apart in mono";
    EXPECT_GT(track.loudnessRange, 3.5) << "loudness range, LU";
  }
}

// An effect as heard: its loudest 100 ms plus the game's volume for it.
double HeardEffectLufs(const std::string& file) {
  const Decoded sound = SoundGenTest::Decode(GeneratedFile(file));
  if (sound.Frames() == 0) ADD_FAILURE() << file << " does not decode";
  return sound.Frames() == 0 ? 0.0 : LoudestMomentLufs(sound) + GameGainDecibels(file);
}

// The shot and the blade swing repeat every few frames for as long as a key is held;
// above the music they turn into a stream that covers it, so they sit just under whatever
// plays during a stage or a fight.
TEST_F(SoundGenTest, TheShipsRepeatingSoundsSitJustUnderThePlayMusic) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const std::vector<TrackFigures>& tracks = MeasuredTracks();
  ASSERT_EQ(tracks.size(), std::size(kTracks));
  for (const char* effect : kPlayerRepeatEffects) {
    const double heard = HeardEffectLufs(effect);
    for (const char* stage : kStageTracks) {
      const double under = HeardLufsOf(tracks, stage) - heard;
      EXPECT_GE(under, 0.5) << effect << " under " << stage << ", LU";
      EXPECT_LE(under, 3.0) << effect << " under " << stage << ", LU: lost in the music";
    }
    for (const char* boss : kBossTracks) EXPECT_GE(HeardLufsOf(tracks, boss) - heard, 0.5) << effect << " under " << boss;
  }
}

// Hits and small explosions tell the player what landed: heard at the game's volumes they
// stand at least 4 LU over every stage and boss track (less and the music masks them, far
// more and they drown it), and clearly over the ship's own stream of shots.
TEST_F(SoundGenTest, HitsAndExplosionsStandClearOfThePlayMusicAndTheShipsShots) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const std::vector<TrackFigures>& tracks = MeasuredTracks();
  ASSERT_EQ(tracks.size(), std::size(kTracks));
  double loudestRepeat = -100.0;
  for (const char* effect : kPlayerRepeatEffects) loudestRepeat = std::max(loudestRepeat, HeardEffectLufs(effect));
  for (const char* effect : kActionEffects) {
    const double heard = HeardEffectLufs(effect);
    for (const char* play : kPlayTracks) {
      EXPECT_GE(heard - HeardLufsOf(tracks, play), 4.0) << effect << " over " << play;
      EXPECT_LE(heard - HeardLufsOf(tracks, play), 7.5) << effect << " over " << play;
    }
    EXPECT_GE(heard - loudestRepeat, 5.0) << effect << " over the ship's repeating sounds, LU";
  }
}

// Exp01 pops for every small enemy destroyed and for the ship hit: it strikes at once
// and is gone, rather than wailing on.
TEST_F(SoundGenTest, TheHitPopStrikesAtOnceAndDiesAway) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const Decoded pop = Decode(GeneratedFile("Exp01.wav"));
  ASSERT_GT(pop.Frames(), static_cast<size_t>(kRate / 5));
  const std::vector<double> windows = WindowPowers(KWeighting().Power(pop), kRate / 20, kRate / 200);
  const size_t loudest = static_cast<size_t>(std::max_element(windows.begin(), windows.end()) - windows.begin());
  EXPECT_LE(loudest * 5, 30u) << "ms before the loudest 50 ms begin";
  EXPECT_LT(ToLufs(windows[windows.size() / 2]), ToLufs(windows[loudest]) - 12.0) << "still loud halfway";
  // A wail fading over a second still keeps a third of its energy after 100 ms.
  const std::vector<double> power = KWeighting().Power(pop);
  double early = 0.0, total = 0.0;
  for (size_t i = 0; i < power.size(); ++i) {
    total += power[i];
    if (i < static_cast<size_t>(kRate / 10)) early += power[i];
  }
  EXPECT_GT(early / total, 0.85) << "share of the energy in the first 100 ms";
  EXPECT_LT(ToLufs(windows.back()), ToLufs(windows[loudest]) - 30.0) << "still sounding at the end";
}

// The spectrum of an effect: a sound shorter than one block is taken whole, padded with
// silence (it starts and ends silent, so it needs no window); a longer one is averaged.
std::vector<double> EffectSpectrum(const Decoded& sound) {
  if (sound.Frames() >= kSpectrumSize) return PowerSpectrum(sound);
  std::vector<std::complex<double>> bins(kSpectrumSize);
  for (size_t i = 0; i < sound.Frames(); ++i) bins[i] = (sound.samples[2 * i] + sound.samples[2 * i + 1]) / 65536.0;
  Fft(bins);
  std::vector<double> spectrum(kSpectrumSize / 2 + 1, 0.0);
  for (size_t k = 0; k < spectrum.size(); ++k) spectrum[k] = std::norm(bins[k]);
  return spectrum;
}

// The power-weighted mean frequency: where a noisy sound lies between dull and bright.
double SpectralCentreHertz(const std::vector<double>& spectrum) {
  double weighted = 0.0, total = 0.0;
  for (size_t k = 0; k < spectrum.size(); ++k) {
    weighted += spectrum[k] * static_cast<double>(k) * kRate / kSpectrumSize;
    total += spectrum[k];
  }
  return weighted / (total + 1e-30);
}

// How far apart two sounds' tonal balance is: each octave from 63 Hz to 8 kHz as its share
// of the sound's power (dB, floored at -60), the root mean square of the differences.
double OctaveProfileDistance(const std::vector<double>& a, const std::vector<double>& b) {
  const double totalA = BandPower(a, 0.0, kRate), totalB = BandPower(b, 0.0, kRate);
  double sum = 0.0;
  int bands = 0;
  for (double centre = 62.5; centre <= 8000.0; centre *= 2.0, ++bands) {
    const auto share = [&](const std::vector<double>& spectrum, double total) {
      return std::max(-60.0, OctaveDecibels(spectrum, centre) - 10.0 * std::log10(total + 1e-30));
    };
    const double difference = share(a, totalA) - share(b, totalB);
    sum += difference * difference;
  }
  return std::sqrt(sum / bands);
}

// Seconds from the loudest 10 ms of the sound until it first falls `decibels` under them.
double SecondsToFall(const Decoded& sound, double decibels) {
  std::vector<double> power(sound.Frames(), 0.0);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    for (int c = 0; c < 2; ++c) power[i] += static_cast<double>(sound.samples[2 * i + c]) * sound.samples[2 * i + c];
  }
  const std::vector<double> windows = WindowPowers(power, kRate / 100, 1);
  const size_t loudest = static_cast<size_t>(std::max_element(windows.begin(), windows.end()) - windows.begin());
  size_t fallen = loudest;
  while (fallen < windows.size() && windows[fallen] > windows[loudest] * std::pow(10.0, -decibels / 10.0)) ++fallen;
  return static_cast<double>(fallen - loudest) / kRate;
}

// The blade hit and the pop (the ship hit, a small enemy bursting) are heard side by side
// all through play. The blade's is a slash: far brighter, with a different balance over
// the octaves, and gone sooner; not a second pop.
TEST_F(SoundGenTest, TheBladeHitIsABrightShortSlashUnlikeThePop) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const Decoded slash = Decode(GeneratedFile("Hit02.wav"));
  const Decoded pop = Decode(GeneratedFile("Exp01.wav"));
  ASSERT_GT(slash.Frames(), 0u);
  ASSERT_GT(pop.Frames(), 0u);
  const std::vector<double> slashSpectrum = EffectSpectrum(slash), popSpectrum = EffectSpectrum(pop);
  EXPECT_GT(SpectralCentreHertz(slashSpectrum), 4.0 * SpectralCentreHertz(popSpectrum))
      << "centres " << SpectralCentreHertz(slashSpectrum) << " and " << SpectralCentreHertz(popSpectrum) << " Hz";
  EXPECT_GT(OctaveProfileDistance(slashSpectrum, popSpectrum), 12.0) << "dB apart over the octaves";
  EXPECT_LT(SecondsToFall(slash, 20.0), 0.06) << "s for the slash to fall 20 dB";
  EXPECT_LT(SecondsToFall(slash, 20.0), 0.6 * SecondsToFall(pop, 20.0)) << "s for the slash to fall 20 dB";
}

// The boss going down is a bigger event than its first form breaking, and not only by
// lasting longer: a far larger part of it lies in the low band, where the ground shakes,
// and its rumble carries on long after the medium explosion has died down.
TEST_F(SoundGenTest, TheBossExplosionRumblesLowAndTrailsOnPastTheMediumOne) {
  ASSERT_TRUE(GeneratedContentBuilt());
  const Decoded medium = Decode(GeneratedFile("Exp03.wav"));
  const Decoded boss = Decode(GeneratedFile("Exp04.wav"));
  ASSERT_GT(medium.Frames(), 0u);
  ASSERT_GT(boss.Frames(), 0u);
  const auto lowOverMid = [](const Decoded& sound) {
    const std::vector<double> spectrum = EffectSpectrum(sound);
    return 10.0 * std::log10(BandPower(spectrum, 30.0, 120.0) / (BandPower(spectrum, 500.0, 2000.0) + 1e-30));
  };
  EXPECT_GE(lowOverMid(boss) - lowOverMid(medium), 3.0)
      << "dB more of the low band against the mids: " << lowOverMid(boss) << " and " << lowOverMid(medium);
  EXPECT_GE(SecondsToFall(boss, 20.0), 2.5 * SecondsToFall(medium, 20.0))
      << "s to fall 20 dB: " << SecondsToFall(boss, 20.0) << " and " << SecondsToFall(medium, 20.0);
}

// A subset made on its own is the same as in the build's whole run: no sound depends on
// what was made before it. Without generated content (the sanitizer build) the run must
// still finish cleanly.
TEST(SoundGenRunTest, ASubsetWritesTheSameBytesAsTheBuildsRun) {
  const std::string subset = "Shot01.wav,Exp04.wav,BGM02.mp3";
  const GeneratorRun run = RunGenerator("subset", subset);
  ASSERT_EQ(run.exitCode, 0);
  for (const char* file : {"Shot01.wav", "Exp04.wav", "BGM02.mp3"}) {
    const std::string bytes = ReadFile(run.folder->File(file));
    EXPECT_FALSE(bytes.empty()) << file;
    if (!GeneratedContentBuilt()) continue;
    EXPECT_TRUE(bytes == ReadFile(GeneratedFile(file))) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(run.folder->File("Shot02.wav"))) << "--only wrote more than asked";
}

TEST(SoundGenRunTest, RefusesAnUnknownName) {
  const GeneratorRun run = RunGenerator("unknown", "Shot99.wav");
  EXPECT_NE(run.exitCode, 0);
}

}  // namespace

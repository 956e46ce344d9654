// The sound generator: every effect and music track is written under the name the game
// loads, decodes through the mixer the game uses, lasts as long as its use allows, stays
// below full scale, and the music loops without a gap or a click at its seam. Two runs
// write the same bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
// over within about 0.1 s; explosions grow longer from small to large.
constexpr EffectBounds kEffects[] = {
    {"Sys04.wav", 0.8, 2.0},  {"Shot01.wav", 0.03, 0.1}, {"Shot02.wav", 0.1, 0.3}, {"Hit01.wav", 0.03, 0.12},
    {"Hit02.wav", 0.1, 0.4},  {"Shot04.wav", 0.4, 1.5},  {"Exp01.wav", 0.4, 1.5},  {"Exp02.wav", 0.2, 0.8},
    {"Exp03.wav", 0.8, 2.0},  {"Exp04.wav", 1.5, 3.5},  {"Exp05.wav", 0.3, 1.2},
};

constexpr const char* kTracks[] = {"BGM01.mp3", "BGM02.mp3", "BGM03.mp3", "BGM04.mp3", "BGM05.mp3",
                                   "BGM07.mp3", "BGM08.mp3", "BGM09.mp3", "BGM10.mp3"};

std::string EffectNames() {
  std::string names;
  for (const EffectBounds& effect : kEffects) names += (names.empty() ? "" : ",") + std::string(effect.file);
  return names;
}

std::string TrackNames() {
  std::string names;
  for (const char* track : kTracks) names += (names.empty() ? "" : ",") + std::string(track);
  return names;
}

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

// Generation is the slow part, so each set is made once per test program.
const GeneratorRun& Effects() {
  static const GeneratorRun run = RunGenerator("effects", EffectNames());
  return run;
}

const GeneratorRun& Tracks() {
  static const GeneratorRun run = RunGenerator("tracks", TrackNames());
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
  ASSERT_EQ(Effects().exitCode, 0);
  for (const EffectBounds& effect : kEffects) {
    SCOPED_TRACE(effect.file);
    const std::string path = Effects().folder->File(effect.file);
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
  ASSERT_EQ(Effects().exitCode, 0);
  const Decoded small = Decode(Effects().folder->File("Exp02.wav"));
  const Decoded medium = Decode(Effects().folder->File("Exp03.wav"));
  const Decoded large = Decode(Effects().folder->File("Exp04.wav"));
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

TEST_F(SoundGenTest, EveryTrackIsASeamlessMinuteLongLoopWithHeadroomAndLikeLoudness) {
  ASSERT_EQ(Tracks().exitCode, 0);
  const int headroomPeak = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20.0));  // -1 dBFS
  std::vector<double> levels;
  for (const char* track : kTracks) {
    SCOPED_TRACE(track);
    const std::string path = Tracks().folder->File(track);
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const Decoded music = Decode(path);
    ASSERT_GT(music.Frames(), 0u) << Mix_GetError();
    EXPECT_GE(music.Seconds(), 60.0);
    EXPECT_LT(music.Seconds(), 90.0);
    EXPECT_LT(music.Peak(), headroomPeak);
    ExpectSeamless(music);
    levels.push_back(20.0 * std::log10(music.Rms() / kFullScale));
  }
  double average = 0.0;
  for (double level : levels) average += level / static_cast<double>(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], average, 3.0) << kTracks[i];
}

TEST(SoundGenRunTest, TwoRunsOfASubsetWriteTheSameBytes) {
  const std::string subset = "Shot01.wav,Exp04.wav,BGM02.mp3";
  const GeneratorRun first = RunGenerator("first", subset);
  const GeneratorRun second = RunGenerator("second", subset);
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(second.exitCode, 0);
  for (const char* file : {"Shot01.wav", "Exp04.wav", "BGM02.mp3"}) {
    const std::string bytes = ReadFile(first.folder->File(file));
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_TRUE(bytes == ReadFile(second.folder->File(file))) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(first.folder->File("Shot02.wav"))) << "--only wrote more than asked";
}

TEST(SoundGenRunTest, RefusesAnUnknownName) {
  const GeneratorRun run = RunGenerator("unknown", "Shot99.wav");
  EXPECT_NE(run.exitCode, 0);
}

}  // namespace

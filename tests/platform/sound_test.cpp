// Sound handles and playback, heard through a probe on the mixer's final output.
//
// The test sounds carry their own position: stereo frame i holds left = i % 16384 + 1 and
// right = i / 16384. At full volume a single playing sound reaches the output unchanged, so
// the probe can tell exactly which frame of the sound is being heard.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/test_hooks.h"
#include "test_support.h"
#include "wav_bytes.h"

namespace {

constexpr int kRampPeriod = 16384;
// Files from this size on play through the mixer's music player (tracks); smaller wave
// files are decoded when loaded (effects).
constexpr size_t kStreamedFromBytes = size_t(1) << 20;
constexpr int kWaveHeaderBytes = 44;
constexpr int kBytesPerFrame = 4;
// The shortest ramp that is streamed: about six seconds.
constexpr int kShortestTrackFrames = int((kStreamedFromBytes - kWaveHeaderBytes) / kBytesPerFrame) + 1;

struct OutputProbe {
  std::atomic<int> lastFrame{-1};   // the last sound frame heard, -1 before any
  std::atomic<int> firstFrame{-1};  // the first sound frame heard since Reset
  std::atomic<int> wraps{0};        // times the heard position jumped back (a loop)
  std::atomic<int> buffers{0};      // output buffers mixed so far

  void Reset() {
    lastFrame = -1;
    firstFrame = -1;
    wraps = 0;
  }
};

OutputProbe g_probe;

void HearOutput(int, void* stream, int length, void*) {
  const auto* samples = static_cast<const int16_t*>(stream);
  const int frames = length / static_cast<int>(2 * sizeof(int16_t));
  for (int i = 0; i < frames; ++i) {
    const int left = samples[2 * i];
    const int right = samples[2 * i + 1];
    if (left <= 0) continue;
    const int frame = right * kRampPeriod + left - 1;
    if (g_probe.firstFrame < 0) g_probe.firstFrame = frame;
    if (frame < g_probe.lastFrame) ++g_probe.wraps;
    g_probe.lastFrame = frame;
  }
  ++g_probe.buffers;
}

// Polls until the condition holds; the time limit only keeps a broken build from hanging.
bool WaitUntil(const std::function<bool()>& condition) {
  const uint64_t giveUpAt = SDL_GetTicks64() + 10000;
  while (!condition()) {
    if (SDL_GetTicks64() > giveUpAt) return false;
    SDL_Delay(1);
  }
  return true;
}

bool WaitForBuffers(int count) {
  const int target = g_probe.buffers + count;
  return WaitUntil([target] { return g_probe.buffers >= target; });
}

// Stereo: the left channel counts 1..kRampPeriod, the right one the periods so far.
std::vector<uint8_t> RampWav(int frames, int sampleRate) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(static_cast<int16_t>(i % kRampPeriod + 1));
    samples.push_back(static_cast<int16_t>(i / kRampPeriod));
  }
  return PcmWav(2, sampleRate, samples);
}

class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KitSetHeadless(true);
    ASSERT_EQ(KitInit(), 0);
  }
  static void TearDownTestSuite() { KitEnd(); }

  void SetUp() override {
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&sampleRate_, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, HearOutput, nullptr, nullptr), 0);
    g_probe.Reset();
  }

  void TearDown() override {
    for (int handle : loaded_) FreeSound(handle);
    Mix_UnregisterEffect(MIX_CHANNEL_POST, HearOutput);
  }

  // Each test writes its sounds into a folder of its own: tests run side by side.
  std::string Folder() const { return scratch_.path().string(); }

  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  int LoadRamp(const std::string& name, int frames) {
    const int handle = LoadSound(WriteFile(name, RampWav(frames, sampleRate_)).c_str(), 3, -1);
    if (handle > 0) loaded_.push_back(handle);
    return handle;
  }

  ScratchDir scratch_{"sound"};
  int sampleRate_ = 0;
  std::vector<int> loaded_;
};

// A track is opened when it is loaded, so a file that is no sound is refused then.
TEST_F(SoundTest, LoadingAFileThatIsMissingOrNotSoundGivesMinusOne) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"garbage.wav", std::vector<uint8_t>(512, 0x5A)},
      {"long_garbage.mp3", std::vector<uint8_t>(kStreamedFromBytes + 512, 0x5A)},
  };
  EXPECT_EQ(LoadSound((Folder() + "/absent.wav").c_str(), 3, -1), -1);
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(LoadSound(WriteFile(bad.name, bad.bytes).c_str(), 3, -1), -1);
  }
}

// Effects and tracks keep the same promises through different parts of the mixer: each
// case runs once with an effect (a short wave decoded when loaded) and once with a track.
struct SoundKind {
  const char* name;
  int longFrames(int sampleRate) const { return streamed ? sampleRate * 8 : sampleRate * 4; }
  int shortFrames(int sampleRate) const { return streamed ? kShortestTrackFrames : sampleRate / 10; }
  bool streamed;
};

void PrintTo(const SoundKind& kind, std::ostream* out) { *out << kind.name; }

// Only the header of a wave effect is looked at when it is loaded; it is decoded when first
// played.
TEST_F(SoundTest, AWaveDamagedPastItsHeaderLoadsButStaysSilent) {
  std::vector<uint8_t> damaged = RampWav(1000, sampleRate_);
  damaged.resize(30);  // inside its format chunk
  const int handle = LoadSound(WriteFile("damaged.wav", damaged).c_str(), 3, -1);
  ASSERT_GT(handle, 0);
  loaded_.push_back(handle);
  EXPECT_EQ(PlaySound(handle, kPlayOnce, 1), 0);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
  ASSERT_TRUE(WaitForBuffers(3));
  EXPECT_EQ(g_probe.lastFrame, -1);
}

class SoundKindTest : public SoundTest, public ::testing::WithParamInterface<SoundKind> {
 protected:
  int LoadLong(const std::string& name) { return LoadRamp(name, GetParam().longFrames(sampleRate_)); }
  int LoadShort(const std::string& name) { return LoadRamp(name, GetParam().shortFrames(sampleRate_)); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, SoundKindTest,
                         ::testing::Values(SoundKind{"Effect", false}, SoundKind{"Track", true}),
                         [](const ::testing::TestParamInfo<SoundKind>& info) { return std::string(info.param.name); });

TEST_P(SoundKindTest, StoppedSoundResumesOnTheNextFrameAndRestartsWhenAskedFromStart) {
  const int handle = LoadLong("long.wav");
  ASSERT_GT(handle, 0);
  PlaySound(handle, kPlayOnce, 1);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame >= 8000; }));

  StopSound(handle);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
  ASSERT_TRUE(WaitForBuffers(2));
  const int stoppedAt = g_probe.lastFrame;
  ASSERT_TRUE(WaitForBuffers(3));
  EXPECT_EQ(g_probe.lastFrame, stoppedAt) << "a stopped sound must not advance";

  g_probe.Reset();
  PlaySound(handle, kPlayOnce, 0);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.firstFrame >= 0; }));
  EXPECT_EQ(g_probe.firstFrame, stoppedAt + 1);

  StopSound(handle);
  ASSERT_TRUE(WaitForBuffers(2));
  g_probe.Reset();
  PlaySound(handle, kPlayOnce, 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.firstFrame >= 0; }));
  EXPECT_EQ(g_probe.firstFrame, 0);
}

TEST_P(SoundKindTest, PlayingAgainWhilePlayingRestartsOnlyFromStart) {
  const int handle = LoadLong("restart.wav");
  ASSERT_GT(handle, 0);
  PlaySound(handle, kPlayOnce, 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame >= 8000; }));

  PlaySound(handle, kPlayOnce, 0);
  ASSERT_TRUE(WaitForBuffers(2));
  EXPECT_EQ(g_probe.wraps, 0) << "playing a playing sound without from-start must go on";

  PlaySound(handle, kPlayOnce, 1);
  ASSERT_TRUE(WaitForBuffers(2));
  EXPECT_EQ(g_probe.wraps, 1);
}

TEST_P(SoundKindTest, OnceEndsAtItsLastFrameAndThenStartsOverEvenWithoutFromStart) {
  const int frames = GetParam().shortFrames(sampleRate_);
  const int handle = LoadShort("short.wav");
  ASSERT_GT(handle, 0);
  PlaySound(handle, kPlayOnce, 1);
  ASSERT_TRUE(WaitUntil([handle] { return IsSoundPlaying(handle) == 0; }));
  // The sound ends while its last buffer is mixed; the probe sees that buffer just after.
  ASSERT_TRUE(WaitForBuffers(1));
  EXPECT_EQ(g_probe.lastFrame, frames - 1);
  EXPECT_EQ(g_probe.wraps, 0);

  StopSound(handle);  // stopping a finished sound leaves nothing to resume
  g_probe.Reset();
  PlaySound(handle, kPlayOnce, 0);
  ASSERT_TRUE(WaitUntil([] { return g_probe.firstFrame >= 0; }));
  EXPECT_EQ(g_probe.firstFrame, 0);
}

TEST_P(SoundKindTest, LoopKeepsPlayingPastTheEnd) {
  const int handle = LoadShort("loop.wav");
  ASSERT_GT(handle, 0);
  PlaySound(handle, kPlayLoop, 1);
  // An effect loops many times in the time a track loops once.
  const int wrapsWanted = GetParam().streamed ? 1 : 3;
  ASSERT_TRUE(WaitUntil([wrapsWanted] { return g_probe.wraps >= wrapsWanted; }));
  EXPECT_EQ(IsSoundPlaying(handle), 1);
}

TEST_P(SoundKindTest, VolumeAppliesToAPlayingSound) {
  const int handle = LoadLong("volume.wav");
  ASSERT_GT(handle, 0);
  SetSoundVolume(0, handle);
  PlaySound(handle, kPlayOnce, 1);
  ASSERT_TRUE(WaitForBuffers(3));
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  EXPECT_EQ(g_probe.lastFrame, -1) << "volume 0 must be silent";

  SetSoundVolume(255, handle);
  EXPECT_TRUE(WaitUntil([] { return g_probe.lastFrame > 0; }));
}

// Effects wait undecoded until a frame has been shown, then are all decoded at once, so
// neither the first frame nor the first shot of play waits for them.
TEST_F(SoundTest, EffectsAreDecodedRightAfterTheNextPresentedFrame) {
  const int pendingBefore = KitSoundEffectsStillPending();
  // Long enough to be still playing however long a busy machine takes to mix 100 frames.
  ASSERT_GT(LoadRamp("first.wav", sampleRate_ * 4), 0);
  ASSERT_GT(LoadRamp("second.wav", 4000), 0);
  EXPECT_EQ(KitSoundEffectsStillPending(), pendingBefore + 2);
  PresentFrame();
  EXPECT_EQ(KitSoundEffectsStillPending(), 0);
  ASSERT_EQ(PlaySound(loaded_[0], kPlayOnce, 1), 0);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame >= 100; }));
  EXPECT_EQ(IsSoundPlaying(loaded_[0]), 1);
}

TEST_F(SoundTest, EffectsPlayTogetherOnTheirOwnChannels) {
  const int first = LoadRamp("first.wav", sampleRate_ * 4);
  const int second = LoadRamp("second.wav", sampleRate_ * 4);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  PlaySound(first, kPlayLoop, 1);
  PlaySound(second, kPlayLoop, 1);
  ASSERT_TRUE(WaitForBuffers(2));
  EXPECT_EQ(IsSoundPlaying(first), 1);
  EXPECT_EQ(IsSoundPlaying(second), 1);
}

// The music player holds one track at a time. Playing another track takes it over; a track
// that was stopped midway before that resumes from about where it stopped, one that was
// playing starts over. The mixer's library seeks wave tracks to the whole second below the
// place asked for (MP3 tracks, the game's, to the frame), so the check is that the resumed
// track goes on from past its first second and not beyond where it stopped.
TEST_F(SoundTest, ATrackTakesThePlayerAndAStoppedOneResumesWhereItStopped) {
  constexpr int kMixBufferFrames = 1024;
  const int first = LoadRamp("first_track.wav", sampleRate_ * 8);
  const int second = LoadRamp("second_track.wav", sampleRate_ * 8);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  PlaySound(first, kPlayLoop, 1);
  const int twoSecondsIn = sampleRate_ * 2;
  ASSERT_TRUE(WaitUntil([twoSecondsIn] { return g_probe.lastFrame >= twoSecondsIn; }));
  StopSound(first);
  ASSERT_TRUE(WaitForBuffers(2));
  const int stoppedAt = g_probe.lastFrame;

  g_probe.Reset();
  PlaySound(second, kPlayLoop, 1);
  EXPECT_EQ(IsSoundPlaying(second), 1);
  EXPECT_EQ(IsSoundPlaying(first), 0);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame >= 8000; }));
  EXPECT_EQ(g_probe.firstFrame, 0);

  // A buffer of the track taken over may still be on its way when the other one starts: the
  // place a track went on from is read from the buffers after that.
  const auto firstFrameOnceSettled = [] {
    WaitForBuffers(2);
    g_probe.Reset();
    return WaitUntil([] { return g_probe.firstFrame >= 0; }) ? g_probe.firstFrame.load() : -1;
  };
  constexpr int kSettlingFrames = 4 * kMixBufferFrames;
  PlaySound(first, kPlayLoop, 0);
  EXPECT_EQ(IsSoundPlaying(first), 1);
  EXPECT_EQ(IsSoundPlaying(second), 0);
  const int resumedAt = firstFrameOnceSettled();
  EXPECT_GE(resumedAt, sampleRate_) << "resumed, not started over";
  EXPECT_LE(resumedAt, stoppedAt + kSettlingFrames);

  PlaySound(second, kPlayLoop, 0);  // it was playing when taken over: nothing to resume
  const int restartedAt = firstFrameOnceSettled();
  EXPECT_GE(restartedAt, 0);
  EXPECT_LE(restartedAt, kSettlingFrames);
}

// Freeing the track that holds the player silences it; other tracks stay as they were.
TEST_F(SoundTest, FreeingAPlayingTrackSilencesIt) {
  const int track = LoadRamp("freed_track.wav", sampleRate_ * 8);
  ASSERT_GT(track, 0);
  PlaySound(track, kPlayLoop, 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame > 0; }));
  EXPECT_EQ(FreeSound(track), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  ASSERT_TRUE(WaitForBuffers(2));
  g_probe.Reset();
  ASSERT_TRUE(WaitForBuffers(3));
  EXPECT_EQ(g_probe.lastFrame, -1) << "nothing may be heard";
  EXPECT_EQ(PlaySound(track, kPlayLoop, 1), -1);
}

// A new track is read into the memory the last freed track held; the player must hear the
// new file from its start, not what was left there.
TEST_F(SoundTest, ATrackLoadedAfterAnotherWasFreedPlaysItsOwnFile) {
  const int first = LoadRamp("first_track.wav", sampleRate_ * 8);
  ASSERT_GT(first, 0);
  PlaySound(first, kPlayLoop, 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame > 0; }));
  ASSERT_EQ(FreeSound(first), 0);

  constexpr int kOffset = 100000;  // the second file's frames carry positions from here
  std::vector<int16_t> samples;
  for (int i = 0; i < kShortestTrackFrames; ++i) {
    samples.push_back(static_cast<int16_t>((i + kOffset) % kRampPeriod + 1));
    samples.push_back(static_cast<int16_t>((i + kOffset) / kRampPeriod));
  }
  const int second = LoadSound(WriteFile("second_track.wav", PcmWav(2, sampleRate_, samples)).c_str(), 3, -1);
  ASSERT_GT(second, 0);
  loaded_.push_back(second);
  g_probe.Reset();
  PlaySound(second, kPlayLoop, 1);
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame > 0; }));
  EXPECT_GE(g_probe.firstFrame, kOffset);
  EXPECT_LT(g_probe.firstFrame, kOffset + sampleRate_);
}

TEST_F(SoundTest, InvalidAndFreedHandlesDoNothing) {
  const int freed = LoadRamp("freed.wav", sampleRate_);
  ASSERT_GT(freed, 0);
  PlaySound(freed, kPlayLoop, 1);
  FreeSound(freed);
  EXPECT_EQ(IsSoundPlaying(freed), 0);
  // The next load may take the freed handle's place, but never its number.
  const int live = LoadRamp("live.wav", sampleRate_);
  ASSERT_GT(live, 0);
  EXPECT_NE(live, freed);

  for (int handle : {-1, 0, freed, 0x12345678}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(PlaySound(handle, kPlayLoop, 1), -1);
    SetSoundVolume(0, handle);
    StopSound(handle);
    FreeSound(handle);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    EXPECT_EQ(Mix_Playing(-1), 0) << "nothing may start playing";
  }
  PlaySound(live, kPlayOnce, 1);
  EXPECT_EQ(IsSoundPlaying(live), 1) << "the live sound must survive ops on other handles";
  ASSERT_TRUE(WaitUntil([] { return g_probe.lastFrame > 0; }));
}

// The device stays open from one start of the kit to the next; closed in between, the next
// start opens it again and plays.
TEST(SoundRestartTest, AKitStartedAgainAfterItsDeviceClosedPlaysSound) {
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0);
  kit::CloseSoundDevice();  // left open by earlier tests in this process
  ASSERT_EQ(KitEnd(), 0);
  ASSERT_EQ(KitInit(), 0);
  const ScratchDir scratch("sound_restart");
  const std::string path = scratch.File("restart.wav");
  const std::vector<uint8_t> wave = RampWav(22050, 44100);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
  const int handle = LoadSound(path.c_str(), 3, -1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(PlaySound(handle, kPlayOnce, 1), 0);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  FreeSound(handle);
  KitEnd();
}

}  // namespace

// Sound effects by id and the looping music track, through the kit calls they make.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/sounds.h"
#include "test_support.h"
#include "wav_bytes.h"

namespace {

// A mono square wave of the given length in samples at 44.1 kHz.
void WriteWav(const std::string& path, int samples) {
  std::vector<int16_t> wave(static_cast<size_t>(samples));
  // Each run of 50 samples keeps one sign, so the period is 100 samples (441 Hz at 44.1 kHz) at
  // ±10240 (40 * 256). For example, i = 0..49 gives (0) % 2 = 0, so -10240, and i = 50..99 gives
  // +10240.
  for (int i = 0; i < samples; ++i) wave[i] = (i / 50) % 2 ? 40 * 256 : -40 * 256;
  const std::vector<uint8_t> bytes = PcmWav(1, 44100, wave);
  // The range constructor copies every byte, zeros included, so the binary WAV passes intact
  // through the string WriteFile takes.
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Reduces a recording to its operation names, so a whole call sequence is compared in one
// EXPECT_EQ.
std::vector<std::string> Operations(const std::vector<KitCall>& calls) {
  std::vector<std::string> operations;
  for (const KitCall& call : calls) operations.push_back(call.operation);
  return operations;
}

class SoundsTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    dir_ = std::make_unique<ScratchDir>("sounds");
    std::filesystem::create_directories(dir_->path() / "Data02");
    std::filesystem::create_directories(dir_->path() / "Data03");
    WriteWav(dir_->File("Data02/Shot02.wav"), 44100);  // one second: still playing when swung again
    // Music tracks stand in as WAV data under their own names; the loader goes by content.
    WriteWav(dir_->File("Data03/BGM01.mp3"), 44100);
    // Only tracks 1 and 3 get files. The other tracks still issue their load and volume calls,
    // which is all the load test checks, and ChangeBgm(6) finds nothing.
    WriteWav(dir_->File("Data03/BGM03.mp3"), 44100);
    previous_ = std::filesystem::current_path();
    // The loader's paths are relative, so they resolve inside the scratch directory only while it
    // is current. TearDown restores the old directory.
    std::filesystem::current_path(dir_->path());
    // Zeroing lets a test tell an id the loader never touches (0) from one whose file was missing
    // (-1).
    std::fill(std::begin(Sounds), std::end(Sounds), 0);
    // With id 0 stored, the first ChangeBgm(1) is a change, not the same track already going.
    CurrentMusic = {0, 0};
    LoadSoundEffects();
  }
  void TearDown() override {
    // Restored before the base TearDown, in reverse of SetUp's order.
    std::filesystem::current_path(previous_);
    HeadlessKitTest::TearDown();
  }
  std::unique_ptr<ScratchDir> dir_;
  std::filesystem::path previous_;
};

TEST_F(SoundsTest, EffectsLoadWithTheirVolumesAndMissingOnesAreSilent) {
  EXPECT_GT(Sounds[12], 0);
  EXPECT_EQ(Sounds[11], -1);  // no file
  EXPECT_EQ(Sounds[2], 0);    // no effect has this id
  PlaySe(11);                 // plays nothing, harms nothing
  EXPECT_EQ(IsSoundPlaying(Sounds[11]), 0);
}

struct SoundLoad {
  int id;
  const char* path;
  int volume;
};

// Each effect and track is loaded as LoadSound(path, 3, -1), then given its own volume.
void ExpectLoadsAndVolumes(const std::vector<KitCall>& calls, const SoundLoad& expected, int handle) {
  // Calls come in load-then-volume pairs, so an odd count means a load without its volume.
  ASSERT_EQ(calls.size() % 2, 0u);
  for (size_t i = 0; i < calls.size(); i += 2) {
    // Stepping by two visits only load positions, and the match is on the loaded path.
    if (calls[i].text != expected.path) continue;
    EXPECT_EQ(calls[i].operation, "LoadSound");
    EXPECT_EQ(calls[i].args, (std::vector<double>{3, -1}));
    EXPECT_EQ(calls[i + 1].operation, "SetSoundVolume");
    EXPECT_EQ(calls[i + 1].args, (std::vector<double>{double(expected.volume), double(handle)}));
    return;
  }
  // Reached only when no pair's load names the expected path.
  ADD_FAILURE() << expected.path << " is never loaded";
}

TEST_F(SoundsTest, EveryEffectAndTrackLoadsFromItsPathAtItsVolume) {
  const SoundLoad effects[] = {
      {1, "Data02/Sys04.wav", 160},  {11, "Data02/Shot01.wav", 160}, {12, "Data02/Shot02.wav", 140},
      {13, "Data02/Hit01.wav", 160}, {14, "Data02/Hit02.wav", 160},  {15, "Data02/Shot04.wav", 160},
      {21, "Data02/Exp01.wav", 130}, {22, "Data02/Exp02.wav", 140},  {23, "Data02/Exp03.wav", 150},
      {24, "Data02/Exp04.wav", 160}, {25, "Data02/Exp05.wav", 150},
  };
  KitStartRecording();
  LoadSoundEffects();
  // This second load replaces the handles stored in SetUp, and Sounds is read afterwards, so each
  // expected handle is the one recorded here.
  KitStopRecording();
  const std::vector<KitCall> effectCalls = KitRecordedCalls();
  // Eleven effects make exactly 22 calls, so a missing file is tried once and gets no extra calls.
  ASSERT_EQ(effectCalls.size(), 2 * std::size(effects));
  for (size_t i = 0; i < std::size(effects); ++i) {
    SCOPED_TRACE(effects[i].path);
    EXPECT_EQ(effectCalls[2 * i].text, effects[i].path) << "loaded out of order";
    ExpectLoadsAndVolumes(effectCalls, effects[i], Sounds[effects[i].id]);
  }

  const SoundLoad tracks[] = {
      {1, "Data03/BGM01.mp3", 150}, {2, "Data03/BGM02.mp3", 120}, {3, "Data03/BGM03.mp3", 200},
      {4, "Data03/BGM04.mp3", 200}, {5, "Data03/BGM05.mp3", 200}, {7, "Data03/BGM07.mp3", 200},
      {8, "Data03/BGM08.mp3", 240}, {9, "Data03/BGM09.mp3", 240}, {10, "Data03/BGM10.mp3", 220},
  };
  for (const SoundLoad& track : tracks) {
    SCOPED_TRACE(track.path);
    KitStartRecording();
    ChangeBgm(track.id);
    KitStopRecording();
    std::vector<KitCall> loads;
    // ChangeBgm also frees and plays, so only the load and volume calls are kept to form the one
    // pair the helper expects.
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "LoadSound" || call.operation == "SetSoundVolume") loads.push_back(call);
    }
    ASSERT_EQ(loads.size(), 2u);
    // CurrentMusic.handle is read after the change, so it is the new track's handle.
    ExpectLoadsAndVolumes(loads, track, CurrentMusic.handle);
  }
}

TEST_F(SoundsTest, AnEffectStillPlayingRestartsInsteadOfOverlapping) {
  PlaySe(12);
  // No frames pass between the two plays, and the file lasts one second, so it is still sounding.
  ASSERT_EQ(IsSoundPlaying(Sounds[12]), 1);
  KitStartRecording();
  PlaySe(12);
  KitStopRecording();
  EXPECT_EQ(Operations(KitRecordedCalls()), (std::vector<std::string>{"IsSoundPlaying", "StopSound", "PlaySound"}));
  // The effect is played with its handle followed by 1 and 1, where the music below passes 3 and
  // 1.
  EXPECT_EQ(KitRecordedCalls()[2].args, (std::vector<double>{double(Sounds[12]), 1, 1}));
  EXPECT_EQ(IsSoundPlaying(Sounds[12]), 1);
}

TEST_F(SoundsTest, ChangeBgmLoadsLoopsAndKeepsTheSameTrackGoing) {
  KitStartRecording();
  ChangeBgm(1);
  KitStopRecording();
  // FreeSound comes first even when the stored handle is still 0 from SetUp.
  EXPECT_EQ(Operations(KitRecordedCalls()),
            (std::vector<std::string>{"FreeSound", "LoadSound", "SetSoundVolume", "PlaySound"}));
  EXPECT_EQ(KitRecordedCalls()[1].text, "Data03/BGM01.mp3");
  EXPECT_EQ(KitRecordedCalls()[2].args[0], 150);
  EXPECT_EQ(KitRecordedCalls()[3].args, (std::vector<double>{double(CurrentMusic.handle), 3, 1}));
  // Kept because a later ChangeBgm replaces CurrentMusic.handle.
  const int track = CurrentMusic.handle;
  ASSERT_EQ(IsSoundPlaying(track), 1);

  KitStartRecording();
  ChangeBgm(1);
  KitStopRecording();
  // Asking again for the playing track's id makes no kit call at all.
  EXPECT_TRUE(KitRecordedCalls().empty());

  // Pause and resume, as the pause overlay does: the same track, not a new one.
  StopSound(CurrentMusic.handle);
  EXPECT_EQ(IsSoundPlaying(track), 0);
  PlaySound(CurrentMusic.handle, kPlayLoop, 0);
  EXPECT_EQ(IsSoundPlaying(track), 1);

  // The missing track still stops the old one and is recorded as the current id.
  ChangeBgm(6);  // no track: silence
  EXPECT_EQ(IsSoundPlaying(track), 0);
  EXPECT_EQ(CurrentMusic.id, 6);
  ChangeBgm(3);
  // A missing track does not block the next change: track 3 loads and plays.
  EXPECT_EQ(IsSoundPlaying(CurrentMusic.handle), 1);
  EXPECT_EQ(CurrentMusic.id, 3);
}

}  // namespace

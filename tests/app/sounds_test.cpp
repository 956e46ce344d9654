// Sound effects by id and the looping music track, through the kit calls they make.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/sounds.h"
#include "platform/kit.h"
#include "platform/kit_record.h"
#include "test_support.h"

namespace {

// A mono 16-bit WAV of the given length in samples at 44.1 kHz.
void WriteWav(const std::string& path, int samples) {
  std::string data(samples * 2, '\0');
  for (int i = 0; i < samples; ++i) data[2 * i + 1] = static_cast<char>((i / 50) % 2 ? 40 : -40);
  std::string file = "RIFF";
  const auto put32 = [&file](uint32_t v) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>(v >> (8 * i));
  };
  const auto put16 = [&file](uint16_t v) {
    file += static_cast<char>(v);
    file += static_cast<char>(v >> 8);
  };
  put32(36 + data.size());
  file += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(44100);
  put32(88200);
  put16(2);
  put16(16);
  file += "data";
  put32(data.size());
  file += data;
  WriteFile(path, file);
}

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
    WriteWav(dir_->File("Data03/BGM03.mp3"), 44100);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_->path());
    std::fill(std::begin(Sounds), std::end(Sounds), 0);
    CurrentMusic = {0, 0};
    LoadSoundEffects();
  }
  void TearDown() override {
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

TEST_F(SoundsTest, AnEffectStillPlayingRestartsInsteadOfOverlapping) {
  PlaySe(12);
  ASSERT_EQ(IsSoundPlaying(Sounds[12]), 1);
  KitStartRecording();
  PlaySe(12);
  KitStopRecording();
  EXPECT_EQ(Operations(KitRecordedCalls()), (std::vector<std::string>{"IsSoundPlaying", "StopSound", "PlaySound"}));
  EXPECT_EQ(KitRecordedCalls()[2].args, (std::vector<double>{double(Sounds[12]), 1, 1}));
  EXPECT_EQ(IsSoundPlaying(Sounds[12]), 1);
}

TEST_F(SoundsTest, ChangeBgmLoadsLoopsAndKeepsTheSameTrackGoing) {
  KitStartRecording();
  ChangeBgm(1);
  KitStopRecording();
  EXPECT_EQ(Operations(KitRecordedCalls()),
            (std::vector<std::string>{"FreeSound", "LoadSound", "SetSoundVolume", "PlaySound"}));
  EXPECT_EQ(KitRecordedCalls()[1].text, "Data03/BGM01.mp3");
  EXPECT_EQ(KitRecordedCalls()[2].args[0], 150);
  EXPECT_EQ(KitRecordedCalls()[3].args, (std::vector<double>{double(CurrentMusic.handle), 3, 1}));
  const int track = CurrentMusic.handle;
  ASSERT_EQ(IsSoundPlaying(track), 1);

  KitStartRecording();
  ChangeBgm(1);
  KitStopRecording();
  EXPECT_TRUE(KitRecordedCalls().empty());

  // Pause and resume, as the pause overlay does: the same track, not a new one.
  StopSound(CurrentMusic.handle);
  EXPECT_EQ(IsSoundPlaying(track), 0);
  PlaySound(CurrentMusic.handle, kPlayLoop, 0);
  EXPECT_EQ(IsSoundPlaying(track), 1);

  ChangeBgm(6);  // no track: silence
  EXPECT_EQ(IsSoundPlaying(track), 0);
  EXPECT_EQ(CurrentMusic.id, 6);
  ChangeBgm(3);
  EXPECT_EQ(IsSoundPlaying(CurrentMusic.handle), 1);
  EXPECT_EQ(CurrentMusic.id, 3);
}

}  // namespace

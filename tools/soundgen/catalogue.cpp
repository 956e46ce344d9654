#include "tools/soundgen/catalogue.h"

#include "facts/sound_files.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {

const std::vector<Asset>& AllAssets() {
  static const std::vector<Asset> assets = {
      {"Sys04.wav", FileFormat::kWav, MakeExtraLife, nullptr, 0, Role::kEvent},
      {"Shot01.wav", FileFormat::kWav, MakeRapidShot, nullptr, 0, Role::kAction},
      {"Shot02.wav", FileFormat::kWav, MakeBladeSwing, nullptr, 0, Role::kAction},
      {"Hit01.wav", FileFormat::kWav, MakeShotImpact, nullptr, 0, Role::kAction},
      {"Hit02.wav", FileFormat::kWav, MakeBladeImpact, nullptr, 0, Role::kAction},
      {"Shot04.wav", FileFormat::kWav, MakeChargeBeam, nullptr, 0, Role::kEvent},
      {"Exp01.wav", FileFormat::kWav, MakeHitPop, nullptr, 0, Role::kAction},
      {"Exp02.wav", FileFormat::kWav, MakeSmallExplosion, nullptr, 0, Role::kAction},
      {"Exp03.wav", FileFormat::kWav, MakeMediumExplosion, nullptr, 0, Role::kEvent},
      {"Exp04.wav", FileFormat::kWav, MakeLargeExplosion, nullptr, 0, Role::kEvent},
      {"Exp05.wav", FileFormat::kWav, MakeBarrierRaised, nullptr, 0, Role::kEvent},
      {"BGM01.mp3", FileFormat::kMp3, nullptr, ComposeStage1, 101, Role::kMusic},
      {"BGM02.mp3", FileFormat::kMp3, nullptr, ComposeStage2, 102, Role::kMusic},
      {"BGM03.mp3", FileFormat::kMp3, nullptr, ComposeStage3, 103, Role::kMusic},
      {"BGM04.mp3", FileFormat::kMp3, nullptr, ComposeStage4, 104, Role::kMusic},
      {"BGM05.mp3", FileFormat::kMp3, nullptr, ComposeStage5, 105, Role::kMusic},
      {"BGM07.mp3", FileFormat::kMp3, nullptr, ComposeBoss, 107, Role::kMusic},
      {"BGM08.mp3", FileFormat::kMp3, nullptr, ComposeFinalBoss, 108, Role::kMusic},
      {"BGM09.mp3", FileFormat::kMp3, nullptr, ComposeEpilogue, 109, Role::kMusic},
      {"BGM10.mp3", FileFormat::kMp3, nullptr, ComposeStaffRoll, 110, Role::kMusic},
  };
  return assets;
}

int GameVolume(const Asset& asset) { return GameVolumeOfFile(asset.fileName); }

}  // namespace soundgen

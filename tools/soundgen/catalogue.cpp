#include "tools/soundgen/catalogue.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {

// The volumes are the ones the game sets for each file; they are fixed by the game's
// design, so the loudness the player hears is placed in the files themselves.
const std::vector<Asset>& AllAssets() {
  static const std::vector<Asset> assets = {
      {"Sys04.wav", FileFormat::kWav, MakeExtraLife, nullptr, 0, 160, Role::kEvent},
      {"Shot01.wav", FileFormat::kWav, MakeRapidShot, nullptr, 0, 160, Role::kAction},
      {"Shot02.wav", FileFormat::kWav, MakeBladeSwing, nullptr, 0, 140, Role::kAction},
      {"Hit01.wav", FileFormat::kWav, MakeShotImpact, nullptr, 0, 160, Role::kAction},
      {"Hit02.wav", FileFormat::kWav, MakeBladeImpact, nullptr, 0, 160, Role::kAction},
      {"Shot04.wav", FileFormat::kWav, MakeChargeBeam, nullptr, 0, 160, Role::kEvent},
      {"Exp01.wav", FileFormat::kWav, MakeHitPop, nullptr, 0, 130, Role::kAction},
      {"Exp02.wav", FileFormat::kWav, MakeSmallExplosion, nullptr, 0, 140, Role::kAction},
      {"Exp03.wav", FileFormat::kWav, MakeMediumExplosion, nullptr, 0, 150, Role::kEvent},
      {"Exp04.wav", FileFormat::kWav, MakeLargeExplosion, nullptr, 0, 160, Role::kEvent},
      {"Exp05.wav", FileFormat::kWav, MakeBarrierRaised, nullptr, 0, 150, Role::kEvent},
      {"BGM01.mp3", FileFormat::kMp3, nullptr, ComposeStage1, 101, 150, Role::kMusic},
      {"BGM02.mp3", FileFormat::kMp3, nullptr, ComposeStage2, 102, 120, Role::kMusic},
      {"BGM03.mp3", FileFormat::kMp3, nullptr, ComposeStage3, 103, 200, Role::kMusic},
      {"BGM04.mp3", FileFormat::kMp3, nullptr, ComposeStage4, 104, 200, Role::kMusic},
      {"BGM05.mp3", FileFormat::kMp3, nullptr, ComposeStage5, 105, 200, Role::kMusic},
      {"BGM07.mp3", FileFormat::kMp3, nullptr, ComposeBoss, 107, 200, Role::kMusic},
      {"BGM08.mp3", FileFormat::kMp3, nullptr, ComposeFinalBoss, 108, 240, Role::kMusic},
      {"BGM09.mp3", FileFormat::kMp3, nullptr, ComposeEpilogue, 109, 240, Role::kMusic},
      {"BGM10.mp3", FileFormat::kMp3, nullptr, ComposeStaffRoll, 110, 220, Role::kMusic},
  };
  return assets;
}

}  // namespace soundgen

#include "tools/soundgen/catalogue.h"

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {

const std::vector<Asset>& AllAssets() {
  static const std::vector<Asset> assets = {
      {"Sys04.wav", FileFormat::kWav, MakeExtraLife, nullptr, 0},
      {"Shot01.wav", FileFormat::kWav, MakeRapidShot, nullptr, 0},
      {"Shot02.wav", FileFormat::kWav, MakeBladeSwing, nullptr, 0},
      {"Hit01.wav", FileFormat::kWav, MakeShotImpact, nullptr, 0},
      {"Hit02.wav", FileFormat::kWav, MakeBladeImpact, nullptr, 0},
      {"Shot04.wav", FileFormat::kWav, MakeChargeBeam, nullptr, 0},
      {"Exp01.wav", FileFormat::kWav, MakeShipHit, nullptr, 0},
      {"Exp02.wav", FileFormat::kWav, MakeSmallExplosion, nullptr, 0},
      {"Exp03.wav", FileFormat::kWav, MakeMediumExplosion, nullptr, 0},
      {"Exp04.wav", FileFormat::kWav, MakeLargeExplosion, nullptr, 0},
      {"Exp05.wav", FileFormat::kWav, MakeBarrierRaised, nullptr, 0},
      {"BGM01.mp3", FileFormat::kMp3, nullptr, ComposeStage1, 101},
      {"BGM02.mp3", FileFormat::kMp3, nullptr, ComposeStage2, 102},
      {"BGM03.mp3", FileFormat::kMp3, nullptr, ComposeStage3, 103},
      {"BGM04.mp3", FileFormat::kMp3, nullptr, ComposeStage4, 104},
      {"BGM05.mp3", FileFormat::kMp3, nullptr, ComposeStage5, 105},
      {"BGM07.mp3", FileFormat::kMp3, nullptr, ComposeBoss, 107},
      {"BGM08.mp3", FileFormat::kMp3, nullptr, ComposeFinalBoss, 108},
      {"BGM09.mp3", FileFormat::kMp3, nullptr, ComposeEpilogue, 109},
      {"BGM10.mp3", FileFormat::kMp3, nullptr, ComposeStaffRoll, 110},
  };
  return assets;
}

}  // namespace soundgen

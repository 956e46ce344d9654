/*
 * Lists every generated file with its format, maker, seed and role. It also maps a role to a
 * target loudness from heard_levels.h and a file to the volume the game plays it at. Effects carry
 * makeEffect with a null compose and seed 0. Music carries compose with a null makeEffect and a
 * seed of 100 plus its file number, for example 107 for BGM07.mp3. IsMusic tells callers which
 * pointer is set for a role.
 */
#include "tools/soundgen/catalogue.h"

#include "facts/sound_files.h"
#include "tools/soundgen/heard_levels.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {

const std::vector<Asset>& AllAssets() {
  // A function-local static is built once on the first call, with thread-safe initialisation, and
  // every later call returns the same vector.
  static const std::vector<Asset> assets = {
      {"Sys04.wav", FileFormat::kWav, MakeExtraLife, nullptr, 0, Role::kEvent},
      {"Shot01.wav", FileFormat::kWav, MakeRapidShot, nullptr, 0, Role::kPlayerRepeat},
      {"Shot02.wav", FileFormat::kWav, MakeBladeSwing, nullptr, 0, Role::kPlayerRepeat},
      {"Hit01.wav", FileFormat::kWav, MakeShotImpact, nullptr, 0, Role::kAction},
      {"Hit02.wav", FileFormat::kWav, MakeBladeImpact, nullptr, 0, Role::kAction},
      {"Shot04.wav", FileFormat::kWav, MakeChargeBeam, nullptr, 0, Role::kEvent},
      {"Exp01.wav", FileFormat::kWav, MakeHitPop, nullptr, 0, Role::kAction},
      {"Exp02.wav", FileFormat::kWav, MakeSmallExplosion, nullptr, 0, Role::kAction},
      {"Exp03.wav", FileFormat::kWav, MakeMediumExplosion, nullptr, 0, Role::kEvent},
      {"Exp04.wav", FileFormat::kWav, MakeLargeExplosion, nullptr, 0, Role::kEvent},
      {"Exp05.wav", FileFormat::kWav, MakeBarrierRaised, nullptr, 0, Role::kEvent},
      {"BGM01.mp3", FileFormat::kMp3, nullptr, ComposeStage1, 101, Role::kStageMusic},
      {"BGM02.mp3", FileFormat::kMp3, nullptr, ComposeStage2, 102, Role::kStageMusic},
      {"BGM03.mp3", FileFormat::kMp3, nullptr, ComposeStage3, 103, Role::kStageMusic},
      {"BGM04.mp3", FileFormat::kMp3, nullptr, ComposeStage4, 104, Role::kStageMusic},
      {"BGM05.mp3", FileFormat::kMp3, nullptr, ComposeStage5, 105, Role::kStageMusic},
      {"BGM07.mp3", FileFormat::kMp3, nullptr, ComposeBoss, 107, Role::kBossMusic},
      {"BGM08.mp3", FileFormat::kMp3, nullptr, ComposeFinalBoss, 108, Role::kBossMusic},
      {"BGM09.mp3", FileFormat::kMp3, nullptr, ComposeEpilogue, 109, Role::kClosingMusic},
      {"BGM10.mp3", FileFormat::kMp3, nullptr, ComposeStaffRoll, 110, Role::kClosingMusic},
  };
  return assets;
}

bool IsMusic(Role role) {
  // kPlayerRepeat, kAction and kEvent are effects, and they use makeEffect.
  return role == Role::kStageMusic || role == Role::kBossMusic || role == Role::kClosingMusic;
}

float HeardLufs(Role role) {
  switch (role) {
    case Role::kBossMusic:
      return kBossMusicHeardLufs;
    case Role::kClosingMusic:
      return kClosingMusicHeardLufs;
    case Role::kPlayerRepeat:
      return kPlayerRepeatHeardLufs;
    case Role::kAction:
      return kActionHeardLufs;
    // The default covers kStageMusic and also kEvent, so kEvent returns the stage-music level.
    default:
      return kStageMusicHeardLufs;
  }
}

// The volume depends only on the file name, so the names in AllAssets decide which volume each
// asset gets.
int GameVolume(const Asset& asset) { return GameVolumeOfFile(asset.fileName); }

}  // namespace soundgen

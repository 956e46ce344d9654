// Every file the generator writes, with how it is made.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/song.h"

namespace soundgen {

enum class FileFormat { kWav, kMp3 };

// What a sound is for, which decides how loud it is heard against the others.
enum class Role {
  kStageMusic,
  kBossMusic,
  kClosingMusic,  // the epilogue and the staff roll
  kPlayerRepeat,  // the ship's shots and blade swings, repeating while a key is held
  kAction,        // hits and explosions: heard many times a second over the music
  kEvent,         // rarer events that set their own level
};

bool IsMusic(Role role);

// The loudness a sound of this role is heard at (see heard_levels.h); not for kEvent.
float HeardLufs(Role role);

// An effect is made by `makeEffect`; a piece of music is composed by `compose` and
// rendered with `seed`.
struct Asset {
  std::string fileName;
  FileFormat format;
  Sound (*makeEffect)();
  Song (*compose)();
  uint32_t seed;
  Role role;
};

const std::vector<Asset>& AllAssets();

// The volume (0..255) the game plays the file at, so that the file's own level can be
// chosen for how it is heard.
int GameVolume(const Asset& asset);

}  // namespace soundgen

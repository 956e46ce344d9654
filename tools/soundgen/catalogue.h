// Every file the generator writes, with how it is made.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/song.h"

namespace soundgen {

enum class FileFormat { kWav, kMp3 };

// What an effect is for, which decides how loud it must be against the music.
enum class Role {
  kMusic,
  kAction,  // shots, hits and small explosions: heard many times a second over the music
  kEvent,   // rarer events that set their own level
};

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

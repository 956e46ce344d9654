// Every file the generator writes, with how it is made.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/audio.h"
#include "tools/soundgen/song.h"

namespace soundgen {

enum class FileFormat { kWav, kMp3 };

// An effect is made by `makeEffect`; a piece of music is composed by `compose` and
// rendered with `seed`.
struct Asset {
  std::string fileName;
  FileFormat format;
  Sound (*makeEffect)();
  Song (*compose)();
  uint32_t seed;
};

const std::vector<Asset>& AllAssets();

}  // namespace soundgen

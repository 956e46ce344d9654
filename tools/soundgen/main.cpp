// vortane_soundgen OUTDIR [--only NAME,NAME...] [--report] [--mix] [--pictures DIR]
//
// Writes the game's sound effects (16-bit WAV) and music (MP3) into OUTDIR. Everything is
// synthesized from fixed seeds, so every run writes the same bytes.
//   --only      write just the named files
//   --report    print the length and levels of each file
//   --pictures  also draw each sound's waveform and spectrogram as a PNG into DIR
//   --mix       print the level of every part of each piece of music, for balancing
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/inspection.h"
#include "tools/soundgen/music.h"
#include "tools/soundgen/output_files.h"

namespace {

// This is the bitrate handed to WriteMp3, used only for MP3 assets.
constexpr int kMusicKilobitsPerSecond = 160;

// Filled by ParseOptions. An empty only set means every asset is written, and an empty picturesDir
// means no pictures are drawn.
struct Options {
  std::string outputDir;
  std::set<std::string> only;
  bool report = false;
  bool mixReport = false;
  std::string picturesDir;
};

// --only and --pictures take the next argument only when one exists; otherwise they fall through
// to the rejection. The first argument without a leading "--" becomes OUTDIR, and a second such
// argument, or any unknown flag, fails the parse.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--only" && i + 1 < argc) {
      std::istringstream names(argv[++i]);
      // Empty names are skipped and the set merges duplicates, so "a,,b,a," yields {a, b}.
      for (std::string name; std::getline(names, name, ',');) {
        if (!name.empty()) options.only.insert(name);
      }
    } else if (argument == "--report") {
      options.report = true;
    } else if (argument == "--mix") {
      options.mixReport = true;
    } else if (argument == "--pictures" && i + 1 < argc) {
      options.picturesDir = argv[++i];
    } else if (options.outputDir.empty() && argument.rfind("--", 0) != 0) {
      options.outputDir = argument;
    } else {
      return false;
    }
  }
  return !options.outputDir.empty();
}

// Every requested name is checked before returning, so all unknown names are reported in a single
// run.
bool KnowsEveryName(const std::set<std::string>& names) {
  bool known = true;
  for (const std::string& name : names) {
    bool found = false;
    for (const soundgen::Asset& asset : soundgen::AllAssets()) found = found || asset.fileName == name;
    if (!found) std::fprintf(stderr, "vortane_soundgen: no sound is called %s\n", name.c_str());
    known = known && found;
  }
  return known;
}

void PrintPartLevels(const soundgen::Song& song, uint32_t seed) {
  for (const auto& [part, level] : song.MeasureParts(seed)) std::printf("    %-10s %6.1f dBFS\n", part.c_str(), level);
}

soundgen::Sound MakeSound(const soundgen::Asset& asset, const Options& options) {
  if (asset.makeEffect != nullptr) {
    soundgen::Sound sound = asset.makeEffect();
    // Event effects keep their synthesized level. Every other effect is scaled to its role's heard
    // loudness at the asset's game volume.
    if (asset.role != soundgen::Role::kEvent) {
      soundgen::SetHeardLevel(sound, soundgen::GameVolume(asset), soundgen::HeardLufs(asset.role));
    }
    return sound;
  }
  // Music comes from compose() and is finished with the asset's seed. With --mix, the part levels
  // are printed first using that same seed.
  const soundgen::Song song = asset.compose();
  if (options.mixReport) PrintPartLevels(song, asset.seed);
  return soundgen::FinishTrack(song, asset.seed, soundgen::GameVolume(asset), soundgen::HeardLufs(asset.role));
}

bool WriteAsset(const soundgen::Asset& asset, const Options& options) {
  const soundgen::Sound sound = MakeSound(asset, options);
  const std::string path = (std::filesystem::path(options.outputDir) / asset.fileName).string();
  // The MP3 format alone marks an asset as music. That flag chooses the encoder and is also passed
  // as the loops flag to the report and picture functions.
  const bool isMusic = asset.format == soundgen::FileFormat::kMp3;
  const bool written =
      isMusic ? soundgen::WriteMp3(sound, path, kMusicKilobitsPerSecond) : soundgen::WriteWav16(sound, path);
  // A failed write skips the report and the picture, and returning false ends the whole run in
  // main.
  if (!written) {
    std::fprintf(stderr, "vortane_soundgen: could not write %s\n", path.c_str());
    return false;
  }
  if (options.report) {
    std::printf("%s\n", soundgen::DescribeLevels(asset.fileName, sound, isMusic).c_str());
    std::printf("    %s\n", soundgen::DescribeBands(sound).c_str());
    std::printf("    %s\n", soundgen::DescribeLoudness(sound, soundgen::GameVolume(asset), isMusic).c_str());
  }
  if (!options.picturesDir.empty()) {
    const std::string picture = (std::filesystem::path(options.picturesDir) / (asset.fileName + ".png")).string();
    // The picture's result is ignored, so a failed PNG does not stop the run.
    soundgen::WriteSoundPicture(sound, isMusic, picture);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: vortane_soundgen OUTDIR [--only NAME,NAME...] [--report] [--mix] [--pictures DIR]\n");
    return 2;
  }
  // Unknown names exit with code 2 before any directory is created.
  if (!KnowsEveryName(options.only)) return 2;
  std::error_code error;
  // The error_code overload keeps directory failures from throwing; any problem is left to the
  // writes that follow.
  std::filesystem::create_directories(options.outputDir, error);
  if (!options.picturesDir.empty()) std::filesystem::create_directories(options.picturesDir, error);
  try {
    // Assets are written in AllAssets order. The first failed write returns 1, and the assets
    // after it are not written.
    for (const soundgen::Asset& asset : soundgen::AllAssets()) {
      if (!options.only.empty() && options.only.count(asset.fileName) == 0) continue;
      if (!WriteAsset(asset, options)) return 1;
    }
  } catch (const std::exception& failure) {
    // An exception from synthesis or writing is printed with its message and exits with code 1.
    std::fprintf(stderr, "vortane_soundgen: %s\n", failure.what());
    return 1;
  }
  return 0;
}

#include "tools/soundgen/mixdown.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Every track is brought to the same perceived level, with peaks kept clear of full
// scale even after MP3 encoding has added its small overshoots.
constexpr float kMusicLevelDecibels = -17.0f;
constexpr float kMusicCeilingDecibels = -2.0f;

}  // namespace

Sound FinishTrack(const Song& song, uint32_t seed) {
  Sound sound = song.Render(seed);
  MasterToLevel(sound, kMusicLevelDecibels, kMusicCeilingDecibels);
  return sound;
}

}  // namespace soundgen

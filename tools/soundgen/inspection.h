// Looking at what was made: levels for the build log and pictures of the sound.
#pragma once

#include <string>

#include "tools/soundgen/audio.h"

namespace soundgen {

// One line: length, peak and RMS level and, for loops, the jump across the seam.
std::string DescribeLevels(const std::string& name, const Sound& sound, bool loops);

// Levels in five bands, from the deep bass to the air, to judge the tonal balance.
std::string DescribeBands(const Sound& sound);

// Loudness as measured for mastering: LUFS in the file and as the game plays it at
// `gameVolume`; for music also the loudness range, the 4 kHz octave against the 1 kHz
// one, the share of energy under 30 Hz and the width of the stereo image.
std::string DescribeLoudness(const Sound& sound, int gameVolume, bool music);

// A PNG with the waveform, a spectrogram and, for loops, a close view of the seam
// (the last samples followed by the first).
bool WriteSoundPicture(const Sound& sound, bool loops, const std::string& path);

}  // namespace soundgen

// Writing finished sounds: 16-bit PCM WAV for the effects, MP3 for the music.
#pragma once

#include <string>

#include "tools/soundgen/audio.h"

namespace soundgen {

bool WriteWav16(const Sound& sound, const std::string& path);

// Encodes a stereo sound as constant-bitrate MP3 with an encoder-delay tag, so that
// decoders that honour the tag give back exactly the samples that went in: the music
// loops from its last sample straight into its first.
bool WriteMp3(const Sound& stereo, const std::string& path, int kilobitsPerSecond);

}  // namespace soundgen

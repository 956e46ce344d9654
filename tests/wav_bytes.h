// The WAV files the sound tests feed the kit: 16-bit PCM, built in memory.
#pragma once

#include <cstdint>
#include <vector>

// A complete file: RIFF header, format block and the samples, interleaved by channel.
std::vector<uint8_t> PcmWav(int channels, int sampleRate, const std::vector<int16_t>& samples);

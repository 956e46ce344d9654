/*
 * Writes a Sound as a 16-bit PCM WAV file. The whole file is built in memory first: the 44-byte
 * RIFF header, then every sample as a little-endian integer. It is then written in one call. The
 * sample rate is always kSampleRate, and the channel count comes from the Sound.
 */
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/output_files.h"

namespace soundgen {

namespace {

// Writes the lowest byte first, one byte for each unit of size.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters, with no terminator, so tag must have at least four.
void PutTag(std::vector<uint8_t>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

// Out-of-range floats clip: 1.2 scales to 39320 and becomes 32767. The range is symmetric, so
// -32768 is never produced. A NaN sample becomes 32767, because fmin returns its non-NaN argument.
int16_t ToPcm16(float sample) {
  const float scaled = std::round(sample * 32767.0f);
  return static_cast<int16_t>(std::fmax(-32767.0f, std::fmin(32767.0f, scaled)));
}

}  // namespace

// For stereo, blockAlign is 4 bytes per frame, and dataBytes is two bytes per float in samples.
bool WriteWav16(const Sound& sound, const std::string& path) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  const uint32_t blockAlign = static_cast<uint32_t>(sound.channels * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);  // PCM
  PutLittleEndian(bytes, static_cast<uint32_t>(sound.channels), 2);
  PutLittleEndian(bytes, kSampleRate, 4);
  PutLittleEndian(bytes, kSampleRate * blockAlign, 4);
  PutLittleEndian(bytes, blockAlign, 2);
  PutLittleEndian(bytes, 16, 2);
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataBytes, 4);
  // Casting to uint16_t keeps the two's-complement bits of negative samples.
  for (float sample : sound.samples) PutLittleEndian(bytes, static_cast<uint16_t>(ToPcm16(sample)), 2);

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // False if the file could not be opened or the write failed.
  return static_cast<bool>(file);
}

}  // namespace soundgen

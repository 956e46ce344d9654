/*
 * Builds a complete 16-bit PCM WAV file in memory: the RIFF header, the format chunk and the data
 * chunk, each number written low byte first. The samples are copied in the order given, so callers
 * interleave the channels themselves.
 */
#include "wav_bytes.h"

namespace {

// Writes the low `size` bytes of value, least significant first.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Takes the five-character array of a string literal but writes only the four tag letters, not its
// terminator.
void PutTag(std::vector<uint8_t>& bytes, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> PcmWav(int channels, int sampleRate, const std::vector<int16_t>& samples) {
  const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
  const auto frameSize = static_cast<uint32_t>(channels * 2);
  std::vector<uint8_t> bytes;
  PutTag(bytes, "RIFF");
  // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header, hence 36. For example, 6 samples give 12 data bytes, a field of 48 and a
  // 56-byte file.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);  // format block size
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * frameSize, 4);  // bytes per second
  PutLittleEndian(bytes, frameSize, 2);
  PutLittleEndian(bytes, 16, 2);  // bits per sample
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataSize, 4);
  // The cast to uint16_t keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
  return bytes;
}

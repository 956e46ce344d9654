/*
 * Encodes a stereo float sound as constant-bitrate MP3 through LAME. WriteMp3 opens a configured
 * encoder, then EncodeAll feeds it the sound in 8192-frame chunks converted to 16-bit PCM and
 * flushes the rest. PutTagFrame then overwrites the stream's first bytes with the finished tag
 * frame, and the whole buffer goes to disk in one write. The tag can only be written after the
 * flush, because only then does the encoder know the totals it records.
 */
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/output_files.h"

namespace soundgen {

namespace {

constexpr int kEncodeChunkFrames = 8192;

int16_t ToPcm16(float sample) {
  // Rounds to the nearest step and clamps symmetrically, so -32768 never occurs; for example 1.2
  // scales to 39320 and comes out as 32767.
  const float scaled = std::round(sample * 32767.0f);
  return static_cast<int16_t>(std::fmax(-32767.0f, std::fmin(32767.0f, scaled)));
}

lame_t OpenEncoder(int kilobitsPerSecond) {
  lame_t encoder = lame_init();
  if (encoder == nullptr) return nullptr;
  lame_set_in_samplerate(encoder, kSampleRate);
  lame_set_out_samplerate(encoder, kSampleRate);
  lame_set_num_channels(encoder, 2);
  lame_set_mode(encoder, JOINT_STEREO);
  lame_set_brate(encoder, kilobitsPerSecond);
  lame_set_VBR(encoder, vbr_off);
  lame_set_quality(encoder, 5);
  // The first frame becomes the tag that tells decoders the encoder delay and padding.
  lame_set_bWriteVbrTag(encoder, 1);
  if (lame_init_params(encoder) < 0) {
    lame_close(encoder);
    return nullptr;
  }
  return encoder;
}

bool EncodeAll(lame_t encoder, const Sound& stereo, std::vector<uint8_t>& mp3) {
  std::vector<int16_t> left(kEncodeChunkFrames), right(kEncodeChunkFrames);
  // 1.25 times the chunk's frames plus 7200 bytes (17440 here) is LAME's worst case for one call,
  // and it also covers the flush.
  std::vector<uint8_t> chunk(kEncodeChunkFrames * 5 / 4 + 7200);
  const size_t frames = stereo.Frames();
  for (size_t start = 0; start < frames; start += kEncodeChunkFrames) {
    const size_t count = std::min<size_t>(kEncodeChunkFrames, frames - start);
    for (size_t i = 0; i < count; ++i) {
      left[i] = ToPcm16(stereo.At(start + i, 0));
      right[i] = ToPcm16(stereo.At(start + i, 1));
    }
    const int written = lame_encode_buffer(encoder, left.data(), right.data(), static_cast<int>(count), chunk.data(),
                                           static_cast<int>(chunk.size()));
    if (written < 0) return false;
    // A call may return 0 bytes while the encoder is still buffering input; the bytes it holds
    // come out in later calls or in the flush.
    mp3.insert(mp3.end(), chunk.begin(), chunk.begin() + written);
  }
  const int flushed = lame_encode_flush(encoder, chunk.data(), static_cast<int>(chunk.size()));
  if (flushed < 0) return false;
  mp3.insert(mp3.end(), chunk.begin(), chunk.begin() + flushed);
  return true;
}

// Replaces the placeholder first frame with the finished tag frame.
bool PutTagFrame(lame_t encoder, std::vector<uint8_t>& mp3) {
  std::vector<uint8_t> tag(4096);
  const size_t tagBytes = lame_get_lametag_frame(encoder, tag.data(), tag.size());
  // A result larger than the buffer is the size LAME would have needed, so it is refused rather
  // than copied.
  if (tagBytes == 0 || tagBytes > tag.size() || tagBytes > mp3.size()) return false;
  std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagBytes), mp3.begin());
  return true;
}

}  // namespace

bool WriteMp3(const Sound& stereo, const std::string& path, int kilobitsPerSecond) {
  if (stereo.channels != 2) return false;
  lame_t encoder = OpenEncoder(kilobitsPerSecond);
  if (encoder == nullptr) return false;
  std::vector<uint8_t> mp3;
  // The encoder is closed on both success and failure; nothing is written to `path` unless
  // encoding and tagging both succeeded.
  const bool encoded = EncodeAll(encoder, stereo, mp3) && PutTagFrame(encoder, mp3);
  lame_close(encoder);
  if (!encoded) return false;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
  // Reports failure to open or write the file through the stream's state.
  return static_cast<bool>(file);
}

}  // namespace soundgen

// The data archive format, shared by the reader inside the game and the packer that
// builds archives: header layout, key scrambling, name records and the token stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

constexpr uint16_t kSignature = 0x5844;  // the bytes 'D', 'X'
constexpr uint16_t kNewestVersion = 4;
constexpr size_t kHeaderSizeV0to3 = 24;
constexpr size_t kHeaderSizeV4 = 28;
constexpr size_t kFileEntrySizeV0V1 = 40;
constexpr size_t kFileEntrySizeV2up = 44;
constexpr size_t kDirectoryRecordSize = 16;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kNotCompressed = 0xFFFFFFFF;
constexpr uint32_t kNoParent = 0xFFFFFFFF;
constexpr size_t kCompressedHeaderSize = 9;
constexpr int kKeyLength = 12;
constexpr size_t kMaxMatchLength = 8195;
constexpr uint32_t kMaxMatchDistance = 1 << 24;  // a three-byte index, plus one

constexpr uint32_t kCodePageShiftJis = 932;

using Key = std::array<uint8_t, kKeyLength>;

// The scrambling key for a key string: its bytes repeated to 12, each put through the
// fixed transform of its position. An empty string gives the key of the default byte.
Key DeriveKey(std::string_view keyString);

// The second key every reader also tries: twelve equal bytes, used as they are.
Key FallbackKey();

// XORs bytes that sit at fileOffset.. in the archive file with the key.
void Scramble(const Key& key, uint64_t fileOffset, uint8_t* bytes, size_t length);

// True when byte b starts a two-byte character in names of this version and code page.
bool StartsDoubleByteCharacter(uint8_t b, uint16_t version, uint32_t codePage);

// The search name of one path component: single-byte a..z upper-cased, double-byte
// characters unchanged, then 1 to 4 zero bytes up to a multiple of 4.
struct SearchName {
  std::vector<uint8_t> bytes;  // padded; size() == 4 * units
  uint16_t units;              // n: the length in 4-byte units
  uint16_t checksum;           // 16-bit sum of the name bytes, padding not counted
};
SearchName MakeSearchName(std::string_view name, uint16_t version, uint32_t codePage);

// Decodes a compressed member (its 9-byte header included). False, with output left
// unspecified, for any stream that is malformed: a size field that does not fit the
// input, a match reaching before the start of the output or past its end, a stream
// ending inside a token, or output shorter than announced.
bool Decompress(const uint8_t* stored, size_t storedSize, std::vector<uint8_t>& output);

// The size a compressed member's header announces; false when the header is damaged or
// announces more than its stream can produce.
bool AnnouncedSize(const uint8_t* stored, size_t storedSize, uint32_t* size);

// Decompress into a buffer of exactly outputSize bytes, the size the stream announces (false
// when it announces another).
bool DecompressInto(const uint8_t* stored, size_t storedSize, uint8_t* output, size_t outputSize);

// The first bytes a compressed member decodes to, from the first `available` bytes of its
// stored stream (the whole stream or only its start): up to length bytes into output.
// Returns how many were made, fewer when the stream, or the part given, ends before or is
// malformed before that point; it is checked only as far as it is read.
size_t DecompressPrefix(const uint8_t* stored, size_t available, uint8_t* output, size_t length);

// Little-endian field access on byte buffers.
inline uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Read32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline void Write16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Write32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace archive

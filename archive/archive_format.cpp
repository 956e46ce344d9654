#include "archive/archive_format.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace archive {

namespace {

// The fixed per-position transform a raw key byte goes through: XOR with a mask, rotate
// left, optionally swap the nibbles, optionally invert. The packer and the reader must
// agree on these values for ever, so they are never to change.
struct KeyByteTransform {
  uint8_t mask;
  int rotateLeft;
  bool swapNibbles;
  bool invert;
};

constexpr std::array<KeyByteTransform, kKeyLength> kKeyTransforms = {{
    {0x3A, 1, false, true},
    {0xC5, 3, true, false},
    {0x00, 5, false, true},
    {0x96, 0, true, true},
    {0x5D, 2, false, false},
    {0xE1, 7, true, false},
    {0x27, 4, false, true},
    {0x00, 6, true, false},
    {0xB8, 3, false, false},
    {0x4F, 1, true, true},
    {0x72, 0, false, true},
    {0xA9, 2, true, false},
}};

// Raw byte used in every position when no key string is set.
constexpr uint8_t kDefaultKeyByte = 0x6B;
// The second key, twelve copies of this byte, taken without any transform.
constexpr uint8_t kFallbackKeyByte = 0xD3;

// Each extra byte of a match's length field adds 5 bits above the 5 held in the code.
constexpr int kLengthLowBits = 5;
constexpr size_t kMinMatchLength = 4;
// The most output one byte of token stream can stand for: a 4-byte token giving the
// longest match. Used to reject absurd uncompressed sizes before allocating.
constexpr size_t kMostOutputPerStreamByte = kMaxMatchLength / 4 + 1;

uint8_t RotateLeft(uint8_t b, int count) {
  count &= 7;
  if (count == 0) return b;
  return static_cast<uint8_t>((b << count) | (b >> (8 - count)));
}

uint8_t TransformKeyByte(uint8_t raw, const KeyByteTransform& transform) {
  uint8_t b = static_cast<uint8_t>(raw ^ transform.mask);
  b = RotateLeft(b, transform.rotateLeft);
  if (transform.swapNibbles) b = static_cast<uint8_t>((b << 4) | (b >> 4));
  if (transform.invert) b = static_cast<uint8_t>(~b);
  return b;
}

uint8_t UpperCaseSingleByte(uint8_t b) {
  return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 'a' + 'A') : b;
}

// ---- The token stream decoder ----------------------------------------------------------
//
// Decoding runs in two loops over the same state. The fast loop works while at least
// kInputMargin stream bytes and kOutputMargin output bytes remain: a whole token then lies
// inside the stream, so bounds are checked once per token rather than per byte, literal
// runs move 16 bytes at a time, and matches are copied in 16-byte steps that may write up
// to 15 bytes past the match (later output overwrites them). The careful loop finishes the
// last bytes one at a time with every read checked.

constexpr size_t kWideStep = 16;
// A literal step reads 16 bytes and may stop at an escape in its last byte, whose token
// (at most 6 bytes) then reaches 21 bytes in.
constexpr size_t kInputMargin = 16 + 6;
constexpr size_t kOutputMargin = 16;  // a literal store writes 16
constexpr size_t kMatchSlack = kWideStep;

struct Decoder {
  const uint8_t* in;
  const uint8_t* inEnd;
  uint8_t* out;
  uint8_t* outBegin;
  uint8_t* outEnd;
  uint8_t escape;
};

struct MatchToken {
  size_t length;
  size_t distance;
};

// Code byte: low bits (index bytes - 1), bit 2 an extra length byte, the top five bits the
// low length bits. Shifted down by one above the escape value, which it can never equal.
unsigned CodeOf(uint8_t c, uint8_t escape) { return c > escape ? c - 1u : c; }

bool MatchFits(const Decoder& d, const MatchToken& match) {
  return match.distance <= size_t(d.out - d.outBegin) && match.length <= size_t(d.outEnd - d.out);
}

// One byte at a time: a match longer than its distance repeats the bytes it has just made.
void CopyMatchExactly(uint8_t* out, size_t distance, size_t length) {
  const uint8_t* from = out - distance;
  for (size_t i = 0; i < length; ++i) out[i] = from[i];
}

void Copy16(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, kWideStep); }

// Needs kMatchSlack bytes of room after the match. Matches at least 16 bytes back are
// copied 16 bytes at a time; nearer ones repeat a pattern of period distance: the first
// 16 bytes are made one by one, after which the pattern is copied from a whole number of
// periods back, at least 16 bytes, so no 16-byte step reads what it writes.
void CopyMatchWide(uint8_t* out, size_t distance, size_t length) {
  uint8_t* const end = out + length;
  if (distance >= kWideStep) {
    for (; out < end; out += kWideStep) Copy16(out, out - distance);
    return;
  }
  if (distance == 1) {
    std::memset(out, out[-1], length);
    return;
  }
  const uint8_t* const from = out - distance;
  for (size_t i = 0; i < kWideStep; ++i) out[i] = from[i];
  const size_t gap = distance * ((kWideStep + distance - 1) / distance);
  for (out += kWideStep; out < end; out += kWideStep) Copy16(out, out - gap);
}

// Reads a match token whose escape and code bytes are behind d.in, with at least six
// bytes of stream left, so nothing here can read past the stream.
bool ReadMatchInMargin(Decoder& d, unsigned code, MatchToken& match) {
  const uint8_t* p = d.in;
  size_t length = code >> 3;
  if (code & 4) length |= size_t{*p++} << kLengthLowBits;
  const unsigned indexBytes = (code & 3) + 1;
  if (indexBytes > 3) return false;
  const uint32_t threeBytes = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
  const uint32_t index = threeBytes & (0xFFFFFFu >> (8 * (3 - indexBytes)));
  d.in = p + indexBytes;
  match = MatchToken{length + kMinMatchLength, size_t{index} + 1};
  return true;
}

// Moves literals up to the next escape byte in one 16-byte step; true when the step held
// no escape at all.
bool CopyLiteralStep(Decoder& d) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.in));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d.out), bytes);
  const unsigned escapes =
      unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(d.escape)))));
  const size_t literals = escapes == 0 ? kWideStep : size_t(std::countr_zero(escapes));
#else
  Copy16(d.out, d.in);
  size_t literals = 0;
  while (literals < kWideStep && d.in[literals] != d.escape) ++literals;
#endif
  d.in += literals;
  d.out += literals;
  return literals == kWideStep;
}

bool InFastMargin(const Decoder& d) {
  return size_t(d.inEnd - d.in) >= kInputMargin && size_t(d.outEnd - d.out) >= kOutputMargin;
}

bool DecodeFast(Decoder& d) {
  while (InFastMargin(d)) {
    if (CopyLiteralStep(d)) continue;
    // d.in is at an escape byte, with the rest of the token inside the margin.
    const uint8_t c = d.in[1];
    d.in += 2;
    if (c == d.escape) {
      *d.out++ = d.escape;
      continue;
    }
    MatchToken match;
    if (!ReadMatchInMargin(d, CodeOf(c, d.escape), match) || !MatchFits(d, match)) return false;
    if (size_t(d.outEnd - d.out) - match.length >= kMatchSlack) {
      CopyMatchWide(d.out, match.distance, match.length);
    } else {
      CopyMatchExactly(d.out, match.distance, match.length);
    }
    d.out += match.length;
  }
  return true;
}

bool TakeByte(Decoder& d, uint8_t& b) {
  if (d.in == d.inEnd) return false;
  b = *d.in++;
  return true;
}

bool ReadMatchCarefully(Decoder& d, unsigned code, MatchToken& match) {
  size_t length = code >> 3;
  if (code & 4) {
    uint8_t extra;
    if (!TakeByte(d, extra)) return false;
    length |= size_t{extra} << kLengthLowBits;
  }
  const unsigned indexBytes = (code & 3) + 1;
  if (indexBytes > 3) return false;
  size_t index = 0;
  for (unsigned i = 0; i < indexBytes; ++i) {
    uint8_t b;
    if (!TakeByte(d, b)) return false;
    index |= size_t{b} << (8 * i);
  }
  match = MatchToken{length + kMinMatchLength, index + 1};
  return true;
}

// The end of the stream, one byte at a time, every read and write checked.
bool Reject(std::vector<uint8_t>& output) {
  output.clear();
  return false;
}

bool DecodeCarefully(Decoder& d) {
  uint8_t b;
  while (TakeByte(d, b)) {
    if (b == d.escape) {
      uint8_t c;
      if (!TakeByte(d, c)) return false;
      if (c != d.escape) {
        MatchToken match;
        if (!ReadMatchCarefully(d, CodeOf(c, d.escape), match) || !MatchFits(d, match)) return false;
        CopyMatchExactly(d.out, match.distance, match.length);
        d.out += match.length;
        continue;
      }
    }
    if (d.out == d.outEnd) return false;
    *d.out++ = b;
  }
  return d.out == d.outEnd;
}

}  // namespace

Key DeriveKey(std::string_view keyString) {
  Key key{};
  for (int i = 0; i < kKeyLength; ++i) {
    const uint8_t raw = keyString.empty() ? kDefaultKeyByte
                                          : static_cast<uint8_t>(keyString[i % keyString.size()]);
    key[i] = TransformKeyByte(raw, kKeyTransforms[i]);
  }
  return key;
}

Key FallbackKey() {
  Key key;
  key.fill(kFallbackKeyByte);
  return key;
}

void Scramble(const Key& key, uint64_t fileOffset, uint8_t* bytes, size_t length) {
  // The key repeats every 12 bytes, so 48 bytes (four repeats) are six whole 8-byte words:
  // whole blocks are XORed a word at a time, the few bytes left over one by one.
  constexpr size_t kBlock = 4 * kKeyLength;
  const size_t phase = static_cast<size_t>(fileOffset % kKeyLength);
  uint64_t keyWords[kBlock / 8];
  uint8_t* keyBytes = reinterpret_cast<uint8_t*>(keyWords);
  for (size_t i = 0; i < kBlock; ++i) keyBytes[i] = key[(phase + i) % kKeyLength];
  size_t done = 0;
  for (; done + kBlock <= length; done += kBlock) {
    for (size_t w = 0; w < kBlock / 8; ++w) {
      uint64_t word;
      std::memcpy(&word, bytes + done + 8 * w, 8);
      word ^= keyWords[w];
      std::memcpy(bytes + done + 8 * w, &word, 8);
    }
  }
  for (size_t i = 0; done + i < length; ++i) bytes[done + i] ^= keyBytes[i];
}

bool StartsDoubleByteCharacter(uint8_t b, uint16_t version, uint32_t codePage) {
  const bool everyHighByteLeads =
      version >= 4 && (codePage == 936 || codePage == 949 || codePage == 950);
  if (everyHighByteLeads) return b >= 0x80;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

SearchName MakeSearchName(std::string_view name, uint16_t version, uint32_t codePage) {
  SearchName result;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (StartsDoubleByteCharacter(b, version, codePage) && i + 1 < name.size()) {
      result.bytes.push_back(b);
      result.bytes.push_back(static_cast<uint8_t>(name[++i]));
    } else {
      result.bytes.push_back(UpperCaseSingleByte(b));
    }
  }
  uint16_t checksum = 0;
  for (uint8_t b : result.bytes) checksum = static_cast<uint16_t>(checksum + b);
  result.checksum = checksum;
  result.units = static_cast<uint16_t>(result.bytes.size() / 4 + 1);
  result.bytes.resize(size_t{result.units} * 4, 0);
  return result;
}

bool AnnouncedSize(const uint8_t* stored, size_t storedSize, uint32_t* size) {
  if (storedSize < kCompressedHeaderSize) return false;
  const uint32_t expectedSize = Read32(stored);
  const uint32_t streamSize = Read32(stored + 4);
  if (streamSize < kCompressedHeaderSize || streamSize > storedSize) return false;
  const size_t tokenBytes = streamSize - kCompressedHeaderSize;
  if (expectedSize > tokenBytes * kMostOutputPerStreamByte) return false;
  *size = expectedSize;
  return true;
}

bool DecompressInto(const uint8_t* stored, size_t storedSize, uint8_t* output, size_t outputSize) {
  uint32_t expectedSize = 0;
  if (!AnnouncedSize(stored, storedSize, &expectedSize) || expectedSize != outputSize) return false;
  const uint32_t streamSize = Read32(stored + 4);
  const uint8_t escape = stored[8];
  Decoder decoder{stored + kCompressedHeaderSize, stored + streamSize, output, output, output + expectedSize,
                  escape};
  return DecodeFast(decoder) && DecodeCarefully(decoder);
}

size_t DecompressPrefix(const uint8_t* stored, size_t available, uint8_t* output, size_t length) {
  if (available < kCompressedHeaderSize) return 0;
  const uint32_t expectedSize = Read32(stored);
  const uint32_t streamSize = Read32(stored + 4);
  if (streamSize < kCompressedHeaderSize) return 0;
  const uint8_t escape = stored[8];
  const uint8_t* in = stored + kCompressedHeaderSize;
  const uint8_t* const inEnd = stored + std::min<size_t>(streamSize, available);
  const size_t wanted = std::min<size_t>(length, expectedSize);
  size_t made = 0;
  // The careful walk, stopped once enough is made: the last match may be cut short.
  Decoder d{in, inEnd, output, output, output + wanted, escape};
  while (made < wanted) {
    uint8_t b;
    if (!TakeByte(d, b)) break;
    if (b == escape) {
      uint8_t c;
      if (!TakeByte(d, c)) break;
      if (c != escape) {
        MatchToken match;
        if (!ReadMatchCarefully(d, CodeOf(c, escape), match) || match.distance > made) break;
        const size_t take = std::min(match.length, wanted - made);
        CopyMatchExactly(output + made, match.distance, take);
        made += take;
        continue;
      }
    }
    output[made++] = b;
  }
  return made;
}

bool Decompress(const uint8_t* stored, size_t storedSize, std::vector<uint8_t>& output) {
  uint32_t expectedSize = 0;
  if (!AnnouncedSize(stored, storedSize, &expectedSize)) return Reject(output);
  // Every byte is written by the decoder, so a buffer used before is not cleared first:
  // only bytes beyond its old size are zeroed by the resize.
  output.resize(expectedSize);
  return DecompressInto(stored, storedSize, output.data(), output.size());
}

}  // namespace archive

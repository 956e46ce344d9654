#include "archive/archive_format.h"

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

// The token stream decoder, one token at a time, with every bound checked.
struct TokenReader {
  const uint8_t* next;
  const uint8_t* end;

  bool Take(uint8_t& b) {
    if (next == end) return false;
    b = *next++;
    return true;
  }
};

bool AppendMatch(std::vector<uint8_t>& output, size_t expectedSize, size_t length, size_t distance) {
  if (distance > output.size() || length > expectedSize - output.size()) return false;
  size_t from = output.size() - distance;
  // Byte after byte: a match longer than its distance repeats the bytes it has just made.
  for (size_t i = 0; i < length; ++i) output.push_back(output[from + i]);
  return true;
}

bool DecodeMatch(TokenReader& tokens, uint8_t c, uint8_t escape, std::vector<uint8_t>& output,
                 size_t expectedSize) {
  const unsigned code = c > escape ? c - 1u : c;
  size_t length = code >> 3;
  if (code & 4) {
    uint8_t extra;
    if (!tokens.Take(extra)) return false;
    length |= size_t{extra} << kLengthLowBits;
  }
  length += kMinMatchLength;
  const unsigned indexBytes = (code & 3) + 1;
  if (indexBytes > 3) return false;
  size_t index = 0;
  for (unsigned i = 0; i < indexBytes; ++i) {
    uint8_t b;
    if (!tokens.Take(b)) return false;
    index |= size_t{b} << (8 * i);
  }
  return AppendMatch(output, expectedSize, length, index + 1);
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
  size_t position = static_cast<size_t>(fileOffset % kKeyLength);
  for (size_t i = 0; i < length; ++i) {
    bytes[i] ^= key[position];
    if (++position == kKeyLength) position = 0;
  }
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

bool Decompress(const uint8_t* stored, size_t storedSize, std::vector<uint8_t>& output) {
  output.clear();
  if (storedSize < kCompressedHeaderSize) return false;
  const uint32_t expectedSize = Read32(stored);
  const uint32_t streamSize = Read32(stored + 4);
  const uint8_t escape = stored[8];
  if (streamSize < kCompressedHeaderSize || streamSize > storedSize) return false;
  const size_t tokenBytes = streamSize - kCompressedHeaderSize;
  if (expectedSize > tokenBytes * kMostOutputPerStreamByte) return false;

  output.reserve(expectedSize);
  TokenReader tokens{stored + kCompressedHeaderSize, stored + streamSize};
  uint8_t b;
  while (tokens.Take(b)) {
    if (b == escape) {
      uint8_t c;
      if (!tokens.Take(c)) return false;
      if (c != escape) {
        if (!DecodeMatch(tokens, c, escape, output, expectedSize)) return false;
        continue;
      }
    }
    if (output.size() == expectedSize) return false;
    output.push_back(b);
  }
  return output.size() == expectedSize;
}

}  // namespace archive

#include "archive/archive_compressor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "archive/archive_format.h"

namespace archive {
namespace {

constexpr size_t kMinMatchLength = 4;
// Lengths up to this fit in the match code alone; longer ones need the extra length byte.
constexpr size_t kLongestShortMatch = 35;
constexpr uint8_t kExtraLengthFlag = 0x04;
constexpr int kMinHashBits = 10;
constexpr int kMaxHashBits = 20;

struct Match {
  size_t length = 0;  // 0: no match worth writing
  uint32_t distance = 0;
  int profit = 0;  // bytes saved against writing the same bytes as literals
};

// Earlier positions by the hash of the four bytes starting there. head holds the newest
// position of each hash and previous the one before it, both plus one so 0 means none.
// previous is a ring over the largest distance a match can reach: an entry is only
// overwritten by a position that is already too far from any position still searched.
struct MatchFinder {
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint8_t escape = 0;
  int hashShift = 0;
  std::vector<uint32_t> head;
  std::vector<uint32_t> previous;
  size_t windowMask = 0;
  size_t nextToInsert = 0;
  CompressorSettings settings;
};

size_t IndexByteCount(uint32_t distance) {
  uint32_t index = distance - 1;
  if (index < (1u << 8)) return 1;
  if (index < (1u << 16)) return 2;
  return 3;
}

size_t MatchTokenSize(size_t length, uint32_t distance) {
  size_t extraLengthByte = length > kLongestShortMatch ? 1 : 0;
  return 2 + extraLengthByte + IndexByteCount(distance);
}

uint32_t FourBytesAt(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

size_t HashAt(const MatchFinder& finder, size_t position) {
  return (FourBytesAt(finder.data + position) * 2654435761u) >> finder.hashShift;
}

MatchFinder MakeMatchFinder(const uint8_t* data, size_t size, uint8_t escape,
                            const CompressorSettings& settings) {
  MatchFinder finder;
  finder.data = data;
  finder.size = size;
  finder.escape = escape;
  finder.settings = settings;
  int hashBits = std::clamp(int(std::bit_width(size)), kMinHashBits, kMaxHashBits);
  finder.hashShift = 32 - hashBits;
  finder.head.assign(size_t{1} << hashBits, 0);
  size_t window = std::min(std::bit_ceil(std::max<size_t>(size, 1)), size_t{kMaxMatchDistance});
  finder.previous.assign(window, 0);
  finder.windowMask = window - 1;
  return finder;
}

// Adds every position before end to the chains (positions too close to the end for four
// bytes are never searched, so they are skipped).
void InsertPositionsBefore(MatchFinder& finder, size_t end) {
  size_t hashable = finder.size >= kMinMatchLength ? finder.size - kMinMatchLength + 1 : 0;
  size_t stop = std::min(end, hashable);
  for (size_t position = finder.nextToInsert; position < stop; ++position) {
    size_t hash = HashAt(finder, position);
    finder.previous[position & finder.windowMask] = finder.head[hash];
    finder.head[hash] = uint32_t(position + 1);
  }
  finder.nextToInsert = std::max(finder.nextToInsert, end);
}

size_t CommonLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t length = 0;
  while (length + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      uint64_t difference = x ^ y;
      if constexpr (std::endian::native == std::endian::little)
        return length + size_t(std::countr_zero(difference)) / 8;
      else
        return length + size_t(std::countl_zero(difference)) / 8;
    }
    length += 8;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// What the bytes from start onwards cost as literals, grown as longer matches turn up.
struct LiteralCost {
  size_t length = 0;
  size_t bytes = 0;
};

void ExtendLiteralCost(const MatchFinder& finder, size_t start, size_t length, LiteralCost& cost) {
  for (; cost.length < length; ++cost.length)
    cost.bytes += finder.data[start + cost.length] == finder.escape ? 2 : 1;
}

// The most profitable match for the bytes at position among the positions already in the
// chains. Candidates come nearest first, so a later one has an index at least as long and
// can only win by being longer than every match seen so far.
Match FindBestMatch(const MatchFinder& finder, size_t position, int chainDepth) {
  Match best;
  size_t limit = std::min(kMaxMatchLength, finder.size - position);
  if (limit < kMinMatchLength) return best;
  const uint8_t* current = finder.data + position;
  size_t longest = kMinMatchLength - 1;
  LiteralCost literalCost;
  uint32_t candidatePlusOne = finder.head[HashAt(finder, position)];
  for (int tries = 0; candidatePlusOne != 0 && tries < chainDepth; ++tries) {
    size_t candidate = candidatePlusOne - 1;
    uint32_t distance = uint32_t(position - candidate);
    if (distance > kMaxMatchDistance) break;
    candidatePlusOne = finder.previous[candidate & finder.windowMask];
    const uint8_t* earlier = finder.data + candidate;
    if (earlier[longest] != current[longest]) continue;
    size_t length = CommonLength(earlier, current, limit);
    if (length <= longest) continue;
    longest = length;
    ExtendLiteralCost(finder, position, length, literalCost);
    int profit = int(literalCost.bytes) - int(MatchTokenSize(length, distance));
    if (profit > best.profit) best = Match{length, distance, profit};
    if (length >= finder.settings.goodEnoughLength || length == limit) break;
  }
  return best;
}

void WriteLiteral(std::vector<uint8_t>& out, uint8_t byte, uint8_t escape) {
  out.push_back(byte);
  if (byte == escape) out.push_back(escape);
}

// A match token: the escape, the code byte (moved up by one from the escape value on so
// it never equals the escape; codes end in 0..2, so the highest is 254 and always fits),
// the extra length byte when needed, then the index little-endian.
void WriteMatch(std::vector<uint8_t>& out, size_t length, uint32_t distance, uint8_t escape) {
  size_t lengthValue = length - kMinMatchLength;
  bool needsExtraByte = length > kLongestShortMatch;
  size_t indexBytes = IndexByteCount(distance);
  uint32_t code = uint32_t(((lengthValue & 31) << 3) | (indexBytes - 1));
  if (needsExtraByte) code |= kExtraLengthFlag;
  out.push_back(escape);
  out.push_back(uint8_t(code < escape ? code : code + 1));
  if (needsExtraByte) out.push_back(uint8_t(lengthValue >> 5));
  uint32_t index = distance - 1;
  for (size_t i = 0; i < indexBytes; ++i) out.push_back(uint8_t(index >> (8 * i)));
}

void WriteMemberHeader(std::vector<uint8_t>& out, size_t uncompressedSize, uint8_t escape) {
  Write32(out.data(), uint32_t(uncompressedSize));
  Write32(out.data() + 4, uint32_t(out.size()));
  out[8] = escape;
}

// A match that is already long is rarely beaten one byte later, so the lookahead searches
// less deeply behind it.
int LookaheadChainDepth(const CompressorSettings& settings, const Match& match) {
  constexpr size_t kLongMatch = 32;
  return match.length >= kLongMatch ? std::max(1, settings.chainDepth / 4) : settings.chainDepth;
}

// Greedy parsing with one-step lookahead: a match found at position is put off for a
// literal whenever the next position offers a more profitable match, and the same
// question is then asked of that one.
void WriteTokens(MatchFinder& finder, std::vector<uint8_t>& out) {
  const CompressorSettings& settings = finder.settings;
  const uint8_t* data = finder.data;
  size_t position = 0;
  while (position < finder.size) {
    InsertPositionsBefore(finder, position);
    Match match = FindBestMatch(finder, position, settings.chainDepth);
    while (match.length != 0 && settings.lazyMatching && match.length < settings.goodEnoughLength) {
      InsertPositionsBefore(finder, position + 1);
      Match next = FindBestMatch(finder, position + 1, LookaheadChainDepth(settings, match));
      if (next.profit <= match.profit) break;
      WriteLiteral(out, data[position], finder.escape);
      ++position;
      match = next;
    }
    if (match.length == 0) {
      WriteLiteral(out, data[position], finder.escape);
      ++position;
      continue;
    }
    WriteMatch(out, match.length, match.distance, finder.escape);
    position += match.length;
  }
}

}  // namespace

uint8_t ChooseEscapeByte(const uint8_t* data, size_t size) {
  std::array<size_t, 256> counts{};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  return uint8_t(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

size_t CompressedSizeBound(size_t size) { return kCompressedHeaderSize + size + size / 256; }

std::vector<uint8_t> Compress(const uint8_t* data, size_t size,
                              const CompressorSettings& settings) {
  uint8_t escape = ChooseEscapeByte(data, size);
  std::vector<uint8_t> out(kCompressedHeaderSize);
  out.reserve(CompressedSizeBound(size));
  MatchFinder finder = MakeMatchFinder(data, size, escape, settings);
  WriteTokens(finder, out);
  WriteMemberHeader(out, size, escape);
  return out;
}

}  // namespace archive

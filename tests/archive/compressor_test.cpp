// The member compressor: every stream it writes must decode to its input through the
// reader's decoder, whatever the data, the escape byte or the match finder's settings;
// it must find the matches the format can express, up to the longest length and the
// farthest distance, and never grow data by more than its documented bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_compressor.h"
#include "archive/archive_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t size, uint32_t seed) {
  Bytes bytes(size);
  uint64_t state = seed;
  for (uint8_t& b : bytes) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    b = uint8_t(state >> 56);
  }
  return bytes;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes Repeated(size_t size, uint8_t value) { return Bytes(size, value); }

Bytes Text(size_t size) {
  const std::string words[] = {"enemy ", "bullet ", "barrier ", "stage ",
                               "boss ",  "the ",    "blade ",   "score\n"};
  Bytes text;
  uint32_t pick = 1;
  while (text.size() < size) {
    pick = pick * 1103515245u + 12345u;
    const std::string& word = words[(pick >> 16) % std::size(words)];
    text.insert(text.end(), word.begin(), word.end());
  }
  text.resize(size);
  return text;
}

// Each byte value equally often, in a fresh random order every 256 bytes: next to no
// repeats, and whichever value is the escape byte is as common as any other, so this is the
// worst case for growth.
Bytes EveryValueEquallyOften(size_t rounds, uint32_t seed = 1) {
  Bytes bytes;
  uint64_t state = seed;
  for (size_t round = 0; round < rounds; ++round) {
    Bytes values(256);
    for (int value = 0; value < 256; ++value) values[value] = uint8_t(value);
    for (size_t i = 255; i > 0; --i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(values[i], values[(state >> 33) % (i + 1)]);
    }
    bytes.insert(bytes.end(), values.begin(), values.end());
  }
  return bytes;
}

// Each value 24 times, the zeros (the escape byte) gathered into two runs of four 1000
// bytes apart and the rest scattered. As literals the second run costs 8 bytes, as a match
// with a two-byte index 4: a match worth taking only for the escapes it saves.
Bytes EscapeRunSeenBefore() {
  Bytes bytes;
  for (uint8_t b : EveryValueEquallyOften(24, 3))
    if (b != 0) bytes.push_back(b);
  const Bytes run(4, 0x00);
  bytes.insert(bytes.begin() + 1500, run.begin(), run.end());
  bytes.insert(bytes.begin() + 500, run.begin(), run.end());
  for (size_t i = 0; i < 16; ++i) bytes.insert(bytes.begin() + 2000 + 250 * i, 0x00);
  return bytes;
}

// A random block, random filler, then the block again starting distance bytes after the
// first: as literals this is all but the second block, plus the match.
Bytes RepeatedAtDistance(size_t blockSize, size_t distance, uint32_t seed) {
  const Bytes block = RandomBytes(blockSize, seed);
  return Joined({block, RandomBytes(distance - blockSize, seed + 1), block});
}

size_t LiteralsThenOneMatch(size_t literalBytes) {
  constexpr size_t kLongestMatchToken = 6;
  constexpr size_t kEscapesAboveAverage = 8;
  return archive::CompressedSizeBound(literalBytes) + kEscapesAboveAverage + kLongestMatchToken;
}

Bytes CompressAndCheck(const Bytes& input, const archive::CompressorSettings& settings = {}) {
  Bytes packed = archive::Compress(input.data(), input.size(), settings);
  Bytes unpacked;
  EXPECT_TRUE(archive::Decompress(packed.data(), packed.size(), unpacked));
  EXPECT_TRUE(unpacked == input) << "decoded " << unpacked.size() << " of " << input.size();
  EXPECT_LE(packed.size(), archive::CompressedSizeBound(input.size()));
  EXPECT_EQ(archive::Read32(packed.data() + 4), packed.size());
  return packed;
}

struct RoundTripCase {
  std::string name;
  Bytes input;
  size_t mostBytes;  // the compressed member, header included, is at most this long
};

std::vector<RoundTripCase> RoundTripCases() {
  constexpr size_t kHeader = archive::kCompressedHeaderSize;
  const Bytes evenly = EveryValueEquallyOften(64);
  const Bytes evenlyShort = EveryValueEquallyOften(4);
  return {
      {"empty", {}, kHeader},
      {"one byte", {0x41}, kHeader + 1},
      // A long run: matches overlapping their own output, each as long as the format allows.
      {"run of 100000", Repeated(100000, 0x41), 80},
      {"random", RandomBytes(65536, 2), archive::CompressedSizeBound(65536)},
      {"text", Text(100000), 40000},
      {"every value equally often", evenly, archive::CompressedSizeBound(evenly.size())},
      {"escape run seen before", EscapeRunSeenBefore(), archive::CompressedSizeBound(6144) - 4},
      {"matched escape-valued bytes", Joined({evenlyShort, evenlyShort}),
       LiteralsThenOneMatch(evenlyShort.size())},
      // One literal then one match: lengths 35 and 36 sit either side of the extra length
      // byte, 8195 is the longest match and 8196 needs a second token.
      {"match of 35", Repeated(36, 0x41), kHeader + 1 + 3},
      {"match of 36", Repeated(37, 0x41), kHeader + 1 + 4},
      {"match of 8195", Repeated(8196, 0x41), kHeader + 1 + 4},
      {"matches of 8195 and 4", Repeated(8200, 0x41), kHeader + 1 + 4 + 3},
      // A block seen again at the farthest distance of each index size and one past it.
      {"distance 256", RepeatedAtDistance(200, 256, 3), LiteralsThenOneMatch(256)},
      {"distance 257", RepeatedAtDistance(200, 257, 5), LiteralsThenOneMatch(257)},
      {"distance 65536", RepeatedAtDistance(600, 65536, 7), LiteralsThenOneMatch(65536)},
      {"distance 65537", RepeatedAtDistance(600, 65537, 9), LiteralsThenOneMatch(65537)},
      {"distance 300000", RepeatedAtDistance(600, 300000, 11), LiteralsThenOneMatch(300000)},
  };
}

TEST(ArchiveCompressor, RoundTripsThroughTheReaderAndFindsTheMatches) {
  for (const RoundTripCase& test : RoundTripCases()) {
    SCOPED_TRACE(test.name);
    EXPECT_LE(CompressAndCheck(test.input).size(), test.mostBytes);
  }
}

TEST(ArchiveCompressor, EverySettingGivesAValidStream) {
  archive::CompressorSettings shallow;
  shallow.chainDepth = 1;
  archive::CompressorSettings greedy;
  greedy.lazyMatching = false;
  archive::CompressorSettings shortGoodEnough;
  shortGoodEnough.goodEnoughLength = 4;
  const Bytes mixed = Joined({Text(20000), RandomBytes(3000, 8), Repeated(9000, 0x20), Text(5000),
                              EveryValueEquallyOften(8)});
  for (const auto& settings : {shallow, greedy, shortGoodEnough}) {
    Bytes packed = CompressAndCheck(mixed, settings);
    EXPECT_LT(packed.size(), mixed.size() / 2);
  }
}

// Whichever escape byte a stream has, the match codes around its value must be shifted
// past it: inputs whose least frequent value is each of these, full of matches of every
// length and index size, decode correctly.
TEST(ArchiveCompressor, MatchCodesAvoidEveryEscapeValue) {
  for (int escape : {0x00, 0x01, 0x07, 0x80, 0xF7, 0xFE, 0xFF}) {
    SCOPED_TRACE(escape);
    Bytes input;
    const Bytes base = RandomBytes(70000, uint32_t(escape) + 100);
    for (uint8_t b : base) input.push_back(b == escape ? uint8_t(escape ^ 0x55) : b);
    for (size_t length = 4; length < 300; length += 7) {
      const size_t from = input.size() - (length * 131 % 69000) - length;
      for (size_t i = 0; i < length; ++i) input.push_back(input[from + i]);
    }
    input.push_back(uint8_t(escape));
    Bytes packed = CompressAndCheck(input);
    EXPECT_EQ(packed[8], escape);
  }
}

TEST(ArchiveCompressor, EscapeIsTheLeastFrequentValueLowestFirst) {
  struct Case {
    std::string name;
    Bytes data;
    uint8_t escape;
  };
  Bytes allButTwo;
  for (int value = 0; value < 256; ++value)
    if (value != 0x07 && value != 0x03) allButTwo.push_back(uint8_t(value));
  Bytes oneRare = Joined({EveryValueEquallyOften(3), EveryValueEquallyOften(1)});
  oneRare.erase(std::find(oneRare.begin(), oneRare.end(), uint8_t(0xC4)));
  const std::vector<Case> cases = {
      {"empty", {}, 0x00},
      {"every value equally often", EveryValueEquallyOften(2), 0x00},
      {"two values missing", allButTwo, 0x03},
      {"one value rarer than the rest", oneRare, 0xC4},
      {"only zeros", Repeated(10, 0x00), 0x01},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(archive::ChooseEscapeByte(test.data.data(), test.data.size()), test.escape);
  }
}

// Distances reach 2^24, the largest three-byte index plus one, and not a byte further.
TEST(ArchiveCompressor, MatchesReachTheFarthestDistanceOnly) {
  const size_t farthest = archive::kMaxMatchDistance;
  const Bytes block = RandomBytes(4096, 9);
  for (size_t distance : {farthest, farthest + 1}) {
    SCOPED_TRACE(distance);
    Bytes input = Joined({block, Repeated(distance - block.size(), 0x41), block});
    Bytes packed = CompressAndCheck(input);
    // The filler costs a literal and a 4-byte token per longest match; the second block
    // costs a few bytes as a match and all of its size as literals.
    const size_t fillerBytes = 4 * (distance / archive::kMaxMatchLength + 2);
    const bool blockFoundAgain = packed.size() < fillerBytes + block.size() * 3 / 2;
    EXPECT_EQ(blockFoundAgain, distance == farthest) << packed.size();
  }
}

}  // namespace

// The packer's compressor for archive members: a hash-chain match finder with one-step
// lazy matching that writes the member token stream (escape byte, literals, matches of
// 4..8195 bytes at distances up to 2^24) behind the 9-byte member header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace archive {

struct CompressorSettings {
  // How many earlier positions with the same 4-byte hash are tried per position.
  // Deeper finds more matches in large, repetitive files at the cost of packing speed.
  int chainDepth = 128;
  // A match at least this long ends the search at once and is taken without lookahead.
  size_t goodEnoughLength = 1024;
  // Try the next position before committing to a match (better ratio, somewhat slower).
  bool lazyMatching = true;
};

// The escape byte for data: its least frequent byte value, the lowest value on ties.
uint8_t ChooseEscapeByte(const uint8_t* data, size_t size);

// The most bytes Compress returns for size input bytes: the header, every byte as a
// literal and one more byte per escape-valued literal. Escape-valued bytes are at most
// 1/256 of the input, because the escape byte is the least frequent value, and a match is
// only written where it is shorter than the literals it replaces.
size_t CompressedSizeBound(size_t size);

// The compressed member, header included. CompressedSizeBound(size) must fit in 32 bits,
// as the header records sizes in 32-bit fields. The output depends on nothing but the
// input and the settings.
std::vector<uint8_t> Compress(const uint8_t* data, size_t size,
                              const CompressorSettings& settings = {});

}  // namespace archive

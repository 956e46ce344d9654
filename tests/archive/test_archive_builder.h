// A small archive writer of the tests' own, independent of the packer: it lays out the
// header, data area and table block plainly and reports where everything went, so tests
// can damage chosen fields and hand-write token streams.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"

namespace archive_test {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);

struct TestMember {
  std::string path;  // '/'-separated, names as written; folders are made as needed
  Bytes content;
  Bytes stream;  // not empty: stored compressed as this (9-byte header and tokens)
};

// An archive before scrambling, with the absolute file offsets of its parts.
struct TestArchive {
  Bytes bytes;
  uint32_t headerSize = 0;
  uint32_t tableOffset = 0;
  uint32_t fileTableOffset = 0;       // in the table block
  uint32_t directoryTableOffset = 0;  // in the table block
  std::map<std::string, size_t> entryAt;   // path ("Sub", "Sub/b.wav") -> its file entry
  std::map<std::string, size_t> recordAt;  // folder path ("" for the root) -> its directory record
  std::map<std::string, size_t> nameAt;    // path -> its name record
};

TestArchive LayOutArchive(const std::vector<TestMember>& members, uint16_t version,
                          uint32_t codePage = archive::kCodePageShiftJis);

Bytes Scrambled(Bytes bytes, const archive::Key& key);

// An archive (unscrambled) of `depth` folders each inside the one before, all named "A",
// the innermost empty: depth 3 holds A, A/A and A/A/A. Laid out directly, one record
// per level, so even tens of thousands of levels stay small and quick to make.
Bytes DeepFolderArchive(int depth, uint16_t version);

// An archive (unscrambled) whose root holds `folders` folders, each listing `filesEach`
// file entries from one zero-filled block: the i-th folder's entries start i * shift bytes
// into it. Every zeroed entry reads as an empty file whose name is that of the folders.
Bytes SharedEntriesArchive(int folders, int filesEach, uint32_t shift, uint16_t version);

// Laid out and scrambled in one go.
Bytes BuildArchive(const std::vector<TestMember>& members, uint16_t version, const archive::Key& key,
                   uint32_t codePage = archive::kCodePageShiftJis);

// A compressed member's stored bytes: the 9-byte header, then these tokens.
Bytes CompressedStream(uint32_t uncompressedSize, uint8_t escape, const Bytes& tokens);
// The simplest valid stream for content: literals only, the escape byte doubled.
Bytes LiteralStream(const Bytes& content, uint8_t escape);

void Put32(Bytes& bytes, size_t offset, uint32_t value);
void WriteBinaryFile(const std::string& path, const Bytes& bytes);

}  // namespace archive_test

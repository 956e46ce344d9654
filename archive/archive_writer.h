// Builds a data archive image from a tree of folders and files held in memory: the header,
// the members' data, then the table block (name table, file table, directory table), the
// whole image scrambled with the key. Members are compressed where the version allows it
// and compression makes them at least a hundredth smaller, else stored as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_compressor.h"
#include "archive/archive_format.h"

namespace archive {

// A folder (children in the order they are to be written) or a file (content).
// The root is a folder whose name is not used.
struct ArchiveNode {
  std::string name;
  bool isFolder = false;
  std::vector<uint8_t> content;
  std::vector<ArchiveNode> children;
};

struct ArchiveWriteOptions {
  uint16_t version = kNewestVersion;      // 0..4; 0 and 1 always store members
  uint32_t codePage = kCodePageShiftJis;  // recorded by version 4; picks the name rule
  bool compress = true;                   // false: store every member
  CompressorSettings compressor;
};

struct ArchiveImage {
  std::vector<uint8_t> bytes;  // the scrambled archive file
  std::string error;           // why the image could not be built
  size_t fileCount = 0;
  size_t folderCount = 0;      // the root not counted
  size_t compressedCount = 0;  // files stored compressed
  uint64_t contentBytes = 0;   // all files' sizes
  uint64_t storedBytes = 0;    // all files' bytes as stored in the data area
};

// Fills image from the tree under root. False, with image.error saying why, for a version
// above the newest, a name that is empty, "." or "..", or holds '/', '\\' or a zero byte,
// two files (or two folders) of one folder whose names differ only in letter case, or an
// archive too big for its 32-bit offsets.
bool BuildArchiveImage(const ArchiveNode& root, const Key& key, const ArchiveWriteOptions& options,
                       ArchiveImage& image);

}  // namespace archive

// An opened data archive: its header, its table block in memory, member lookup by path
// and member reads. Every offset and size read from the file is checked before use, so
// a damaged archive makes the archive or the member unusable, never a bad access.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/uninitialised_buffer.h"

#include "archive/archive_format.h"

namespace archive {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct ArchiveHeader {
  uint16_t version = 0;
  uint32_t tableSize = 0;
  uint32_t dataOffset = 0;
  uint32_t tableOffset = 0;
  uint32_t fileTableOffset = 0;       // relative to the table block
  uint32_t directoryTableOffset = 0;  // relative to the table block
  uint32_t codePage = kCodePageShiftJis;
};

struct Archive {
  FileHandle file;
  uint64_t fileSize = 0;
  Key key{};  // the key whose signature matched: the one for every further byte
  ArchiveHeader header;
  std::vector<uint8_t> table;  // the table block, descrambled
};

// A file found in an archive: where its bytes are and how they are stored.
struct MemberEntry {
  uint64_t storedOffset = 0;  // absolute offset in the archive file
  uint32_t size = 0;          // uncompressed
  uint32_t storedSize = 0;    // bytes in the file; equal to size when not compressed
  bool compressed = false;
};

// Why an archive could not be opened, for tools that tell their user.
enum class OpenFailure {
  None,
  Unreadable,  // missing, or its size cannot be found
  Signature,   // no signature under the key or the fallback key
  Version,     // a version above the newest
  Truncated,   // the header or the table block lies past the end of the file
  BadTable,    // the table block's own offsets do not fit it
};
// A phrase to follow the file's name, e.g. "is not a data archive ...".
const char* DescribeOpenFailure(OpenFailure failure);

// Reads the header and the table block of an archive, trying key first and the
// fallback key second. False (archive left empty) when the file is missing, is not an
// archive under either key, has a version above the newest, or its tables do not fit;
// failure, when given, says which.
bool OpenArchive(const std::string& filePath, const Key& key, Archive& archive,
                 OpenFailure* failure = nullptr);
// The same on an already open file (any stdio stream, e.g. one over memory); takes it over.
bool OpenArchiveStream(FileHandle file, const Key& key, Archive& archive,
                       OpenFailure* failure = nullptr);

enum class Lookup { Found, Missing, Damaged };

// Looks a member path up from the root: components split at '\' and '/', "." stays,
// ".." goes up (missing at the root), a leading separator starts at the root. Damaged
// when a table record on the way, or the member's bytes, lie outside the archive.
Lookup FindMember(const Archive& archive, std::string_view memberPath, MemberEntry& entry);

// Descrambled bytes of the archive file; false if they are not all in the file.
bool ReadArchiveBytes(const Archive& archive, uint64_t offset, uint8_t* bytes, size_t length);

// length bytes of an uncompressed member from member position `position`, cut at its size.
// Returns the number of bytes read.
size_t ReadStoredMember(const Archive& archive, const MemberEntry& entry, uint64_t position,
                        uint8_t* bytes, size_t length);

// The whole content of a compressed member; false if its stream is damaged or its size
// disagrees with the entry.
bool LoadCompressedMember(const Archive& archive, const MemberEntry& entry, std::vector<uint8_t>& content);
// The same into a buffer that is resized to the member, without filling it first.
bool LoadCompressedMember(const Archive& archive, const MemberEntry& entry, ByteBuffer& content);

}  // namespace archive

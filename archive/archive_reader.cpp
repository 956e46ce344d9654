/*
 * Opens a scrambled data archive and looks members up by path inside its table block. Opening
 * measures the file, picks whichever of the given key and the fallback key unscrambles the
 * signature, reads the version-dependent header, checks the table block against the file and loads
 * it whole into memory. A failed open leaves a default Archive. Every later read goes through
 * ReadArchiveBytes, which bounds it by the file size and unscrambles it with the key chosen at
 * open. FindMember walks directory records down from the root record at offset 0, and the loaders
 * decode a compressed member's stored bytes.
 */
#include "archive/archive_reader.h"

#include <sys/types.h>

#include <algorithm>

namespace archive {

namespace {

// Signature, version and table size: enough to learn the version, and so the header's full size,
// before reading the rest.
constexpr size_t kHeaderStartSize = 8;
// Units and checksum, 16 bits each; the search name bytes follow.
constexpr size_t kNameRecordHeaderSize = 4;

// Leaves the position at the end, which is harmless because ReadArchiveBytes seeks before every
// read.
bool FindFileSize(std::FILE* file, uint64_t& size) {
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file);
  if (end < 0) return false;
  size = static_cast<uint64_t>(end);
  return true;
}

// Compares against limit - length instead of adding, so no sum can wrap: FitsIn(1000, 500, 1400)
// is false because 1000 > 900.
bool FitsIn(uint64_t offset, uint64_t length, uint64_t limit) {
  return length <= limit && offset <= limit - length;
}

// The key is stored first because ReadArchiveBytes unscrambles with archive.key; a failed try
// leaves it set until the next try overwrites it.
bool SignatureMatches(Archive& archive, const Key& key) {
  archive.key = key;
  uint8_t start[kHeaderStartSize];
  return ReadArchiveBytes(archive, 0, start, sizeof start) && Read16(start) == kSignature;
}

OpenFailure ReadHeader(Archive& archive) {
  uint8_t bytes[kHeaderSizeV4];
  if (!ReadArchiveBytes(archive, 0, bytes, kHeaderStartSize)) return OpenFailure::Truncated;
  ArchiveHeader& header = archive.header;
  header.version = Read16(bytes + 2);
  // Refused before the size of the rest is chosen from the version: 28 bytes for version 4, 24
  // below.
  if (header.version > kNewestVersion) return OpenFailure::Version;
  const size_t headerSize = header.version >= 4 ? kHeaderSizeV4 : kHeaderSizeV0to3;
  if (!ReadArchiveBytes(archive, kHeaderStartSize, bytes + kHeaderStartSize, headerSize - kHeaderStartSize)) {
    return OpenFailure::Truncated;
  }
  header.tableSize = Read32(bytes + 4);
  header.dataOffset = Read32(bytes + 8);
  header.tableOffset = Read32(bytes + 12);
  header.fileTableOffset = Read32(bytes + 16);
  header.directoryTableOffset = Read32(bytes + 20);
  // Headers before version 4 have no code page field, so their names are read as Shift JIS.
  header.codePage = header.version >= 4 ? Read32(bytes + 24) : kCodePageShiftJis;
  return OpenFailure::None;
}

// The sizes are checked against the file before anything is allocated for them.
OpenFailure ReadTableBlock(Archive& archive) {
  const ArchiveHeader& header = archive.header;
  // This bounds tableSize by the file size before resize allocates it, so a damaged header cannot
  // ask for more memory than the file holds.
  if (!FitsIn(header.tableOffset, header.tableSize, archive.fileSize)) return OpenFailure::Truncated;
  if (header.dataOffset > archive.fileSize) return OpenFailure::Truncated;
  // Only where the file table starts is checked here; each record and entry is bounds-checked
  // again when it is read.
  if (header.fileTableOffset > header.tableSize) return OpenFailure::BadTable;
  // The root directory's record must be there.
  if (!FitsIn(header.directoryTableOffset, kDirectoryRecordSize, header.tableSize)) return OpenFailure::BadTable;
  archive.table.resize(header.tableSize);
  if (!ReadArchiveBytes(archive, header.tableOffset, archive.table.data(), archive.table.size())) {
    return OpenFailure::Truncated;
  }
  return OpenFailure::None;
}

// The order is needed: the file size bounds every read, the signature fixes the key for all later
// reads, and the header places the table.
OpenFailure ReadArchiveStart(Archive& archive, const Key& key) {
  if (!archive.file || !FindFileSize(archive.file.get(), archive.fileSize)) return OpenFailure::Unreadable;
  if (!SignatureMatches(archive, key) && !SignatureMatches(archive, FallbackKey())) return OpenFailure::Signature;
  const OpenFailure header = ReadHeader(archive);
  return header != OpenFailure::None ? header : ReadTableBlock(archive);
}

// --- Member lookup over the table block ---

struct DirectoryRecord {
  uint32_t parent;
  uint64_t firstEntry;  // absolute in the table block
  uint32_t entryCount;
};

size_t FileEntrySize(const Archive& archive) {
  return archive.header.version >= 2 ? kFileEntrySizeV2up : kFileEntrySizeV0V1;
}

// Parent at 4, entry count at 8, first entry (relative to fileTableOffset) at 12. It succeeds only
// when the whole run of entries fits in the table block, so EntryAt stays in bounds for any index
// below entryCount; the product is taken in 64 bits.
bool ReadDirectoryRecord(const Archive& archive, uint32_t recordOffset, DirectoryRecord& record) {
  const std::vector<uint8_t>& table = archive.table;
  const uint64_t at = uint64_t{archive.header.directoryTableOffset} + recordOffset;
  if (!FitsIn(at, kDirectoryRecordSize, table.size())) return false;
  const uint8_t* bytes = table.data() + at;
  record.parent = Read32(bytes + 4);
  record.entryCount = Read32(bytes + 8);
  record.firstEntry = uint64_t{archive.header.fileTableOffset} + Read32(bytes + 12);
  return FitsIn(record.firstEntry, uint64_t{record.entryCount} * FileEntrySize(archive), table.size());
}

// No check of its own: callers pass an index below entryCount of a record that ReadDirectoryRecord
// accepted.
const uint8_t* EntryAt(const Archive& archive, const DirectoryRecord& directory, uint32_t index) {
  return archive.table.data() + directory.firstEntry + uint64_t{index} * FileEntrySize(archive);
}

bool IsDirectoryEntry(const uint8_t* entry) { return (Read32(entry + 4) & kDirectoryAttribute) != 0; }

enum class NameMatch { Same, Different, Damaged };

NameMatch CompareName(const Archive& archive, const uint8_t* entry, const SearchName& wanted) {
  const std::vector<uint8_t>& table = archive.table;
  const uint32_t recordOffset = Read32(entry);
  if (!FitsIn(recordOffset, kNameRecordHeaderSize, table.size())) return NameMatch::Damaged;
  const uint8_t* record = table.data() + recordOffset;
  const uint16_t units = Read16(record);
  if (!FitsIn(uint64_t{recordOffset} + kNameRecordHeaderSize, uint64_t{units} * 4, table.size())) {
    return NameMatch::Damaged;
  }
  if (units != wanted.units || Read16(record + 2) != wanted.checksum) return NameMatch::Different;
  const uint8_t* searchName = record + kNameRecordHeaderSize;
  return std::equal(wanted.bytes.begin(), wanted.bytes.end(), searchName) ? NameMatch::Same
                                                                          : NameMatch::Different;
}

// The first entry of the directory with this kind and name: its index, -1 when there is
// none, -2 when a name record is damaged.
int64_t FindEntry(const Archive& archive, const DirectoryRecord& directory, const SearchName& name,
                  bool wantDirectory) {
  // Entries of the other kind are skipped unread, so a folder and a file may share a name, and
  // damage in skipped names, or in names after a match, goes unnoticed.
  for (uint32_t i = 0; i < directory.entryCount; ++i) {
    const uint8_t* entry = EntryAt(archive, directory, i);
    if (IsDirectoryEntry(entry) != wantDirectory) continue;
    const NameMatch match = CompareName(archive, entry, name);
    if (match == NameMatch::Damaged) return -2;
    if (match == NameMatch::Same) return i;
  }
  return -1;
}

// Splits on both '/' and '\' and keeps empty components: "a//b/" gives "a", "", "b", "". An empty
// path gives one empty component, so back() is always valid.
std::vector<std::string_view> SplitMemberPath(std::string_view path) {
  std::vector<std::string_view> components;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      components.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

// Data offset at 32, relative to the header's dataOffset, size at 36 and, from version 2, the
// stored size at 40. Only the stored span is checked against the file.
Lookup DescribeMember(const Archive& archive, const uint8_t* fileEntry, MemberEntry& member) {
  const bool mayBeCompressed = archive.header.version >= 2;
  const uint32_t compressedSize = mayBeCompressed ? Read32(fileEntry + 40) : kNotCompressed;
  member.storedOffset = uint64_t{archive.header.dataOffset} + Read32(fileEntry + 32);
  member.size = Read32(fileEntry + 36);
  member.compressed = compressedSize != kNotCompressed;
  member.storedSize = member.compressed ? compressedSize : member.size;
  if (!FitsIn(member.storedOffset, member.storedSize, archive.fileSize)) return Lookup::Damaged;
  return Lookup::Found;
}

}  // namespace

bool ReadArchiveBytes(const Archive& archive, uint64_t offset, uint8_t* bytes, size_t length) {
  // A short fread fails the whole read rather than returning part of it.
  if (!archive.file || !FitsIn(offset, length, archive.fileSize)) return false;
  if (length == 0) return true;
  if (fseeko(archive.file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, length, archive.file.get()) != length) return false;
  // The key is applied by file offset, so a read starting mid-file unscrambles the same as a read
  // from the start.
  Scramble(archive.key, offset, bytes, length);
  return true;
}

const char* DescribeOpenFailure(OpenFailure failure) {
  switch (failure) {
    case OpenFailure::None:
      return "is a readable data archive";
    case OpenFailure::Unreadable:
      return "cannot be read";
    case OpenFailure::Signature:
      return "is not a data archive: no signature under this key or the fallback key";
    case OpenFailure::Version:
      return "has an archive version newer than this program reads";
    case OpenFailure::Truncated:
      return "is cut short: its header or table block reaches past the end of the file";
    case OpenFailure::BadTable:
      return "has a damaged table block: its tables do not fit inside it";
  }
  return "cannot be opened";
}

bool OpenArchive(const std::string& filePath, const Key& key, Archive& archive, OpenFailure* failure) {
  FileHandle file(std::fopen(filePath.c_str(), "rb"));
  if (!file) {
    archive = Archive{};
    if (failure != nullptr) *failure = OpenFailure::Unreadable;
    return false;
  }
  return OpenArchiveStream(std::move(file), key, archive, failure);
}

bool OpenArchiveStream(FileHandle file, const Key& key, Archive& archive, OpenFailure* failure) {
  // Reset before and again after a failure, so no earlier archive's fields survive; the empty
  // table then makes FindMember report Missing.
  archive = Archive{};
  archive.file = std::move(file);
  const OpenFailure result = ReadArchiveStart(archive, key);
  if (result != OpenFailure::None) archive = Archive{};
  if (failure != nullptr) *failure = result;
  return result == OpenFailure::None;
}

Lookup FindMember(const Archive& archive, std::string_view memberPath, MemberEntry& member) {
  if (archive.table.empty()) return Lookup::Missing;
  const uint16_t version = archive.header.version;
  const uint32_t codePage = archive.header.codePage;
  const std::vector<std::string_view> components = SplitMemberPath(memberPath);

  // Each component moves at most one level, so the walk ends even if the records loop.
  uint32_t directoryOffset = 0;
  DirectoryRecord directory;
  if (!ReadDirectoryRecord(archive, directoryOffset, directory)) return Lookup::Damaged;
  // All components but the last name folders; the last names the file.
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    const std::string_view component = components[i];
    // Empty components from doubled or leading separators, and ".", stay in the current folder.
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // The root's parent is kNoParent, so ".." above the root finds nothing.
      if (directory.parent == kNoParent) return Lookup::Missing;
      directoryOffset = directory.parent;
    } else {
      const int64_t found = FindEntry(archive, directory, MakeSearchName(component, version, codePage), true);
      if (found == -2) return Lookup::Damaged;
      if (found < 0) return Lookup::Missing;
      // A folder entry keeps its directory record's offset at 32, where a file entry keeps its
      // data offset.
      directoryOffset = Read32(EntryAt(archive, directory, static_cast<uint32_t>(found)) + 32);
    }
    if (!ReadDirectoryRecord(archive, directoryOffset, directory)) return Lookup::Damaged;
  }

  const std::string_view fileName = components.back();
  // A path ending in a separator names no file: "a/" splits to "a" and "" and misses.
  if (fileName.empty() || fileName == "." || fileName == "..") return Lookup::Missing;
  const int64_t found = FindEntry(archive, directory, MakeSearchName(fileName, version, codePage), false);
  if (found == -2) return Lookup::Damaged;
  if (found < 0) return Lookup::Missing;
  return DescribeMember(archive, EntryAt(archive, directory, static_cast<uint32_t>(found)), member);
}

// Copies stored bytes, unscrambled but not decoded, clamped to entry.size: with size 100, position
// 90 and length 32, it reads 10. It returns 0 at or past the end or when the read fails.
size_t ReadStoredMember(const Archive& archive, const MemberEntry& entry, uint64_t position,
                        uint8_t* bytes, size_t length) {
  if (position >= entry.size) return 0;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(length, entry.size - position));
  return ReadArchiveBytes(archive, entry.storedOffset + position, bytes, count) ? count : 0;
}

namespace {

// The stored bytes of a compressed member. FindMember has checked that they lie in the file,
// which bounds this. The buffer is kept from member to member, so loading dozens of pictures
// at start maps fresh memory (a page fault per 4 KB) only for the largest.
const ByteBuffer* ReadStoredBytes(const Archive& archive, const MemberEntry& entry) {
  // One buffer per thread, kept between calls; the returned pointer is valid only until the next
  // call on that thread.
  thread_local ByteBuffer stored;
  stored.resize(entry.storedSize);
  return ReadArchiveBytes(archive, entry.storedOffset, stored.data(), stored.size()) ? &stored : nullptr;
}

}  // namespace

bool LoadCompressedMember(const Archive& archive, const MemberEntry& entry, std::vector<uint8_t>& content) {
  const ByteBuffer* stored = ReadStoredBytes(archive, entry);
  if (stored == nullptr) return false;
  // Decompress sizes the vector itself; the result counts only when it matches the size the table
  // records.
  return Decompress(stored->data(), stored->size(), content) && content.size() == entry.size;
}

bool LoadCompressedMember(const Archive& archive, const MemberEntry& entry, ByteBuffer& content) {
  const ByteBuffer* stored = ReadStoredBytes(archive, entry);
  uint32_t size = 0;
  // The announced size must equal the table's before anything is allocated, and AnnouncedSize
  // refuses a size the stream cannot produce, so resize never exceeds what decoding can fill.
  if (stored == nullptr || !AnnouncedSize(stored->data(), stored->size(), &size) || size != entry.size) return false;
  content.resize(size);
  return DecompressInto(stored->data(), stored->size(), content.data(), content.size());
}

}  // namespace archive

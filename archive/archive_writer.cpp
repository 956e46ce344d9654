#include "archive/archive_writer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace archive {
namespace {

constexpr uint64_t kLargestOffset = std::numeric_limits<uint32_t>::max();
// The largest file Compress can take: its worst-case output must fit the 32-bit size fields.
constexpr uint64_t kLargestCompressibleFile = kLargestOffset - kLargestOffset / 256 - 16;

// Where each tree node lands in the tables. Entries and directories are numbered in the
// order they are written: breadth first, so each folder's children sit side by side in the
// file table, as the directory records require. Entry 0 is the root folder's own entry.
struct PlannedEntry {
  const ArchiveNode* node = nullptr;
  uint32_t nameOffset = 0;
  uint32_t directoryIndex = 0;           // folders: their directory record
  uint32_t dataOffset = 0;               // files: relative to the data area
  uint32_t storedSize = kNotCompressed;  // files stored compressed: their compressed size
};

struct PlannedDirectory {
  const ArchiveNode* node = nullptr;
  std::string path;  // for messages: "/" for the root, else "/A/B"
  uint32_t ownEntry = 0;
  uint32_t parentDirectory = kNoParent;
  uint32_t firstEntry = 0;
};

struct Layout {
  std::vector<PlannedEntry> entries;
  std::vector<PlannedDirectory> directories;
  std::vector<uint8_t> nameTable;
  std::vector<uint8_t> dataArea;
};

size_t HeaderSize(uint16_t version) { return version >= 4 ? kHeaderSizeV4 : kHeaderSizeV0to3; }

size_t FileEntrySize(uint16_t version) {
  return version >= 2 ? kFileEntrySizeV2up : kFileEntrySizeV0V1;
}

bool NameIsUsable(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Checks the names of one folder's children: each usable, and no two of the same kind
// alike once upper-cased, since a lookup could then reach only the first of them.
bool CheckChildNames(const PlannedDirectory& folder, const ArchiveWriteOptions& options,
                     std::string& error) {
  std::map<std::pair<bool, std::vector<uint8_t>>, const std::string*> seen;
  for (const ArchiveNode& child : folder.node->children) {
    if (!NameIsUsable(child.name)) {
      error = "unusable name \"" + child.name + "\" in folder " + folder.path;
      return false;
    }
    auto key = std::make_pair(child.isFolder,
                              MakeSearchName(child.name, options.version, options.codePage).bytes);
    auto [place, isNew] = seen.emplace(std::move(key), &child.name);
    if (!isNew) {
      error = "\"" + *place->second + "\" and \"" + child.name + "\" in folder " + folder.path +
              " differ only in letter case";
      return false;
    }
  }
  return true;
}

void AppendNameRecord(std::vector<uint8_t>& nameTable, const std::string& name,
                      const ArchiveWriteOptions& options) {
  SearchName searchName = MakeSearchName(name, options.version, options.codePage);
  size_t start = nameTable.size();
  nameTable.resize(start + 4);
  Write16(nameTable.data() + start, searchName.units);
  Write16(nameTable.data() + start + 2, searchName.checksum);
  nameTable.insert(nameTable.end(), searchName.bytes.begin(), searchName.bytes.end());
  nameTable.insert(nameTable.end(), name.begin(), name.end());
  nameTable.push_back(0);
  // Keep every record on a 4-byte boundary.
  nameTable.resize((nameTable.size() + 3) / 4 * 4, 0);
}

bool PlanEntries(const ArchiveNode& root, const ArchiveWriteOptions& options, Layout& layout,
                 std::string& error) {
  layout.entries.push_back(PlannedEntry{&root});
  layout.directories.push_back(PlannedDirectory{&root, "/", 0, kNoParent, 0});
  for (size_t d = 0; d < layout.directories.size(); ++d) {
    if (!CheckChildNames(layout.directories[d], options, error)) return false;
    layout.directories[d].firstEntry = uint32_t(layout.entries.size());
    const ArchiveNode& folder = *layout.directories[d].node;
    const std::string parentPath = d == 0 ? std::string() : layout.directories[d].path;
    for (const ArchiveNode& child : folder.children) {
      PlannedEntry entry{&child};
      if (child.isFolder) {
        entry.directoryIndex = uint32_t(layout.directories.size());
        layout.directories.push_back(PlannedDirectory{&child, parentPath + "/" + child.name,
                                                      uint32_t(layout.entries.size()), uint32_t(d),
                                                      0});
      }
      layout.entries.push_back(entry);
    }
  }
  for (PlannedEntry& entry : layout.entries) {
    entry.nameOffset = uint32_t(layout.nameTable.size());
    AppendNameRecord(layout.nameTable, entry.node == &root ? std::string() : entry.node->name,
                     options);
  }
  return true;
}

bool MayCompress(const ArchiveNode& file, const ArchiveWriteOptions& options) {
  return options.compress && options.version >= 2 && !file.content.empty() &&
         file.content.size() <= kLargestCompressibleFile;
}

// A member is stored compressed only when that saves at least one part in this many of its
// size: reading it back costs a whole decompression, which a file that barely shrinks (a
// track already compressed by its own format) does not repay.
constexpr size_t kLeastWorthwhileSavingDivisor = 100;

bool CompressionIsWorthwhile(size_t compressedSize, size_t contentSize) {
  return compressedSize < contentSize && contentSize - compressedSize >= contentSize / kLeastWorthwhileSavingDivisor;
}

// Appends each file's bytes to the data area, compressed when that saves enough.
bool PlaceFileData(const ArchiveWriteOptions& options, Layout& layout, ArchiveImage& image) {
  for (PlannedEntry& entry : layout.entries) {
    const ArchiveNode& node = *entry.node;
    if (node.isFolder) continue;
    const std::vector<uint8_t>& content = node.content;
    std::vector<uint8_t> compressed;
    if (MayCompress(node, options))
      compressed = Compress(content.data(), content.size(), options.compressor);
    const bool storeCompressed = !compressed.empty() && CompressionIsWorthwhile(compressed.size(), content.size());
    const std::vector<uint8_t>& stored = storeCompressed ? compressed : content;
    if (content.size() > kLargestOffset ||
        layout.dataArea.size() + stored.size() > kLargestOffset) {
      image.error = "the archive would pass 4 GiB at file \"" + node.name + "\"";
      return false;
    }
    entry.dataOffset = uint32_t(layout.dataArea.size());
    if (storeCompressed) {
      entry.storedSize = uint32_t(compressed.size());
      ++image.compressedCount;
    }
    layout.dataArea.insert(layout.dataArea.end(), stored.begin(), stored.end());
    ++image.fileCount;
    image.contentBytes += content.size();
    image.storedBytes += stored.size();
  }
  return true;
}

void WriteFileEntry(uint8_t* out, const PlannedEntry& entry, uint16_t version) {
  const bool isFolder = entry.node->isFolder;
  Write32(out, entry.nameOffset);
  Write32(out + 4, isFolder ? kDirectoryAttribute : 0);
  // Times (creation, last access, last write) stay zero so equal input packs to equal bytes.
  Write32(out + 32,
          isFolder ? uint32_t(entry.directoryIndex * kDirectoryRecordSize) : entry.dataOffset);
  Write32(out + 36, isFolder ? 0 : uint32_t(entry.node->content.size()));
  if (version >= 2) Write32(out + 40, isFolder ? kNotCompressed : entry.storedSize);
}

// Field 0 of a record, which readers skip, holds the offset of the folder's own entry.
void WriteDirectoryRecord(uint8_t* out, const PlannedDirectory& directory, size_t entrySize) {
  Write32(out, uint32_t(directory.ownEntry * entrySize));
  Write32(out + 4, directory.parentDirectory == kNoParent
                       ? kNoParent
                       : uint32_t(directory.parentDirectory * kDirectoryRecordSize));
  Write32(out + 8, uint32_t(directory.node->children.size()));
  Write32(out + 12, uint32_t(directory.firstEntry * entrySize));
}

std::vector<uint8_t> MakeTableBlock(const Layout& layout, uint16_t version,
                                    uint32_t& fileTableOffset, uint32_t& directoryTableOffset) {
  const size_t entrySize = FileEntrySize(version);
  fileTableOffset = uint32_t(layout.nameTable.size());
  directoryTableOffset = uint32_t(fileTableOffset + layout.entries.size() * entrySize);
  std::vector<uint8_t> table(
      directoryTableOffset + layout.directories.size() * kDirectoryRecordSize, 0);
  std::copy(layout.nameTable.begin(), layout.nameTable.end(), table.begin());
  for (size_t i = 0; i < layout.entries.size(); ++i)
    WriteFileEntry(table.data() + fileTableOffset + i * entrySize, layout.entries[i], version);
  for (size_t i = 0; i < layout.directories.size(); ++i)
    WriteDirectoryRecord(table.data() + directoryTableOffset + i * kDirectoryRecordSize,
                         layout.directories[i], entrySize);
  return table;
}

bool AssembleImage(const Layout& layout, const Key& key, const ArchiveWriteOptions& options,
                   ArchiveImage& image) {
  uint32_t fileTableOffset = 0;
  uint32_t directoryTableOffset = 0;
  std::vector<uint8_t> table =
      MakeTableBlock(layout, options.version, fileTableOffset, directoryTableOffset);
  const size_t headerSize = HeaderSize(options.version);
  const uint64_t tableOffset = headerSize + layout.dataArea.size();
  if (tableOffset + table.size() > kLargestOffset) {
    image.error = "the archive would pass 4 GiB";
    return false;
  }
  std::vector<uint8_t>& bytes = image.bytes;
  bytes.assign(headerSize, 0);
  Write16(bytes.data(), kSignature);
  Write16(bytes.data() + 2, options.version);
  Write32(bytes.data() + 4, uint32_t(table.size()));
  Write32(bytes.data() + 8, uint32_t(headerSize));
  Write32(bytes.data() + 12, uint32_t(tableOffset));
  Write32(bytes.data() + 16, fileTableOffset);
  Write32(bytes.data() + 20, directoryTableOffset);
  if (options.version >= 4) Write32(bytes.data() + 24, options.codePage);
  bytes.insert(bytes.end(), layout.dataArea.begin(), layout.dataArea.end());
  bytes.insert(bytes.end(), table.begin(), table.end());
  Scramble(key, 0, bytes.data(), bytes.size());
  return true;
}

}  // namespace

bool BuildArchiveImage(const ArchiveNode& root, const Key& key, const ArchiveWriteOptions& options,
                       ArchiveImage& image) {
  image = ArchiveImage{};
  if (options.version > kNewestVersion) {
    image.error = "archive version " + std::to_string(options.version) + " is above " +
                  std::to_string(kNewestVersion);
    return false;
  }
  if (!root.isFolder) {
    image.error = "the root of an archive must be a folder";
    return false;
  }
  Layout layout;
  if (!PlanEntries(root, options, layout, image.error)) return false;
  image.folderCount = layout.directories.size() - 1;
  if (!PlaceFileData(options, layout, image)) return false;
  return AssembleImage(layout, key, options, image);
}

}  // namespace archive

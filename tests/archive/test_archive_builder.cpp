/*
 * Builds archive images in memory for tests and writes helper streams. LayOutArchive turns member
 * paths into a folder tree, lists the folders breadth first, and writes one image: a header, a
 * data area holding each member's stored bytes, then a table block of name records, file entries
 * and directory records. It returns offsets keyed by path so tests can find and damage single
 * records. DeepFolderArchive and SharedEntriesArchive hand-build table-only images with nested or
 * overlapping folders, and BuildArchive scrambles a laid-out image with a key.
 */
#include "archive/test_archive_builder.h"

#include <fstream>

namespace archive_test {

namespace {

using archive::Write16;
using archive::Write32;

constexpr uint32_t kFileAttribute = 0x20;

// One tree node per folder or file. Index 0 is the root, whose name and path stay empty; member is
// the index into the members list for files and stays -1 for folders.
struct Node {
  std::string name;
  std::string path;
  bool directory = false;
  int member = -1;
  size_t parent = 0;
  std::vector<size_t> children;
};

// Splits on every slash and keeps empty parts: "a/b" gives {"a","b"}, "a" gives {"a"}, "a//b"
// gives {"a","","b"}, and "" gives {""}.
std::vector<std::string> SplitSlashes(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts.push_back(path.substr(start));
  return parts;
}

// Folders are merged by name under the same parent, so "a/x" and "a/y" share one "a". Files are
// always appended, so a repeated file path gives two entries. A file and a folder with the same
// name stay apart.
size_t AddChild(std::vector<Node>& nodes, size_t parent, const std::string& name, bool directory) {
  if (directory) {
    for (size_t child : nodes[parent].children) {
      if (nodes[child].directory && nodes[child].name == name) return child;
    }
  }
  Node node;
  node.name = name;
  // The root's path is empty, so its children's paths carry no leading slash.
  node.path = nodes[parent].path.empty() ? name : nodes[parent].path + "/" + name;
  node.directory = directory;
  node.parent = parent;
  nodes.push_back(node);
  nodes[parent].children.push_back(nodes.size() - 1);
  return nodes.size() - 1;
}

// Every part but the last is a folder and the last is the file. The file node records which member
// it came from, which LayOutArchive later uses to find its data offset and sizes.
std::vector<Node> BuildTree(const std::vector<TestMember>& members) {
  std::vector<Node> nodes(1);
  nodes[0].directory = true;
  for (size_t m = 0; m < members.size(); ++m) {
    const std::vector<std::string> parts = SplitSlashes(members[m].path);
    size_t folder = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) folder = AddChild(nodes, folder, parts[i], true);
    nodes[AddChild(nodes, folder, parts.back(), false)].member = static_cast<int>(m);
  }
  return nodes;
}

// Writes a record of units (2 bytes), checksum (2 bytes), the search bytes, then the raw name and
// a NUL. Zeros pad it to a multiple of 4, so the next record also starts 4-aligned.
void AppendNameRecord(Bytes& table, const std::string& name, uint16_t version, uint32_t codePage) {
  const archive::SearchName search = archive::MakeSearchName(name, version, codePage);
  const size_t at = table.size();
  table.resize(at + 4);
  Write16(table.data() + at, search.units);
  Write16(table.data() + at + 2, search.checksum);
  table.insert(table.end(), search.bytes.begin(), search.bytes.end());
  table.insert(table.end(), name.begin(), name.end());
  table.push_back(0);
  while (table.size() % 4 != 0) table.push_back(0);
}

// A header for a table block that sits right after it, with no data area.
Bytes HeaderedTable(const Bytes& table, uint16_t version, uint32_t fileTableOffset, uint32_t directoryTableOffset) {
  // The table offset written at 12 equals the header size, so the table follows the header
  // directly. The file and directory table offsets are relative to the table's start.
  const uint32_t headerSize = static_cast<uint32_t>(version >= 4 ? archive::kHeaderSizeV4 : archive::kHeaderSizeV0to3);
  Bytes bytes(headerSize, 0);
  Write16(bytes.data(), archive::kSignature);
  Write16(bytes.data() + 2, version);
  Write32(bytes.data() + 4, static_cast<uint32_t>(table.size()));
  Write32(bytes.data() + 8, headerSize);
  Write32(bytes.data() + 12, headerSize);
  Write32(bytes.data() + 16, fileTableOffset);
  Write32(bytes.data() + 20, directoryTableOffset);
  if (version >= 4) Write32(bytes.data() + 24, archive::kCodePageShiftJis);
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

// The name offset of 0 points at the first name record in the table. The builders below put the
// shared "A" there.
void WriteFolderEntry(uint8_t* entry, uint32_t recordOffset, uint16_t version) {
  Write32(entry, 0);
  Write32(entry + 4, archive::kDirectoryAttribute);
  Write32(entry + 32, recordOffset);
  if (version >= 2) Write32(entry + 40, archive::kNotCompressed);
}

// Fields: parent's entry offset, parent's record offset, child count, and the byte offset of the
// first child entry in the file table.
void WriteDirectoryRecord(uint8_t* record, uint32_t parentEntry, uint32_t parentRecord, uint32_t count,
                          uint32_t first) {
  Write32(record, parentEntry);
  Write32(record + 4, parentRecord);
  Write32(record + 8, count);
  Write32(record + 12, first);
}

}  // namespace

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

TestArchive LayOutArchive(const std::vector<TestMember>& members, uint16_t version, uint32_t codePage) {
  const std::vector<Node> nodes = BuildTree(members);
  const size_t entrySize = version >= 2 ? archive::kFileEntrySizeV2up : archive::kFileEntrySizeV0V1;

  // Folders breadth first; each folder's entries sit together in the file table.
  std::vector<size_t> folders = {0};
  // Uses an index instead of an iterator because push_back grows folders during the loop.
  for (size_t i = 0; i < folders.size(); ++i) {
    for (size_t child : nodes[folders[i]].children) {
      if (nodes[child].directory) folders.push_back(child);
    }
  }
  // A folder's breadth-first position is also its directory record's index. Example: members "a/x"
  // and "b" give folders {root, a}, entryOrder {a, b, x}, firstEntry 0 for root and 2 for a. The
  // root gets no entry.
  std::vector<size_t> recordIndex(nodes.size()), entryIndex(nodes.size()), firstEntry(nodes.size());
  std::vector<size_t> entryOrder;
  for (size_t i = 0; i < folders.size(); ++i) {
    recordIndex[folders[i]] = i;
    firstEntry[folders[i]] = entryOrder.size();
    for (size_t child : nodes[folders[i]].children) {
      entryIndex[child] = entryOrder.size();
      entryOrder.push_back(child);
    }
  }

  TestArchive result;
  result.headerSize = static_cast<uint32_t>(version >= 4 ? archive::kHeaderSizeV4 : archive::kHeaderSizeV0to3);
  Bytes data;
  std::vector<uint32_t> dataOffset(members.size());
  for (size_t m = 0; m < members.size(); ++m) {
    dataOffset[m] = static_cast<uint32_t>(data.size());
    // A non-empty stream is stored as given and marked compressed below; otherwise the raw content
    // is stored.
    const Bytes& stored = members[m].stream.empty() ? members[m].content : members[m].stream;
    data.insert(data.end(), stored.begin(), stored.end());
  }
  // Data offsets count from the end of the header. Table offsets count from tableOffset, but
  // nameAt, entryAt and recordAt add it back, so they index the whole image.
  result.tableOffset = static_cast<uint32_t>(result.headerSize + data.size());

  Bytes table;
  std::vector<uint32_t> nameOffset(nodes.size());
  for (size_t node : entryOrder) {
    nameOffset[node] = static_cast<uint32_t>(table.size());
    // Name records follow entry order, so names appear in the table as entries do.
    result.nameAt[nodes[node].path] = result.tableOffset + table.size();
    AppendNameRecord(table, nodes[node].name, version, codePage);
  }
  result.fileTableOffset = static_cast<uint32_t>(table.size());
  table.resize(table.size() + entryOrder.size() * entrySize, 0);
  for (size_t node : entryOrder) {
    const size_t at = result.fileTableOffset + entryIndex[node] * entrySize;
    result.entryAt[nodes[node].path] = result.tableOffset + at;
    uint8_t* entry = table.data() + at;
    const Node& n = nodes[node];
    Write32(entry, nameOffset[node]);
    Write32(entry + 4, n.directory ? archive::kDirectoryAttribute : kFileAttribute);
    const TestMember* member = n.directory ? nullptr : &members[n.member];
    // Field 32 holds a folder's directory record byte offset or a file's data offset. Field 36
    // holds the content size, which is 0 for folders.
    Write32(entry + 32, n.directory ? static_cast<uint32_t>(recordIndex[node] * archive::kDirectoryRecordSize)
                                    : dataOffset[n.member]);
    Write32(entry + 36, member ? static_cast<uint32_t>(member->content.size()) : 0);
    if (version >= 2) {
      const bool compressed = member && !member->stream.empty();
      Write32(entry + 40, compressed ? static_cast<uint32_t>(member->stream.size()) : archive::kNotCompressed);
    }
  }
  result.directoryTableOffset = static_cast<uint32_t>(table.size());
  for (size_t folder : folders) {
    const size_t at = table.size();
    result.recordAt[nodes[folder].path] = result.tableOffset + at;
    table.resize(at + archive::kDirectoryRecordSize, 0);
    uint8_t* record = table.data() + at;
    const bool root = folder == 0;
    // The root has no entry or parent, so both parent fields hold kNoParent.
    Write32(record, root ? archive::kNoParent : static_cast<uint32_t>(entryIndex[folder] * entrySize));
    Write32(record + 4, root ? archive::kNoParent
                             : static_cast<uint32_t>(recordIndex[nodes[folder].parent] * archive::kDirectoryRecordSize));
    Write32(record + 8, static_cast<uint32_t>(nodes[folder].children.size()));
    Write32(record + 12, static_cast<uint32_t>(firstEntry[folder] * entrySize));
  }

  Bytes& bytes = result.bytes;
  bytes.resize(result.headerSize, 0);
  Write16(bytes.data(), archive::kSignature);
  Write16(bytes.data() + 2, version);
  Write32(bytes.data() + 4, static_cast<uint32_t>(table.size()));
  Write32(bytes.data() + 8, result.headerSize);
  Write32(bytes.data() + 12, result.tableOffset);
  Write32(bytes.data() + 16, result.fileTableOffset);
  Write32(bytes.data() + 20, result.directoryTableOffset);
  if (version >= 4) Write32(bytes.data() + 24, codePage);
  bytes.insert(bytes.end(), data.begin(), data.end());
  bytes.insert(bytes.end(), table.begin(), table.end());
  return result;
}

// Builds a chain of depth folders, each holding only the next. Entry L belongs to record L and
// points to record L+1. With depth 3 there are entries 0 to 2 and records 0 to 3, and record 3 has
// a count of 0. Every entry names "A" through offset 0.
Bytes DeepFolderArchive(int depth, uint16_t version) {
  const size_t entrySize = version >= 2 ? archive::kFileEntrySizeV2up : archive::kFileEntrySizeV0V1;
  const size_t levels = static_cast<size_t>(depth);
  Bytes table;
  AppendNameRecord(table, "A", version, archive::kCodePageShiftJis);  // shared by every level
  const uint32_t fileTableOffset = static_cast<uint32_t>(table.size());
  table.resize(fileTableOffset + levels * entrySize, 0);
  const uint32_t directoryTableOffset = static_cast<uint32_t>(table.size());
  table.resize(directoryTableOffset + (levels + 1) * archive::kDirectoryRecordSize, 0);
  for (size_t level = 0; level <= levels; ++level) {
    if (level < levels) {
      WriteFolderEntry(table.data() + fileTableOffset + level * entrySize,
                       static_cast<uint32_t>((level + 1) * archive::kDirectoryRecordSize), version);
    }
    const bool root = level == 0;
    WriteDirectoryRecord(table.data() + directoryTableOffset + level * archive::kDirectoryRecordSize,
                         root ? archive::kNoParent : static_cast<uint32_t>((level - 1) * entrySize),
                         root ? archive::kNoParent : static_cast<uint32_t>((level - 1) * archive::kDirectoryRecordSize),
                         level < levels ? 1 : 0, static_cast<uint32_t>(level * entrySize));
  }
  return HeaderedTable(table, version, fileTableOffset, directoryTableOffset);
}

// The root holds the folders' entries. Folder f lists filesEach zeroed entries starting at
// sharedBlock + f*shift, so ranges overlap when shift is below filesEach*entrySize. Example: 3
// folders, 2 files, shift one entry gives ranges starting at entries 3, 4 and 5, in a table of 7
// entries.
Bytes SharedEntriesArchive(int folders, int filesEach, uint32_t shift, uint16_t version) {
  const size_t entrySize = version >= 2 ? archive::kFileEntrySizeV2up : archive::kFileEntrySizeV0V1;
  const size_t folderCount = static_cast<size_t>(folders);
  Bytes table;
  AppendNameRecord(table, "A", version, archive::kCodePageShiftJis);  // at offset 0, as a zeroed entry says
  const uint32_t fileTableOffset = static_cast<uint32_t>(table.size());
  const size_t sharedBlock = folderCount * entrySize;  // in the file table, after the root's entries
  // Sized to end exactly at the last folder's range.
  table.resize(fileTableOffset + sharedBlock + size_t(filesEach) * entrySize + (folderCount - 1) * shift, 0);
  const uint32_t directoryTableOffset = static_cast<uint32_t>(table.size());
  table.resize(directoryTableOffset + (folderCount + 1) * archive::kDirectoryRecordSize, 0);
  WriteDirectoryRecord(table.data() + directoryTableOffset, archive::kNoParent, archive::kNoParent,
                       static_cast<uint32_t>(folders), 0);
  for (size_t folder = 0; folder < folderCount; ++folder) {
    const uint32_t record = static_cast<uint32_t>((folder + 1) * archive::kDirectoryRecordSize);
    WriteFolderEntry(table.data() + fileTableOffset + folder * entrySize, record, version);
    // Every folder's parent record is 0, the root's.
    WriteDirectoryRecord(table.data() + directoryTableOffset + record, static_cast<uint32_t>(folder * entrySize), 0,
                         static_cast<uint32_t>(filesEach), static_cast<uint32_t>(sharedBlock + folder * shift));
  }
  return HeaderedTable(table, version, fileTableOffset, directoryTableOffset);
}

// Takes bytes by value, so the caller's copy stays as it was. Scrambling starts at offset 0 and
// covers the whole image, header included.
Bytes Scrambled(Bytes bytes, const archive::Key& key) {
  archive::Scramble(key, 0, bytes.data(), bytes.size());
  return bytes;
}

Bytes BuildArchive(const std::vector<TestMember>& members, uint16_t version, const archive::Key& key,
                   uint32_t codePage) {
  return Scrambled(LayOutArchive(members, version, codePage).bytes, key);
}

Bytes CompressedStream(uint32_t uncompressedSize, uint8_t escape, const Bytes& tokens) {
  Bytes stream(archive::kCompressedHeaderSize);
  Write32(stream.data(), uncompressedSize);
  // The size field counts the header, which matches what the compressor test checks at offset 4.
  Write32(stream.data() + 4, static_cast<uint32_t>(stream.size() + tokens.size()));
  stream[8] = escape;
  stream.insert(stream.end(), tokens.begin(), tokens.end());
  return stream;
}

// Writes only literals, and each byte equal to escape is written twice. Example: content {41, 00}
// with escape 00 gives tokens 41 00 00.
Bytes LiteralStream(const Bytes& content, uint8_t escape) {
  Bytes tokens;
  for (uint8_t b : content) {
    tokens.push_back(b);
    if (b == escape) tokens.push_back(b);
  }
  return CompressedStream(static_cast<uint32_t>(content.size()), escape, tokens);
}

void Put32(Bytes& bytes, size_t offset, uint32_t value) { Write32(bytes.data() + offset, value); }

void WriteBinaryFile(const std::string& path, const Bytes& bytes) {
  // The file is truncated, so a longer older file leaves no tail behind.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace archive_test

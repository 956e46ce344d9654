// The archive writer: images of every version, stored and compressed, taken apart field
// by field with the format's own helpers and read back through the game's archive reader;
// the scrambling, the code page of names, and the trees it must refuse.
#include "archive/archive_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using archive::ArchiveNode;

// Repeats a 50-byte line until the size is reached and cuts off the rest, so the content is highly
// repetitive and compresses well. For example, 5000 bytes is exactly 100 copies.
Bytes TextBytes(size_t size) {
  const std::string line = "the boss fires eleven kinds of bullet at the ship\n";
  Bytes bytes;
  while (bytes.size() < size) bytes.insert(bytes.end(), line.begin(), line.end());
  bytes.resize(size);
  return bytes;
}

// Fills the buffer from a linear congruential generator with a fixed seed, keeping bits 23 to 30
// of each state. Each call of a given size therefore yields the same bytes, which lets
// GameReaderFindsEveryMember compare against a fresh NoiseBytes(3000). The output is close enough
// to random that it does not shrink when compressed.
Bytes NoiseBytes(size_t size) {
  Bytes bytes(size);
  uint32_t state = 12345;
  for (uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = uint8_t(state >> 23);
  }
  return bytes;
}

// Fields in aggregate order: name, folder flag, content, children. A file never has children.
ArchiveNode File(const std::string& name, Bytes content) {
  return ArchiveNode{name, false, std::move(content), {}};
}

// A folder carries no content; the root of every tree passed to the writer is one of these with an
// empty name.
ArchiveNode Folder(const std::string& name, std::vector<ArchiveNode> children) {
  return ArchiveNode{name, true, {}, std::move(children)};
}

// Three- and four-character names, nested and empty folders, an empty file, and files
// that compress and files that do not.
ArchiveNode SampleTree() {
  // The paths this yields are abc, Data, Data/four, Data/Empty.txt, Data/sub, Data/sub/Deep.bin,
  // Data/void and Zz. Of the files, only abc and Deep.bin shrink when compressed.
  return Folder("", {
                        File("abc", TextBytes(5000)),
                        Folder("Data",
                               {
                                   File("four", NoiseBytes(3000)),
                                   File("Empty.txt", {}),
                                   Folder("sub", {File("Deep.bin", Bytes(20000, 0x7E))}),
                                   Folder("void", {}),
                               }),
                        File("Zz", {0x5A}),
                    });
}

// Every node of a tree by its '/'-joined path.
void CollectPaths(const ArchiveNode& folder, const std::string& prefix,
                  std::map<std::string, const ArchiveNode*>& nodes) {
  // The root itself gets no entry; only its descendants are keyed, so root-level paths carry no
  // leading slash. Folders recurse with the slash appended to the prefix.
  for (const ArchiveNode& child : folder.children) {
    nodes[prefix + child.name] = &child;
    if (child.isFolder) CollectPaths(child, prefix + child.name + "/", nodes);
  }
}

// EXPECT rather than ASSERT, because an ASSERT cannot return a value; on failure the writer's
// error text is reported and whatever bytes the image holds are returned.
Bytes Build(const ArchiveNode& root, const archive::Key& key,
            const archive::ArchiveWriteOptions& options) {
  archive::ArchiveImage image;
  EXPECT_TRUE(archive::BuildArchiveImage(root, key, options, image)) << image.error;
  return image.bytes;
}

// An image taken apart with nothing but the format helpers. Each found entry is checked
// against the node of the tree with the same path.
struct ImageChecker {
  // The image after descrambling, which every offset below indexes into.
  Bytes plain;
  uint16_t version = 0;
  // Base to which each file entry's data offset (entry + 32) is added.
  uint32_t dataOffset = 0;
  // Base to which name offsets and the two table offsets in the header are relative.
  uint32_t tableOffset = 0;
  uint32_t fileTable = 0;       // absolute
  uint32_t directoryTable = 0;  // absolute
  // Depends on the version: entries from version 2 on are larger and carry a stored-size field at
  // +40.
  size_t entrySize = 0;
  // Every path of the tree, filled before the walk. The found map records which paths the walk
  // met, so that duplicates and missing entries can both be reported.
  std::map<std::string, const ArchiveNode*> expected;
  std::map<std::string, bool> found;
  // Counts files whose stored size differs from the not-compressed marker. The tests compare this
  // count with how many files should have shrunk.
  size_t compressedFiles = 0;

  // The bounds check adds in 64 bits, so a 32-bit offset plus a length cannot wrap. A miss is a
  // non-fatal failure that returns null, and each caller simply stops that branch.
  const uint8_t* At(uint64_t offset, size_t length) {
    if (offset + length > plain.size()) {
      ADD_FAILURE() << "offset " << offset << " outside the image";
      return nullptr;
    }
    return plain.data() + offset;
  }

  // A name record is a 16-bit count of 4-byte units, a 16-bit checksum, the search name in those
  // units, and then the name as written, ending at a zero byte. The expected count, checksum and
  // bytes are rebuilt with the format's own MakeSearchName under Shift-JIS. For example, "abc"
  // gives 1 unit, checksum 'A'+'B'+'C' = 198, and search bytes A B C 0.
  std::string CheckNameRecord(uint32_t nameOffset) {
    const uint8_t* record = At(uint64_t(tableOffset) + nameOffset, 4);
    if (record == nullptr) return {};
    const uint16_t units = archive::Read16(record);
    const uint8_t* writtenName = At(uint64_t(tableOffset) + nameOffset + 4 + 4 * units, 1);
    if (writtenName == nullptr) return {};
    std::string name(reinterpret_cast<const char*>(writtenName));
    archive::SearchName search = archive::MakeSearchName(name, version, archive::kCodePageShiftJis);
    EXPECT_EQ(units, search.units) << name;
    EXPECT_EQ(archive::Read16(record + 2), search.checksum) << name;
    EXPECT_EQ(Bytes(record + 4, record + 4 + 4 * units), search.bytes) << name;
    return name;
  }

  void CheckFileData(const std::string& path, const uint8_t* entry, const ArchiveNode& node) {
    // The size at +36 is the unpacked size and must equal the node's content size, even for
    // compressed files.
    const uint32_t size = archive::Read32(entry + 36);
    ASSERT_EQ(size, node.content.size()) << path;
    // Version 0 and 1 entries have no stored-size field, so their files are always treated as
    // stored.
    const uint32_t storedSize =
        version >= 2 ? archive::Read32(entry + 40) : archive::kNotCompressed;
    const uint64_t start = uint64_t(dataOffset) + archive::Read32(entry + 32);
    if (storedSize == archive::kNotCompressed) {
      const uint8_t* data = At(start, size);
      if (data != nullptr) {
        EXPECT_EQ(Bytes(data, data + size), node.content) << path;
      }
      return;
    }
    ++compressedFiles;
    // The writer may only store a compressed copy when it is strictly smaller than the original.
    EXPECT_LT(storedSize, size) << path << " is compressed but not smaller";
    const uint8_t* stored = At(start, storedSize);
    Bytes content;
    if (stored == nullptr) return;
    EXPECT_TRUE(archive::Decompress(stored, storedSize, content)) << path;
    EXPECT_EQ(content, node.content) << path;
  }

  // A directory record holds its parent's record offset at +4, its child count at +8, and the
  // offset of its first child entry within the file table at +12. The children are that many
  // consecutive entries of entrySize bytes each. For a folder entry, +32 is the offset of its own
  // directory record, so the walk recurses and passes the current record as the expected parent.
  void CheckDirectory(uint32_t recordOffset, uint32_t parentOffset, const std::string& prefix,
                      size_t childCount) {
    const uint8_t* record =
        At(uint64_t(directoryTable) + recordOffset, archive::kDirectoryRecordSize);
    if (record == nullptr) return;
    EXPECT_EQ(archive::Read32(record + 4), parentOffset) << prefix;
    const uint32_t count = archive::Read32(record + 8);
    // ASSERT here returns from this call only, which skips the children of a folder whose count is
    // wrong.
    ASSERT_EQ(count, childCount) << prefix;
    const uint32_t first = archive::Read32(record + 12);
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* entry = At(uint64_t(fileTable) + first + i * entrySize, entrySize);
      if (entry == nullptr) return;
      const std::string path = prefix + CheckNameRecord(archive::Read32(entry));
      auto node = expected.find(path);
      if (node == expected.end()) {
        ADD_FAILURE() << "unexpected entry " << path;
        continue;
      }
      // found[path] reads false for a path not seen before, so this flags only a second entry with
      // the same path.
      EXPECT_FALSE(found[path]) << path << " written twice";
      found[path] = true;
      const bool isFolder = (archive::Read32(entry + 4) & archive::kDirectoryAttribute) != 0;
      ASSERT_EQ(isFolder, node->second->isFolder) << path;
      if (isFolder) {
        if (version >= 2) {
          // Folders carry no data, so from version 2 on their stored-size field must hold the
          // not-compressed marker.
          EXPECT_EQ(archive::Read32(entry + 40), archive::kNotCompressed);
        }
        CheckDirectory(archive::Read32(entry + 32), recordOffset, path + "/",
                       node->second->children.size());
      } else {
        CheckFileData(path, entry, *node->second);
      }
    }
  }

  void Check(const Bytes& image, const archive::Key& key, uint16_t expectedVersion,
             const ArchiveNode& root) {
    plain = image;
    // Descrambling starts from offset 0 because the key is applied by absolute image offset, which
    // covers the header as well.
    archive::Scramble(key, 0, plain.data(), plain.size());
    const uint8_t* header = At(0, archive::kHeaderSizeV0to3);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(archive::Read16(header), archive::kSignature);
    version = archive::Read16(header + 2);
    ASSERT_EQ(version, expectedVersion);
    // The version 4 header is longer because it adds the code-page field at +24.
    const size_t headerSize = version >= 4 ? archive::kHeaderSizeV4 : archive::kHeaderSizeV0to3;
    if (version >= 4) {
      EXPECT_EQ(archive::Read32(header + 24), archive::kCodePageShiftJis);
    }
    const uint32_t tableSize = archive::Read32(header + 4);
    dataOffset = archive::Read32(header + 8);
    tableOffset = archive::Read32(header + 12);
    EXPECT_GE(dataOffset, headerSize);
    // The whole table block must lie inside the image before any table is walked.
    ASSERT_LE(uint64_t(tableOffset) + tableSize, plain.size());
    // The header stores both tables relative to the table block. Adding the block offset here lets
    // later reads index plain directly.
    fileTable = tableOffset + archive::Read32(header + 16);
    directoryTable = tableOffset + archive::Read32(header + 20);
    entrySize = version >= 2 ? archive::kFileEntrySizeV2up : archive::kFileEntrySizeV0V1;
    EXPECT_LE(uint64_t(directoryTable) + archive::kDirectoryRecordSize,
              uint64_t(tableOffset) + tableSize);
    CollectPaths(root, "", expected);
    // The root's record sits at offset 0 of the directory table and names no parent.
    CheckDirectory(0, archive::kNoParent, "", root.children.size());
    // Runs after the walk so that every tree path the walk never reached is reported, not just the
    // first.
    for (const auto& [path, node] : expected) EXPECT_TRUE(found[path]) << path << " is missing";
  }
};

TEST(ArchiveWriter, WritesEveryVersionStoredAndCompressed) {
  const ArchiveNode tree = SampleTree();
  const archive::Key key = archive::DeriveKey("tqwdrpl");
  // Every version is built both stored and compressed. Only version 2 and later entries have the
  // stored-size field, so a compressed member can exist only from version 2 on.
  for (uint16_t version = 0; version <= archive::kNewestVersion; ++version) {
    for (bool compress : {false, true}) {
      SCOPED_TRACE("version " + std::to_string(version) + (compress ? " compressed" : " stored"));
      archive::ArchiveWriteOptions options;
      options.version = version;
      options.compress = compress;
      ImageChecker checker;
      checker.Check(Build(tree, key, options), key, version, tree);
      // "abc" and "Deep.bin" shrink; the noise, the empty file and the one byte do not.
      const size_t compressible = compress && version >= 2 ? 2 : 0;
      EXPECT_EQ(checker.compressedFiles, compressible);
    }
  }
}

// A member is stored compressed only when that saves at least a hundredth of it: noise
// with a short run of zeros shrinks a little, which reading it back would not repay.
TEST(ArchiveWriter, CompressesOnlyWhatShrinksByAHundredth) {
  // Each case places a run of zeros at offset 1000 in 100 000 bytes of noise. A hundredth of that
  // is 1000 bytes, which the 900-zero run does not save and the 5000-zero run does.
  struct Case {
    const char* name;
    size_t zeroRun;  // zeros placed in 100 000 bytes of noise
    bool compressed;
  };
  const Case cases[] = {
      {"noise alone", 0, false},
      {"a run that saves about half a hundredth", 900, false},
      {"a run that saves a twentieth", 5000, true},
  };
  const archive::Key key = archive::DeriveKey("tqwdrpl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes content = NoiseBytes(100000);
    std::fill_n(content.begin() + 1000, c.zeroRun, uint8_t{0});
    const ArchiveNode tree = Folder("", {File("track.bin", content)});
    ImageChecker checker;
    // Empty options mean the newest version, which the checker is told to expect.
    checker.Check(Build(tree, key, {}), key, archive::kNewestVersion, tree);
    EXPECT_EQ(checker.compressedFiles, c.compressed ? 1u : 0u);
  }
}

TEST(ArchiveWriter, NameRecordsOfThreeAndFourCharacters) {
  // Empty options here mean the newest version and the writer's default code page.
  const ArchiveNode tree = Folder("", {File("abc", {1}), File("four", {2})});
  archive::ArchiveWriteOptions options;
  Bytes image = Build(tree, archive::FallbackKey(), options);
  archive::Scramble(archive::FallbackKey(), 0, image.data(), image.size());
  // The name table is at the start of the table block; find each record by its text.
  const uint32_t table = archive::Read32(image.data() + 12);
  struct Case {
    std::string name;
    Bytes record;  // n, checksum, search name, name as written
  };
  const std::vector<Case> cases = {
      {"abc", {1, 0, 'A' + 'B' + 'C', 0, 'A', 'B', 'C', 0, 'a', 'b', 'c', 0}},
      {"four",
       {2, 0, ('F' + 'O' + 'U' + 'R') & 0xFF, ('F' + 'O' + 'U' + 'R') >> 8, 'F', 'O', 'U', 'R', 0,
        0, 0, 0, 'f', 'o', 'u', 'r', 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The record is searched for as a byte run from the table onward, not by following offsets, so
    // this test does not rely on the checker's reading of the layout.
    auto start =
        std::search(image.begin() + table, image.end(), test.record.begin(), test.record.end());
    EXPECT_NE(start, image.end());
  }
}

// The game reads what the packer writes: every version, through its own reader, with the
// member paths in another letter case than the names were written in.
TEST(ArchiveWriter, GameReaderFindsEveryMember) {
  const ArchiveNode tree = SampleTree();
  const archive::Key key = archive::DeriveKey("tqwdrpl");
  // The paths are written in a different case from the tree's names, so this checks that lookups
  // ignore case. The contents are rebuilt by the same deterministic helpers that made the tree.
  const std::map<std::string, Bytes> members = {{"ABC", TextBytes(5000)},
                                                {"data/FOUR", NoiseBytes(3000)},
                                                {"data/empty.TXT", {}},
                                                {"DATA/Sub/deep.bin", Bytes(20000, 0x7E)},
                                                {"zz", {0x5A}}};
  for (uint16_t version = 0; version <= archive::kNewestVersion; ++version) {
    SCOPED_TRACE(version);
    archive::ArchiveWriteOptions options;
    options.version = version;
    Bytes image = Build(tree, key, options);
    archive::Archive opened;
    // fmemopen wraps the image in a read-only stream, so the reader works on the bytes in memory
    // just as it would on a file.
    archive::FileHandle stream(fmemopen(image.data(), image.size(), "rb"));
    ASSERT_TRUE(archive::OpenArchiveStream(std::move(stream), key, opened));
    for (const auto& [path, content] : members) {
      SCOPED_TRACE(path);
      archive::MemberEntry member;
      ASSERT_EQ(archive::FindMember(opened, path, member), archive::Lookup::Found);
      Bytes read(member.size);
      // A compressed member is inflated in one call. A stored member is read raw from offset 0,
      // and the byte count returned must cover the whole member.
      if (member.compressed) {
        EXPECT_TRUE(archive::LoadCompressedMember(opened, member, read));
      } else {
        EXPECT_EQ(archive::ReadStoredMember(opened, member, 0, read.data(), read.size()),
                  read.size());
      }
      EXPECT_EQ(read, content);
    }
  }
}

// Every byte of the image is scrambled by its own offset: two keys give images that differ
// by exactly the two keys, byte for byte.
TEST(ArchiveWriter, ScramblesEveryByteByItsOffset) {
  const ArchiveNode tree = SampleTree();
  const archive::Key first = archive::DeriveKey("tqwdrpl");
  const archive::Key second = archive::FallbackKey();
  // Empty options mean the newest version for both images, so the two share the same layout and
  // size.
  const Bytes a = Build(tree, first, {});
  const Bytes b = Build(tree, second, {});
  ASSERT_EQ(a.size(), b.size());
  size_t mismatches = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] ^ first[i % archive::kKeyLength]) != (b[i] ^ second[i % archive::kKeyLength]))
      ++mismatches;
  EXPECT_EQ(mismatches, 0u);
}

// Names are upper-cased by the code page's double-byte rule: 0xA1 is a single-byte character
// in Shift-JIS but leads a two-byte one in the other code pages of version 4.
TEST(ArchiveWriter, SearchNamesFollowTheCodePage) {
  struct Case {
    uint16_t version;
    uint32_t codePage;
    uint8_t secondSearchByte;
  };
  // The name is split into two literals so that the hex escape stops after A1 and does not swallow
  // the following 'a'.
  const std::string name =
      "\xA1"
      "a";
  for (const Case& test :
       {Case{3, 936, 'A'}, Case{4, 932, 'A'}, Case{4, 936, 'a'}, Case{4, 950, 'a'}}) {
    SCOPED_TRACE(std::to_string(test.version) + "/" + std::to_string(test.codePage));
    archive::ArchiveWriteOptions options;
    options.version = test.version;
    options.codePage = test.codePage;
    Bytes image = Build(Folder("", {File(name, {1})}), archive::FallbackKey(), options);
    archive::Scramble(archive::FallbackKey(), 0, image.data(), image.size());
    if (test.version >= 4) {
      EXPECT_EQ(archive::Read32(image.data() + 24), test.codePage);
    }
    // Follows the header to the root's single entry. The table sits at +12; the root record sits
    // at the table plus the offset at +20; the root's first entry is at the table plus the
    // file-table offset at +16 plus the root record's first-entry field at +12. The entry's name
    // offset then leads to its record.
    const uint8_t* table = image.data() + archive::Read32(image.data() + 12);
    const uint8_t* root = table + archive::Read32(image.data() + 20);
    const uint8_t* fileEntry =
        table + archive::Read32(image.data() + 16) + archive::Read32(root + 12);
    const uint8_t* record = table + archive::Read32(fileEntry);
    // Bytes 4 and 5 are the first two search-name bytes, just after the count and checksum.
    EXPECT_EQ(record[4], 0xA1);
    EXPECT_EQ(record[5], test.secondSearchByte);
  }
}

TEST(ArchiveWriter, RefusesTreesItCannotWrite) {
  struct Case {
    std::string name;
    ArchiveNode root;
    uint16_t version;
  };
  // The rejected cases are: names that are empty, dot, dot-dot, or contain a slash, a backslash or
  // a zero byte; siblings whose names differ only by case; version 5; and a root that is a file
  // instead of a folder.
  const std::vector<Case> cases = {
      {"empty name", Folder("", {File("", {})}), 4},
      {"dot", Folder("", {Folder(".", {})}), 4},
      {"dot dot", Folder("", {Folder("..", {})}), 4},
      {"slash", Folder("", {File("a/b", {})}), 4},
      {"backslash", Folder("", {Folder("sub", {File("a\\b", {})})}), 4},
      {"zero byte", Folder("", {File(std::string("a\0b", 3), {})}), 4},
      {"files alike but for case", Folder("", {File("Map.bin", {}), File("MAP.BIN", {})}), 4},
      {"folders alike but for case", Folder("", {Folder("x", {Folder("a", {}), Folder("A", {})})}),
       4},
      {"version 5", Folder("", {}), 5},
      {"root is a file", File("x", {}), 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    archive::ArchiveWriteOptions options;
    options.version = test.version;
    archive::ArchiveImage image;
    EXPECT_FALSE(archive::BuildArchiveImage(test.root, archive::FallbackKey(), options, image));
    // A refusal must always come with an explanation in the error field.
    EXPECT_FALSE(image.error.empty());
  }
  // A file and a folder of one name stay apart: lookups tell them by the folder bit.
  archive::ArchiveImage image;
  EXPECT_TRUE(archive::BuildArchiveImage(Folder("", {File("same", {}), Folder("SAME", {})}),
                                         archive::FallbackKey(), {}, image))
      << image.error;
}

}  // namespace

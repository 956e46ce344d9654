// Writes the archive fuzzer's seed corpus into the folder given: small archives of every
// version and both keys, and a few compressed member streams on their own.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "archive/archive_listing.h"
#include "archive/test_archive_builder.h"

namespace {

using archive_test::Bytes;
using archive_test::ToBytes;

Bytes Joined(const Bytes& a, const Bytes& b) {
  Bytes all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// "la" then one match repeating it to 82 bytes, under escape 0x07.
Bytes RepeatingStream() {
  return archive_test::CompressedStream(82, 0x07, Bytes{'l', 'a', 0x07, 101, 2, 1});
}

std::vector<archive_test::TestMember> Members(uint16_t version) {
  std::vector<archive_test::TestMember> members = {
      {"VTN_Title.bmp", ToBytes("title picture"), {}},
      {"abc", ToBytes("three"), {}},
      {"abcd", ToBytes("four"), {}},
      {"Sub/Deep/Shot.wav", ToBytes("deep sound"), {}},
      {"Sub/empty.txt", {}, {}},
  };
  if (version >= 2) {
    Bytes music;
    for (int i = 0; i < 41; ++i) music = Joined(music, ToBytes("la"));
    members.push_back({"Sub/Music.mp3", music, RepeatingStream()});
    members.push_back({"Sub/Deep/Plain.bin", ToBytes("e\xEE" "e"), archive_test::LiteralStream(ToBytes("e\xEE" "e"), 0xEE)});
  }
  return members;
}

// A version-4 archive of one file whose written name is replaced by `name` (as long as
// the placeholder): names the builder itself would split at '/'.
Bytes WithWrittenName(const std::string& name, uint32_t codePage) {
  const std::string placeholder(name.size(), 'z');
  archive_test::TestArchive laidOut = archive_test::LayOutArchive({{placeholder, ToBytes("x"), {}}}, 4, codePage);
  const size_t record = laidOut.nameAt.at(placeholder);
  const size_t written = record + 4 + 4 * archive::Read16(laidOut.bytes.data() + record);
  std::copy(name.begin(), name.end(), laidOut.bytes.begin() + static_cast<long>(written));
  return archive_test::Scrambled(laidOut.bytes, archive::DeriveKey(""));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  auto write = [&folder](const std::string& name, const Bytes& bytes) {
    archive_test::WriteBinaryFile((folder / name).string(), bytes);
  };
  for (uint16_t version = 0; version <= archive::kNewestVersion; ++version) {
    write("archive-v" + std::to_string(version), archive_test::BuildArchive(Members(version), version, archive::DeriveKey("")));
  }
  write("archive-fallback-key", archive_test::BuildArchive(Members(3), 3, archive::FallbackKey()));
  // Folders nested one level past what the packer's walk accepts: small enough to stay
  // within the fuzzer's input length.
  write("archive-too-deep",
        archive_test::Scrambled(archive_test::DeepFolderArchive(archive::kMaxFolderDepth + 1, 0), archive::DeriveKey("")));
  write("archive-code-page-936",
        archive_test::BuildArchive({{"\xA1" "a.txt", ToBytes("wide"), {}}}, 4, archive::DeriveKey(""), 936));
  // Characters with no mapping in code page 950 (user-defined lead bytes), and a real name
  // that reads like their escaped spelling.
  write("archive-code-page-950-unmapped",
        archive_test::BuildArchive({{"\x81" "a\x81" "z", ToBytes("unmapped"), {}}, {"%81%61%81%7A", ToBytes("real"), {}}},
                                   4, archive::DeriveKey(""), 950));
  // 0x80 counts as a lead byte here but converts alone, leaving the '/' after it bare.
  write("archive-code-page-936-stray-lead", WithWrittenName("\x80/q", 936));
  // Four folders listing one block of file entries, then the same blocks 4 bytes apart.
  write("archive-shared-entries",
        archive_test::Scrambled(archive_test::SharedEntriesArchive(4, 8, 0, 1), archive::DeriveKey("")));
  write("archive-overlapping-entries",
        archive_test::Scrambled(archive_test::SharedEntriesArchive(4, 8, 4, 1), archive::DeriveKey("")));
  const std::pair<const char*, Bytes> streams[] = {
      {"stream-literals", archive_test::LiteralStream(ToBytes("plain \xFF text"), 0xFF)},
      {"stream-repeating", RepeatingStream()},
      // A long match (with its extra length byte), then one with a two-byte index.
      {"stream-long-match", archive_test::CompressedStream(593, 0x00, Bytes{'x', 'y', 0x00, 61, 18, 1, 0x00, 2, 1, 0x00})},
  };
  for (const auto& [name, stream] : streams) {
    Bytes output;
    if (!archive::Decompress(stream.data(), stream.size(), output)) {
      std::fprintf(stderr, "seed %s does not decode\n", name);
      return 1;
    }
    write(name, stream);
  }
  return 0;
}

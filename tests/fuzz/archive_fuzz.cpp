// libFuzzer target for everything that reads archive bytes: each input is tried as a
// compressed member stream (whole and its first bytes) and as a whole archive file, whose tree is then walked as the
// packer lists it and whose members are looked up and read to the end. Paths are those of the generated seed archives, so mutated seeds
// keep reaching the member reads.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_listing.h"
#include "archive/archive_reader.h"

namespace {

const char* const kMemberPaths[] = {
    "VTN_Title.bmp",
    "abc",
    "abcd",
    "Sub/Deep/Shot.wav",
    "sub\\music.mp3",
    "Sub/empty.txt",
    "Sub/Deep/../../abc",
    "/Sub/./Deep/Plain.bin",
    "\xA1\x61.txt",  // a double-byte lead byte, then 'a'
    "\x81" "a\x81" "z",  // characters that code page 950 cannot convert
    "../abc",
};

void ReadWholeMember(const archive::Archive& opened, const char* path) {
  archive::MemberEntry entry;
  if (archive::FindMember(opened, path, entry) != archive::Lookup::Found) return;
  if (entry.compressed) {
    std::vector<uint8_t> content;
    archive::LoadCompressedMember(opened, entry, content);
    return;
  }
  uint8_t buffer[1024];
  uint64_t position = 0;
  while (size_t read = archive::ReadStoredMember(opened, entry, position, buffer, sizeof buffer)) position += read;
}

void TryAsArchive(const uint8_t* data, size_t size) {
  if (size == 0) return;  // a stream over no bytes at all cannot be made
  std::vector<uint8_t> bytes(data, data + size);
  archive::FileHandle file(fmemopen(bytes.data(), bytes.size(), "rb"));
  archive::Archive opened;
  if (!archive::OpenArchiveStream(std::move(file), archive::DeriveKey(""), opened)) return;
  std::vector<archive::ListedEntry> listed;
  std::string error;
  archive::ListArchive(opened, listed, error);
  for (const char* path : kMemberPaths) ReadWholeMember(opened, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> output;
  archive::Decompress(data, size, output);
  // A picture's header is read from the start of its stream, from all of it or a part.
  uint8_t prefix[66];
  archive::DecompressPrefix(data, size, prefix, sizeof prefix);
  archive::DecompressPrefix(data, size / 2, prefix, sizeof prefix);
  TryAsArchive(data, size);
  return 0;
}

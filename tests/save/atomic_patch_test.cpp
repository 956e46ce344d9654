// Saves that are cut off part way leave the old file; finished saves leave the new one.
#include <filesystem>

#include "save/atomic_patch.h"
#include "test_support.h"

namespace {

// Shared with WriterThatStopsShort: the whole run of its calls may write only this many bytes in
// all, so it must be set before the writer is installed for each attempt.
size_t budget = 0;  // bytes the failing writer still lets through

// Each call writes min(size, budget) bytes and takes them off the budget, so the total stops at
// the cut. With a budget of 100, a 64-byte call writes 64 and leaves 36, and the next 64-byte call
// writes 36 and returns fewer bytes than asked.
size_t WriterThatStopsShort(const void* data, size_t size, std::FILE* file) {
  const size_t allowed = std::min(size, budget);
  budget -= allowed;
  return std::fwrite(data, 1, allowed, file);
}

class AtomicPatchTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSaveChunkWriter(nullptr); }

  // Only the original remains in the folder: no temporary files left behind.
  void ExpectOnlyTheFile() {
    int entries = 0;
    // Every entry counts, hidden ones included, so any leftover temporary file makes the count
    // more than 1.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 1);
  }

  ScratchDir dir_{"atomic"};
};

TEST_F(AtomicPatchTest, AnInterruptedSaveAtAnyByteLeavesTheOldFile) {
  std::string old(1254, '\0');
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7);
  const std::string path = dir_.File("save_data99.dat");
  const Int32Patch patches[] = {{0, 1}, {1001, -2}, {1250, 0x01020304}};
  std::string expected = old;
  // The patches land as little-endian four-byte values: 1 is 01 00 00 00, -2 is FE FF FF FF, and
  // 0x01020304 is 04 03 02 01.
  expected[0] = 1, expected[1] = 0, expected[2] = 0, expected[3] = 0;
  expected[1001] = static_cast<char>(0xFE), expected[1002] = static_cast<char>(0xFF);
  expected[1003] = static_cast<char>(0xFF), expected[1004] = static_cast<char>(0xFF);
  expected[1250] = 4, expected[1251] = 3, expected[1252] = 2, expected[1253] = 1;

  // The cuts cover nothing written, one byte, both sides of 64, the middle, and 1253, one byte
  // short of the whole 1254-byte file.
  for (size_t cut : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{700}, size_t{1253}}) {
    WriteFile(path, old);
    budget = cut;
    SetSaveChunkWriter(WriterThatStopsShort);
    EXPECT_FALSE(PatchFileAtomically(path.c_str(), patches, 3)) << cut;
    EXPECT_EQ(ReadFile(path), old) << "cut after " << cut << " bytes";
    ExpectOnlyTheFile();
  }
  SetSaveChunkWriter(nullptr);
  EXPECT_TRUE(PatchFileAtomically(path.c_str(), patches, 3));
  EXPECT_EQ(ReadFile(path), expected);
  ExpectOnlyTheFile();
}

TEST_F(AtomicPatchTest, NoFileIsCreatedAndAShortFileGrowsToThePatch) {
  const std::string path = dir_.File("save_data.dat");
  const Int32Patch flag[] = {{90, 1}};
  EXPECT_FALSE(PatchFileAtomically(path.c_str(), flag, 1));
  EXPECT_FALSE(std::filesystem::exists(path));
  WriteFile(path, "abc");
  EXPECT_TRUE(PatchFileAtomically(path.c_str(), flag, 1));
  // The value goes at offset 90 of a 3-byte file, so 87 zero bytes (90 - 3) fill the gap before
  // the four bytes of 1.
  EXPECT_EQ(ReadFile(path), std::string("abc") + std::string(87, '\0') + std::string("\1\0\0\0", 4));
}

TEST_F(AtomicPatchTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  const std::string target = dir_.File("real.dat");
  WriteFile(target, std::string(8, 'x'));
  std::filesystem::create_symlink(target, dir_.File("save_data.dat"));
  const Int32Patch patch[] = {{4, 0x41424344}};
  EXPECT_TRUE(PatchFileAtomically(dir_.File("save_data.dat").c_str(), patch, 1));
  // The link stays a link; only the file it points to gets the new bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("save_data.dat")));
  EXPECT_EQ(ReadFile(target), "xxxxDCBA");
}

}  // namespace

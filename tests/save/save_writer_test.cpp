// Saves that are cut off part way leave the old file; finished saves leave the new one.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "save/save_writer.h"
#include "save/save_file_fixture.h"
#include "test_support.h"

namespace {

size_t budget = 0;  // bytes the failing writer still lets through

size_t WriterThatStopsShort(const void* data, size_t size, std::FILE* file) {
  const size_t allowed = std::min(size, budget);
  budget -= allowed;
  return std::fwrite(data, 1, allowed, file);
}

constexpr uid_t kNobody = 65534;

// The save run by a user who may not write the file although its folder lets anyone
// replace files in it. Root may write every file, so a root test run makes the save in a
// child that has become "nobody". 1 saved, 0 not saved, -1 when no such user can be had.
int PatchAsUserRefusedTheFile(const std::string& path, const Int32Patch* patches, int count) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    if (::access(path.c_str(), W_OK) == 0) ::_exit(2);  // this user may write it after all
    ::_exit(PatchSaveFile(path.c_str(), patches, count) ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  return WEXITSTATUS(status);
}

class SaveWriterTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSaveChunkWriter(nullptr); }

  // Only the original remains in the folder: no temporary files left behind.
  void ExpectOnlyTheFile() {
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 1);
  }

  ScratchDir dir_{"atomic"};
};

TEST_F(SaveWriterTest, AnInterruptedSaveAtAnyByteLeavesTheOldFile) {
  std::string old(1254, '\0');
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7);
  const std::string path = dir_.File("save_data99.dat");
  const Int32Patch patches[] = {{0, 1}, {1001, -2}, {1250, 0x01020304}};
  std::string expected = old;
  expected[0] = 1, expected[1] = 0, expected[2] = 0, expected[3] = 0;
  expected[1001] = static_cast<char>(0xFE), expected[1002] = static_cast<char>(0xFF);
  expected[1003] = static_cast<char>(0xFF), expected[1004] = static_cast<char>(0xFF);
  expected[1250] = 4, expected[1251] = 3, expected[1252] = 2, expected[1253] = 1;

  for (size_t cut : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{700}, size_t{1253}}) {
    WriteFile(path, old);
    budget = cut;
    SetSaveChunkWriter(WriterThatStopsShort);
    EXPECT_FALSE(PatchSaveFile(path.c_str(), patches, 3)) << cut;
    EXPECT_EQ(ReadFile(path), old) << "cut after " << cut << " bytes";
    ExpectOnlyTheFile();
  }
  SetSaveChunkWriter(nullptr);
  EXPECT_TRUE(PatchSaveFile(path.c_str(), patches, 3));
  EXPECT_EQ(ReadFile(path), expected);
  ExpectOnlyTheFile();
}

TEST_F(SaveWriterTest, NoFileIsCreatedAndAShortFileGrowsToThePatch) {
  const std::string path = dir_.File("save_data.dat");
  const Int32Patch flag[] = {{90, 1}};
  EXPECT_FALSE(PatchSaveFile(path.c_str(), flag, 1));
  EXPECT_FALSE(std::filesystem::exists(path));
  WriteFile(path, "abc");
  EXPECT_TRUE(PatchSaveFile(path.c_str(), flag, 1));
  EXPECT_EQ(ReadFile(path), std::string("abc") + std::string(87, '\0') + std::string("\1\0\0\0", 4));
}

TEST_F(SaveWriterTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  const std::string target = dir_.File("real.dat");
  WriteFile(target, std::string(8, 'x'));
  std::filesystem::create_symlink(target, dir_.File("save_data.dat"));
  const Int32Patch patch[] = {{4, 0x41424344}};
  EXPECT_TRUE(PatchSaveFile(dir_.File("save_data.dat").c_str(), patch, 1));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.File("save_data.dat")));
  EXPECT_EQ(ReadFile(target), "xxxxDCBA");
}

TEST_F(SaveWriterTest, AReadOnlyFileIsNotSavedEvenInAFolderOpenToAll) {
  using std::filesystem::perms;
  const std::string path = dir_.File("save_data99.dat");
  const std::string old(8, 'r');
  WriteFile(path, old);
  std::filesystem::permissions(path, perms::owner_read | perms::group_read | perms::others_read);
  std::filesystem::permissions(dir_.path(), perms::all);
  const Int32Patch flag[] = {{4, 1}};
  const int saved = PatchAsUserRefusedTheFile(path, flag, 1);
  if (saved < 0) GTEST_SKIP() << "no user here is refused a read-only file";
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            perms::owner_read | perms::group_read | perms::others_read);
  ExpectOnlyTheFile();
}

class InterruptedGameSaveTest : public save_test::SaveFileTest {
 protected:
  void TearDown() override {
    SetSaveChunkWriter(nullptr);
    save_test::SaveFileTest::TearDown();
  }
};

TEST_F(InterruptedGameSaveTest, EveryGameSaveCutShortLeavesItsFileAsItWas) {
  const struct {
    const char* name;
    const char* file;
    void (*save)();
  } cases[] = {
      {"options", kSettingsFileName, SaveOptions},
      {"pad buttons", kSettingsFileName, SavePadButtons},
      {"ranking", kRankingFileName, SaveRanking},
  };
  Settings = {BarrierType::Trigger, BladeAuto::Full, Difficulty::Hard};
  for (int i = 0; i < 4; ++i) Input.padButton[i] = 17 + i;
  for (int d = 0; d < 4; ++d) {
    for (int p = 0; p < 10; ++p) Ranking.scores[d][p] = 100000 * (4 - d) + 1000 * (10 - p);
  }
  const save_test::Bytes old = save_test::PatternBytes(1254);
  for (const auto& c : cases) {
    save_test::WriteBytes(c.file, old);
    budget = 70;  // the first chunk goes through, the second stops part way
    SetSaveChunkWriter(WriterThatStopsShort);
    c.save();
    EXPECT_EQ(save_test::ReadBytes(c.file), old) << c.name;
    SetSaveChunkWriter(nullptr);
    c.save();
    EXPECT_NE(save_test::ReadBytes(c.file), old) << c.name << " saved nothing even uncut";
  }
}

}  // namespace

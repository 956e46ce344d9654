// How every file the game keeps is written: saves cut off part way leave the old file,
// finished ones the new one; permissions, links and read-only files are respected the same
// way for every file; a folder the player may not write to still gets its saves in place;
// temporary files of killed saves do not pile up.
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "save/language.h"
#include "save/player_options.h"
#include "save/save_file_fixture.h"
#include "save/save_writer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using perms = fs::perms;

size_t budget = 0;  // bytes the failing writer still lets through

size_t WriterThatStopsShort(const void* data, size_t size, std::FILE* file) {
  const size_t allowed = std::min(size, budget);
  budget -= allowed;
  return std::fwrite(data, 1, allowed, file);
}

// The program killed while its save is being written, as by kill -9.
size_t WriterThatIsKilled(const void*, size_t, std::FILE*) {
  ::raise(SIGKILL);
  return 0;
}

constexpr uid_t kNobody = 65534;
constexpr int kNotSaved = 0;
constexpr int kSaved = 1;
constexpr int kCaseNotMet = 2;

// Runs `save` in a child process as a user whom permission bits bind: a root test run
// becomes "nobody" there. Gives what `save` returned (kSaved or kNotSaved), or -1 when no
// such user can be had or `save` found that the case's conditions do not hold for this user
// (kCaseNotMet).
int RunAsPlainUser(const std::function<int()>& save) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(kCaseNotMet);
    }
    ::_exit(save());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > kSaved) return -1;
  return WEXITSTATUS(status);
}

// Runs `save` in a child process that is killed part way through writing.
bool KilledWhileSaving(void (*save)()) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    SetSaveChunkWriter(WriterThatIsKilled);
    save();
    ::_exit(0);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool IsWritable(const char* path) { return ::access(path, W_OK) == 0; }

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

perms PermissionsOf(const std::string& path) { return fs::symlink_status(path).permissions(); }

// A folder nobody but root may create files in, opened up again afterwards so that it can
// be cleared away.
class ClosedFolder {
 public:
  explicit ClosedFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::permissions(folder_, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                 perms::others_read | perms::others_exec);
  }
  ~ClosedFolder() { fs::permissions(folder_, perms::owner_all | perms::group_read | perms::group_exec |
                                                 perms::others_read | perms::others_exec); }
  ClosedFolder(const ClosedFolder&) = delete;
  ClosedFolder& operator=(const ClosedFolder&) = delete;

 private:
  fs::path folder_;
};

class SaveWriterTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSaveChunkWriter(nullptr); }

  // Only the save file remains in the folder: no temporary files left behind.
  void ExpectOnlyTheFile() { EXPECT_EQ(FolderEntries(dir_.path()).size(), 1u); }

  ScratchDir dir_{"saves"};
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
  EXPECT_FALSE(fs::exists(path));
  WriteFile(path, "abc");
  EXPECT_TRUE(PatchSaveFile(path.c_str(), flag, 1));
  EXPECT_EQ(ReadFile(path), std::string("abc") + std::string(87, '\0') + std::string("\1\0\0\0", 4));
}

TEST_F(SaveWriterTest, ASaveThroughALinkReplacesTheFileItPointsTo) {
  const std::string target = dir_.File("real.dat");
  WriteFile(target, std::string(8, 'x'));
  fs::create_symlink(target, dir_.File("save_data.dat"));
  const Int32Patch patch[] = {{4, 0x41424344}};
  EXPECT_TRUE(PatchSaveFile(dir_.File("save_data.dat").c_str(), patch, 1));
  EXPECT_TRUE(fs::is_symlink(dir_.File("save_data.dat")));
  EXPECT_EQ(ReadFile(target), "xxxxDCBA");
}

TEST_F(SaveWriterTest, AReadOnlyFileIsNotSavedEvenInAFolderOpenToAll) {
  const std::string path = dir_.File("save_data99.dat");
  const std::string old(8, 'r');
  WriteFile(path, old);
  const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
  fs::permissions(path, readOnly);
  fs::permissions(dir_.path(), perms::all);
  const Int32Patch flag[] = {{4, 1}};
  const int saved = RunAsPlainUser([&path, &flag] {
    if (IsWritable(path.c_str())) return kCaseNotMet;
    return PatchSaveFile(path.c_str(), flag, 1) ? kSaved : kNotSaved;
  });
  if (saved < 0) GTEST_SKIP() << "no user here is refused a read-only file";
  EXPECT_EQ(saved, kNotSaved);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(PermissionsOf(path), readOnly);
  ExpectOnlyTheFile();
}

// A missing file written whole gets the permissions any program's new file would get.
TEST_F(SaveWriterTest, AWholeFileSaveCreatesAMissingFileUnderTheUmask) {
  const struct {
    mode_t umask;
    perms expected;
  } cases[] = {
      {022, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read},
      {027, perms::owner_read | perms::owner_write | perms::group_read},
      {077, perms::owner_read | perms::owner_write},
      {0, perms::owner_read | perms::owner_write | perms::group_read | perms::group_write | perms::others_read |
              perms::others_write},
  };
  const std::string path = dir_.File("vortane_options.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << c.umask);
    fs::remove(path);
    const mode_t previous = ::umask(c.umask);
    const bool saved = WriteWholeSaveFile(path.c_str(), "new\n", 4);
    ::umask(previous);
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadFile(path), "new\n");
    EXPECT_EQ(PermissionsOf(path), c.expected);
    ExpectOnlyTheFile();
  }
}

// The first copy of a shipped save file: all of it or nothing, and never over anything
// that already stands under the name, whatever it is.
TEST_F(SaveWriterTest, AnInitialCopyIsMadeWholeAndOnlyWhereNothingStands) {
  const ScratchDir shipped("shipped");
  std::string contents(1254, '\0');
  contents[4] = 1;
  contents[1253] = '\x7F';
  WriteFile(shipped.File("save_data99.dat"), contents);
  const std::string from = shipped.File("save_data99.dat");
  const std::string path = dir_.File("save_data99.dat");

  EXPECT_EQ(CopySaveFileIfMissing(from.c_str(), path.c_str()), SaveFileCopy::Copied);
  EXPECT_EQ(ReadFile(path), contents);
  ExpectOnlyTheFile();

  const struct {
    const char* what;
    std::function<void()> make;
  } standing[] = {
      {"a file", [&path] { WriteFile(path, "mine"); }},
      {"a dangling link", [&path] { fs::create_symlink("gone.dat", path); }},
      {"a folder", [&path] { fs::create_directory(path); }},
  };
  for (const auto& s : standing) {
    SCOPED_TRACE(s.what);
    fs::remove_all(path);
    s.make();
    const fs::file_status before = fs::symlink_status(path);
    EXPECT_EQ(CopySaveFileIfMissing(from.c_str(), path.c_str()), SaveFileCopy::AlreadyThere);
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    if (fs::is_regular_file(fs::symlink_status(path))) {
      EXPECT_EQ(ReadFile(path), "mine");
    }
    ExpectOnlyTheFile();
  }

  fs::remove_all(path);
  EXPECT_EQ(CopySaveFileIfMissing(shipped.File("missing.dat").c_str(), path.c_str()), SaveFileCopy::Failed);
  EXPECT_TRUE(FolderEntries(dir_.path()).empty());
  budget = 700;
  SetSaveChunkWriter(WriterThatStopsShort);
  EXPECT_EQ(CopySaveFileIfMissing(from.c_str(), path.c_str()), SaveFileCopy::Failed);
  EXPECT_TRUE(FolderEntries(dir_.path()).empty());
}

// Only names a save of this very file makes, only regular files, and only those no other
// save still holds are removed.
TEST_F(SaveWriterTest, ASaveRemovesOnlyTheAbandonedTemporaryFilesOfItsOwnFile) {
  enum Kind { Plain, Empty, Locked, Folder, Link };
  const struct {
    const char* name;
    Kind kind;
    bool removed;
  } cases[] = {
      {"save_data.dat.saving-Ab3dE9", Plain, true},
      {"save_data.dat.saving-000000", Empty, true},
      {"save_data.dat.saving-zzzzzz", Plain, true},
      {"save_data.dat.saving", Plain, true},           // the one fixed name of earlier versions
      {"save_data.dat.saving-Ab3dE", Plain, false},    // one letter short
      {"save_data.dat.saving-Ab3dE9x", Plain, false},  // one too many
      {"save_data.dat.saving-Ab.dE9", Plain, false},   // not a letter or digit
      {"save_data.dat.saving-Busy00", Locked, false},  // another save is writing it
      {"save_data.dat.saving-Folder", Folder, false},
      {"save_data.dat.saving-Linked", Link, false},
      {"save_data99.dat.saving-Ab3dE9", Plain, false},  // another file's
      {"xsave_data.dat.saving-Ab3dE9", Plain, false},
      {"save_data.dat.savingAb3dE9", Plain, false},
  };
  const std::string path = dir_.File("save_data.dat");
  WriteFile(path, std::string(8, 'o'));
  const std::string victim = dir_.File("victim");
  WriteFile(victim, "victim");
  int lock = -1;
  for (const auto& c : cases) {
    const std::string name = dir_.File(c.name);
    if (c.kind == Folder) fs::create_directory(name);
    if (c.kind == Link) fs::create_symlink(victim, name);
    if (c.kind == Plain || c.kind == Locked) WriteFile(name, "half a save");
    if (c.kind == Empty) WriteFile(name, "");
    if (c.kind == Locked) {
      lock = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    }
  }
  const Int32Patch patch[] = {{4, 0x44434241}};
  EXPECT_TRUE(PatchSaveFile(path.c_str(), patch, 1));
  ::close(lock);
  for (const auto& c : cases) EXPECT_EQ(!fs::exists(fs::symlink_status(dir_.File(c.name))), c.removed) << c.name;
  EXPECT_EQ(ReadFile(victim), "victim");
  EXPECT_EQ(ReadFile(path), "ooooABCD");
}

// The game's saves, each of a file the game keeps.
struct GameSave {
  const char* name;
  const char* file;
  void (*save)();
  bool createsTheFile;
};

constexpr GameSave kGameSaves[] = {
    {"options", kSettingsFileName, SaveOptions, false},
    {"pad buttons", kSettingsFileName, SavePadButtons, false},
    {"ranking", kRankingFileName, SaveRanking, false},
    {"player options", kPlayerOptionsFileName, SavePlayerOptions, true},
};

// Every save has something to write that no file here holds yet.
class GameSaveTest : public save_test::SaveFileTest {
 protected:
  void SetUp() override {
    save_test::SaveFileTest::SetUp();
    savedOptions_ = Options;
    Settings = {BarrierType::Trigger, BladeAuto::Full, Difficulty::Hard};
    for (int i = 0; i < 4; ++i) Input.padButton[i] = 17 + i;
    for (int d = 0; d < 4; ++d) {
      for (int p = 0; p < 10; ++p) Ranking.scores[d][p] = 100000 * (4 - d) + 1000 * (10 - p);
    }
    Options = {{0x1E, 0x2D, 0x2E, 0x39}, 2, 0, Language::English, 1};
  }
  void TearDown() override {
    SetSaveChunkWriter(nullptr);
    Options = savedOptions_;
    save_test::SaveFileTest::TearDown();
  }

  // What `save` makes of `old` where nothing stands in its way.
  static save_test::Bytes SavedNormally(const GameSave& save, const save_test::Bytes& old) {
    save_test::WriteBytes(save.file, old);
    save.save();
    return save_test::ReadBytes(save.file);
  }

  static std::vector<std::string> OnlyThe(const char* file) { return {file}; }

 private:
  PlayerOptions savedOptions_{};
};

TEST_F(GameSaveTest, EveryGameSaveCutShortLeavesItsFileAsItWas) {
  const save_test::Bytes old = save_test::PatternBytes(1254);
  for (const GameSave& c : kGameSaves) {
    save_test::WriteBytes(c.file, old);
    budget = 70;  // the first chunk goes through, the second stops part way
    SetSaveChunkWriter(WriterThatStopsShort);
    c.save();
    EXPECT_EQ(save_test::ReadBytes(c.file), old) << c.name;
    EXPECT_EQ(FolderEntries("."), OnlyThe(c.file)) << c.name;
    SetSaveChunkWriter(nullptr);
    c.save();
    EXPECT_NE(save_test::ReadBytes(c.file), old) << c.name << " saved nothing even uncut";
    fs::remove(c.file);
  }
}

// A save killed part way leaves the old file whole and its temporary file behind, until
// the next save of that file removes it.
TEST_F(GameSaveTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const save_test::Bytes old = save_test::PatternBytes(1254);
  for (const GameSave& c : kGameSaves) {
    SCOPED_TRACE(c.name);
    const save_test::Bytes expected = SavedNormally(c, old);
    save_test::WriteBytes(c.file, old);
    ASSERT_TRUE(KilledWhileSaving(c.save));
    ASSERT_TRUE(KilledWhileSaving(c.save));
    EXPECT_EQ(save_test::ReadBytes(c.file), old);
    EXPECT_EQ(FolderEntries(".").size(), 2u) << "the second killed save removes what the first left";
    c.save();
    EXPECT_EQ(save_test::ReadBytes(c.file), expected);
    EXPECT_EQ(FolderEntries("."), OnlyThe(c.file));
    fs::remove(c.file);
  }
}

// The reported case: the game run by a player who may write the save file but not create
// files in its folder (a folder of root's, 0755, holding a file open to all).
TEST_F(GameSaveTest, EveryGameSaveIntoAFolderClosedToThePlayerIsWrittenInPlace) {
  const perms openToAll = perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                          perms::others_read | perms::others_write;
  // Longer than the player options text, so that writing it in place must also cut the
  // file short.
  const save_test::Bytes old = save_test::PatternBytes(1254);
  for (const GameSave& c : kGameSaves) {
    SCOPED_TRACE(c.name);
    const save_test::Bytes expected = SavedNormally(c, old);
    save_test::WriteBytes(c.file, old);
    fs::permissions(c.file, openToAll);
    int ran = -1;
    {
      const ClosedFolder closed(fs::current_path());
      ran = RunAsPlainUser([&c] {
        if (IsWritable(".") || !IsWritable(c.file)) return kCaseNotMet;
        c.save();
        return kSaved;
      });
    }
    if (ran < 0) GTEST_SKIP() << "no user here is kept out of a folder";
    EXPECT_EQ(save_test::ReadBytes(c.file), expected);
    EXPECT_EQ(PermissionsOf(c.file), openToAll);
    EXPECT_EQ(FolderEntries("."), OnlyThe(c.file));
    fs::remove(c.file);
  }
}

TEST_F(GameSaveTest, NoGameSaveChangesAReadOnlyFileEvenInAFolderOpenToAll) {
  const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
  const save_test::Bytes old = save_test::PatternBytes(1254);
  fs::permissions(".", perms::all);
  for (const GameSave& c : kGameSaves) {
    SCOPED_TRACE(c.name);
    save_test::WriteBytes(c.file, old);
    fs::permissions(c.file, readOnly);
    const int ran = RunAsPlainUser([&c] {
      if (IsWritable(c.file) || !IsWritable(".")) return kCaseNotMet;
      c.save();
      return kSaved;
    });
    if (ran < 0) GTEST_SKIP() << "no user here is refused a read-only file";
    EXPECT_EQ(save_test::ReadBytes(c.file), old);
    EXPECT_EQ(PermissionsOf(c.file), readOnly);
    EXPECT_EQ(FolderEntries("."), OnlyThe(c.file));
    fs::remove(c.file);
  }
}

TEST_F(GameSaveTest, EveryGameSaveKeepsTheFilesPermissionsAndWritesThroughALink) {
  const perms ownerAndGroup = perms::owner_read | perms::owner_write | perms::group_read;
  const save_test::Bytes old = save_test::PatternBytes(1254);
  fs::create_directory("kept");
  for (const GameSave& c : kGameSaves) {
    SCOPED_TRACE(c.name);
    const save_test::Bytes expected = SavedNormally(c, old);
    fs::remove(c.file);
    const std::string target = std::string("kept/") + c.file;
    save_test::WriteBytes(target.c_str(), old);
    fs::permissions(target, ownerAndGroup);
    fs::create_symlink(target, c.file);

    c.save();
    EXPECT_TRUE(fs::is_symlink(c.file));
    EXPECT_EQ(save_test::ReadBytes(target.c_str()), expected);
    EXPECT_EQ(PermissionsOf(target), ownerAndGroup);
    EXPECT_EQ(FolderEntries("kept"), OnlyThe(c.file));
    fs::remove(c.file);
    fs::remove(target);
  }
}

// The save_data files are the player's to provide; the options file is the game's own.
TEST_F(GameSaveTest, OnlyThePlayerOptionsFileIsCreatedWhenMissing) {
  for (const GameSave& c : kGameSaves) {
    c.save();
    EXPECT_EQ(fs::exists(c.file), c.createsTheFile) << c.name;
    EXPECT_EQ(FolderEntries(".").size(), c.createsTheFile ? 1u : 0u) << c.name;
    fs::remove(c.file);
  }
  // A link to nowhere is not a missing file: neither it nor its target is made anew.
  fs::create_symlink("elsewhere.txt", kPlayerOptionsFileName);
  SavePlayerOptions();
  EXPECT_TRUE(fs::is_symlink(kPlayerOptionsFileName));
  EXPECT_FALSE(fs::exists("elsewhere.txt"));
}

// Earlier versions saved the options through one fixed name; whatever stands there now is
// never written through.
TEST_F(GameSaveTest, TheOldFixedTemporaryNameIsNeverWrittenThrough) {
  WriteFile("victim.txt", "victim");
  const std::string oldTemporary = std::string(kPlayerOptionsFileName) + ".saving";
  fs::create_symlink("victim.txt", oldTemporary);
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "options file present" : "options file missing");
    if (existing) WriteFile(kPlayerOptionsFileName, "old");
    SavePlayerOptions();
    EXPECT_EQ(ReadFile("victim.txt"), "victim");
    EXPECT_TRUE(fs::is_symlink(oldTemporary));
    EXPECT_NE(ReadFile(kPlayerOptionsFileName).find("keys A X C SPACE"), std::string::npos);
  }
}

// Temporary files of killed saves go when the game starts, even if it never saves.
TEST(SaveFileProgramTest, GameStartRemovesLeftoversBesideEverySaveFile) {
  const ScratchDir dir("leftovers");
  const std::vector<std::string> kept = {"save_data01.dat", "save_data01.dat.saving-Ab3dE9",
                                         kSettingsFileName, kRankingFileName, kPlayerOptionsFileName};
  for (const std::string& name : kept) WriteFile(dir.File(name), std::string(1254, '\0'));
  for (const char* file : {kSettingsFileName, kRankingFileName, kPlayerOptionsFileName}) {
    WriteFile(dir.File(std::string(file) + ".saving-Q7x0aZ"), "half");
  }
  WriteFile(dir.File(std::string(kPlayerOptionsFileName) + ".saving"), "");
  const GameRun run = RunGame({"--headless", "--frames", "3", "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(dir.path()), expected);
}

}  // namespace

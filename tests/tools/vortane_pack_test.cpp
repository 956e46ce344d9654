// The packer as a program: what the build runs to make the game's archives.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/archive_listing.h"
#include "archive/test_archive_builder.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using archive_test::Bytes;
using archive_test::ToBytes;

const std::string kPacker = std::string(VORTANE_TOOLS_DIR) + "/vortane_pack";

int RunPacker(const std::string& arguments) {
  const int status = std::system((kPacker + " " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(PackerProgramTest, PackedFoldersExtractToTheSameFilesForEveryVersion) {
  const ScratchDir dir("pack");
  const auto source = dir.path() / "Data01";
  std::filesystem::create_directories(source / "Sub" / "Deeper");
  WriteFile((source / "VTN_Title.bmp").string(), std::string(5000, 'A') + "tail");
  WriteFile((source / "Sub" / "abc").string(), "three");
  WriteFile((source / "Sub" / "Deeper" / "Long name.wav").string(), std::string(300, '\0'));
  for (const char* version : {"0", "1", "2", "3", "4"}) {
    SCOPED_TRACE(version);
    const auto archive = dir.path() / (std::string("v") + version + ".dat");
    const auto extracted = dir.path() / (std::string("out") + version);
    ASSERT_EQ(RunPacker("pack --version " + std::string(version) + " " + Quoted(source) + " " + Quoted(archive)), 0);
    ASSERT_EQ(RunPacker("extract " + Quoted(archive) + " " + Quoted(extracted)), 0);
    for (const char* member : {"VTN_Title.bmp", "Sub/abc", "Sub/Deeper/Long name.wav"}) {
      EXPECT_EQ(ReadFile((extracted / member).string()), ReadFile((source / member).string())) << member;
    }
  }
}

TEST(PackerProgramTest, OutputIsDeterministicAndBadUsageIsRefused) {
  const ScratchDir dir("determinism");
  const auto source = dir.path() / "in";
  std::filesystem::create_directories(source);
  for (int i = 0; i < 5; ++i) WriteFile((source / ("f" + std::to_string(i))).string(), std::string(100 * i, 'x'));
  ASSERT_EQ(RunPacker("pack " + Quoted(source) + " " + Quoted(dir.path() / "a.dat")), 0);
  ASSERT_EQ(RunPacker("pack " + Quoted(source) + " " + Quoted(dir.path() / "b.dat")), 0);
  EXPECT_EQ(ReadFile(dir.File("a.dat")), ReadFile(dir.File("b.dat")));
  EXPECT_EQ(RunPacker("frobnicate"), 2);
  EXPECT_EQ(RunPacker("pack --version 5 " + Quoted(source) + " " + Quoted(dir.path() / "c.dat")), 2);
  EXPECT_EQ(RunPacker("list " + Quoted(dir.path() / "missing.dat")), 1);
  WriteFile(dir.File("junk.dat"), "not an archive at all");
  EXPECT_EQ(RunPacker("list " + Quoted(dir.path() / "junk.dat")), 1);
}

// list and extract read the archive with the key of the empty string.
GameRun ListOrExtract(const std::string& command, const fs::path& archive, const fs::path& folder) {
  std::vector<std::string> arguments = {command, "--key", "", archive.string()};
  if (command == "extract") arguments.push_back(folder.string());
  return RunProgram(kPacker, arguments);
}

bool Mentions(const GameRun& run, const std::string& text) {
  return run.standardError.find(text) != std::string::npos;
}

// Each way an archive can be refused says which it is.
TEST(PackerProgramTest, RefusedArchivesSayWhatIsWrong) {
  const ScratchDir dir("refused");
  const Bytes good = archive_test::LayOutArchive({{"abc", ToBytes("three"), {}}}, 3).bytes;
  Bytes newerVersion = good;
  newerVersion[2] = 5;
  Bytes tableOutsideItself = good;
  archive_test::Put32(tableOutsideItself, 20, 0x10000);  // the root record past the table's end
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  };
  const Case cases[] = {
      {"junk", ToBytes("not an archive at all"), "no signature"},
      {"version 5", newerVersion, "version newer"},
      {"cut in the header", Bytes(good.begin(), good.begin() + 12), "cut short"},
      {"cut in the table", Bytes(good.begin(), good.end() - 4), "cut short"},
      {"table offsets", tableOutsideItself, "damaged table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    archive_test::WriteBinaryFile(dir.File("a.dat"), archive_test::Scrambled(c.bytes, archive::DeriveKey("")));
    for (const char* command : {"list", "extract"}) {
      const GameRun run = ListOrExtract(command, dir.path() / "a.dat", dir.path() / "out");
      EXPECT_EQ(run.exitCode, 1) << command;
      EXPECT_TRUE(Mentions(run, c.message)) << command << ": " << run.standardError;
    }
  }
}

// Folders nested without end once made the walk overflow the stack.
TEST(PackerProgramTest, FoldersNestedTooDeepAreRefusedWithAMessage) {
  const ScratchDir dir("deep");
  struct Case {
    int depth;
    int exitCode;
  };
  const Case cases[] = {{archive::kMaxFolderDepth, 0}, {archive::kMaxFolderDepth + 1, 1}, {30000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const fs::path archive = dir.path() / (std::to_string(c.depth) + ".dat");
    archive_test::WriteBinaryFile(archive.string(),
                                  archive_test::Scrambled(archive_test::DeepFolderArchive(c.depth, 4), archive::DeriveKey("")));
    for (const char* command : {"list", "extract"}) {
      const fs::path out = dir.path() / ("out" + std::to_string(c.depth));
      const GameRun run = ListOrExtract(command, archive, out);
      EXPECT_EQ(run.exitCode, c.exitCode) << command << ": " << run.standardError;
      EXPECT_EQ(Mentions(run, "nest deeper than"), c.exitCode != 0) << command << ": " << run.standardError;
    }
  }
  fs::path innermost = dir.path() / ("out" + std::to_string(archive::kMaxFolderDepth));
  for (int level = 0; level < archive::kMaxFolderDepth; ++level) innermost /= "A";
  EXPECT_TRUE(fs::is_directory(innermost));
}

// Shift-JIS names whose second byte is that of '\' (as in 表 and ソ) are whole names,
// and come out as UTF-8 file names.
TEST(PackerProgramTest, DoubleByteNamesListAndExtractAsUtf8) {
  const ScratchDir dir("shift-jis");
  const std::vector<archive_test::TestMember> members = {
      {"\x95\x5C.txt", ToBytes("table"), {}},
      {"\x83\x5C\x83\x8A/\x94\x5C.bin", ToBytes("deep"), {}},
  };
  for (uint16_t version : {0, 2, 4}) {
    SCOPED_TRACE(version);
    const fs::path archive = dir.path() / ("v" + std::to_string(version) + ".dat");
    const fs::path out = dir.path() / ("out" + std::to_string(version));
    archive_test::WriteBinaryFile(archive.string(), archive_test::BuildArchive(members, version, archive::DeriveKey("")));
    const GameRun listed = ListOrExtract("list", archive, out);
    EXPECT_EQ(listed.exitCode, 0) << listed.standardError;
    const GameRun extracted = ListOrExtract("extract", archive, out);
    ASSERT_EQ(extracted.exitCode, 0) << extracted.standardError;
    EXPECT_EQ(ReadFile((out / "\u8868.txt").string()), "table");
    EXPECT_EQ(ReadFile((out / "\u30BD\u30EA" / "\u80FD.bin").string()), "deep");
  }
}

bool AnyFileNamed(const fs::path& folder, const std::string& name) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return true;
  }
  return false;
}

// A written name is replaced by a hostile one of the same length; extracting must refuse
// the archive and write nothing, least of all outside the output folder.
TEST(PackerProgramTest, ExtractNeverWritesOutsideItsFolder) {
  const ScratchDir dir("escape");
  const std::string absolute = (dir.path() / "abs").string();
  struct Case {
    std::string memberPath;  // with a placeholder name of z's
    std::string placeholder;
    std::string hostileName;
    uint32_t codePage = archive::kCodePageShiftJis;
  };
  const Case cases[] = {
      {"zz/evil", "zz", ".."},
      {"zzzzzzz", "zzzzzzz", "../evil"},
      {std::string(absolute.size(), 'z'), std::string(absolute.size(), 'z'), absolute},
      {"zzz/evil", "zzz", "..\\"},
      // A lead byte before '/' is no character: '/' must not hide inside it.
      {"zzzzz/evil", "zzzzz", "\x95/..."},
      // 0x80 leads a character in the format but converts alone (to the euro sign), so the
      // byte after it would stand alone in the extracted name.
      {"zzz/evil", "zzz", "\x80/q", 936},
      {"zzz/evil", "zzz", "\x80\\q", 936},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostileName);
    archive_test::TestArchive laidOut = archive_test::LayOutArchive({{c.memberPath, ToBytes("x"), {}}}, 4, c.codePage);
    const size_t nameRecord = laidOut.nameAt.at(c.placeholder);
    const size_t written = nameRecord + 4 + 4 * archive::Read16(laidOut.bytes.data() + nameRecord);
    std::copy(c.hostileName.begin(), c.hostileName.end(), laidOut.bytes.begin() + static_cast<long>(written));
    archive_test::WriteBinaryFile(dir.File("a.dat"), archive_test::Scrambled(laidOut.bytes, archive::DeriveKey("")));
    const GameRun run = ListOrExtract("extract", dir.path() / "a.dat", dir.path() / "out" / "here");
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    EXPECT_TRUE(Mentions(run, "vortane_pack: ")) << run.standardError;
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(AnyFileNamed(dir.path(), "evil"));
  }
}

// Folders that share one block of file entries once made the list grow with the square
// of the archive's size. Each folder here lists the same 8 entries, or entries laid over
// each other 4 bytes apart; one folder alone is a plain archive.
TEST(PackerProgramTest, FoldersSharingFileEntriesAreRefused) {
  const ScratchDir dir("shared");
  struct Case {
    int folders;
    uint32_t shift;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {1, 0, nullptr},
      {4, 0, "listed in two folders"},
      {4, 4, "more entries than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.folders << " folders, shift " << c.shift);
    const fs::path archive = dir.path() / "a.dat";
    const archive_test::Bytes laidOut = archive_test::SharedEntriesArchive(c.folders, 8, c.shift, 1);
    archive_test::WriteBinaryFile(archive.string(), archive_test::Scrambled(laidOut, archive::DeriveKey("")));
    for (const char* command : {"list", "extract"}) {
      const GameRun run = ListOrExtract(command, archive, dir.path() / "out");
      EXPECT_EQ(run.exitCode, c.message ? 1 : 0) << command << ": " << run.standardError;
      if (c.message) {
        EXPECT_TRUE(Mentions(run, c.message)) << command << ": " << run.standardError;
      }
    }
  }
}

}  // namespace

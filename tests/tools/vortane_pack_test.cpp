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

// What `list` prints for an archive read with the key of the empty string.
std::string ListingOf(const fs::path& archive, const ScratchDir& dir) {
  const std::string listing = dir.File("listing.txt");
  std::system((kPacker + " list --key '' " + Quoted(archive) + " >" + Quoted(listing) + " 2>&1").c_str());
  return ReadFile(listing);
}

size_t FilesUnder(const fs::path& folder) {
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) files += entry.is_regular_file();
  return files;
}

// A name with a character the code page has no mapping for is shown and extracted with
// that character's bytes escaped as %XX; a '%' of a name that would read as an escape is
// escaped itself, so the two never meet in one file. Each member holds its written name.
TEST(PackerProgramTest, NamesWithoutAMappingAreListedAndExtractedEscaped) {
  const ScratchDir dir("unmapped");
  struct Name {
    std::string written;
    std::string shown;
  };
  struct Case {
    const char* what;
    uint16_t version;
    uint32_t codePage;
    std::vector<Name> names;
  };
  const Case cases[] = {
      {"user-defined lead bytes of code page 950", 4, 950,
       {{"\x81" "a\x81" "z", "%81%61%81%7A"}, {"\x81" "b/in.txt", "%81%62/in.txt"}}},
      {"converted text on both sides", 4, 950, {{"\xA4\xA4\x81" "a.bin", "\u4E2D%81%61.bin"}}},
      // The second byte is that of '\\': escaped with its character, never left bare.
      {"a trail byte of '\\'", 4, 950, {{"\x81\\x", "%81%5Cx"}}},
      {"an unassigned Shift-JIS row", 4, 932, {{"\x85\x40.wav", "%85%40.wav"}}},
      {"a lead byte ending the name", 0, 932, {{"abc\x81", "abc%81"}}},
      {"a code page without a table", 4, 1252, {{"caf\xE9", "caf%E9"}, {"\xE9t\xE9", "%E9%74%E9"}}},
      {"a real name that reads like an escape", 4, 950,
       {{"\x81" "a", "%81%61"}, {"%81%61", "%2581%2561"}, {"100%.txt", "100%.txt"}, {"%4", "%4"}}},
  };
  for (size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    SCOPED_TRACE(c.what);
    std::vector<archive_test::TestMember> members;
    for (const Name& name : c.names) members.push_back({"Sub/" + name.written, ToBytes(name.written), {}});
    const fs::path archive = dir.path() / "a.dat";
    const fs::path out = dir.path() / ("out" + std::to_string(index));
    archive_test::WriteBinaryFile(archive.string(), archive_test::BuildArchive(members, c.version, archive::DeriveKey(""), c.codePage));
    const std::string listing = ListingOf(archive, dir);
    const GameRun extracted = ListOrExtract("extract", archive, out);
    ASSERT_EQ(extracted.exitCode, 0) << extracted.standardError;
    for (const Name& name : c.names) {
      EXPECT_NE(listing.find(" Sub/" + name.shown + "\n"), std::string::npos) << name.shown << " in\n" << listing;
      EXPECT_EQ(ReadFile((out / "Sub" / name.shown).string()), name.written) << name.shown;
    }
    EXPECT_EQ(FilesUnder(out), c.names.size());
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

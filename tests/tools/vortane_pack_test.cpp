// The packer as a program: what the build runs to make the game's archives.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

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

}  // namespace

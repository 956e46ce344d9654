// Helpers shared by the tests: scratch folders, running the built program, a headless kit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A fresh, empty folder for one test, removed again by the destructor.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct GameRun {
  int exitCode;
  std::string standardError;
};

// Runs a program with these arguments (quoted for the shell), extra environment
// assignments first (e.g. "DISPLAY="); its standard output is dropped.
GameRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& environment = "");
// The same for the built game.
GameRun RunGame(const std::vector<std::string>& arguments, const std::string& environment = "");

// The built game started beside the test, with its standard output into a pipe that the
// test reads from `output` and its standard error into `errorFile`.
struct ChildGame {
  int pid;
  int output;
};
ChildGame StartGameWithOutputPipe(const std::vector<std::string>& arguments, const std::string& errorFile);
// The next line of the game's output (without its newline); false at the end of it.
bool ReadOutputLine(const ChildGame& game, std::string& pending, std::string* line);
// Waits for the game to end: its exit code, or 128 + the signal that ended it, as a shell says.
int WaitForGame(const ChildGame& game);

std::vector<std::string> ReadLines(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);

// Starts the kit headless before each test and ends it after, with the game's globals reset.
class HeadlessKitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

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

std::vector<std::string> ReadLines(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);

// Starts the kit headless before each test and ends it after, with the game's globals reset.
class HeadlessKitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

#include "test_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/input.h"
#include "app/scene.h"
#include "platform/harness.h"
#include "platform/kit.h"

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ScratchDir::ScratchDir(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = name;
  if (info != nullptr) unique = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  path_ = std::filesystem::path(VORTANE_TEST_TMP) / unique;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

GameRun RunGame(const std::vector<std::string>& arguments, const std::string& environment) {
  return RunProgram(VORTANE_EXE, arguments, environment);
}

GameRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& environment) {
  const ScratchDir outputs("run-output");
  const std::string errorFile = outputs.File("stderr.txt");
  std::string command = environment + " " + Quote(program);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " >/dev/null 2>" + Quote(errorFile) + " </dev/null";
  const int status = std::system(command.c_str());
  GameRun run{-1, ReadFile(errorFile)};
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary);
  file << contents;
}

void HeadlessKitTest::SetUp() {
  Scene = 0;
  QuitRequested = 0;
  InitInput();
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0) << KitLastError();
  OffscreenImage = MakeOffscreen(640, 480);
}

void HeadlessKitTest::TearDown() {
  KitSetPresentHook(nullptr);
  KitClearScriptedKeys();
  KitSetScriptedPad(0);
  KitEnd();
}

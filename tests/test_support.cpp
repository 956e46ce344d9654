/*
 * Test helpers that run the built game or another program and read back what it wrote. RunProgram
 * builds one shell command from quoted words, sends standard output to /dev/null and standard
 * error to a file in a ScratchDir, then reads that file back. StartGameWithOutputPipe instead
 * spawns the game with standard output into a pipe. The test then calls ReadOutputLine on that
 * pipe, carrying leftover bytes in `pending`, and finishes with WaitForGame, which closes the pipe
 * and reaps the child. HeadlessKitTest resets the game's globals and starts the kit headless
 * before each test, and undoes the scripted input and hooks after it.
 */
#include "test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/harness.h"
#include "platform/kit.h"
#include "services/input.h"
#include "services/scene.h"

namespace {

// Wraps the text in single quotes and writes each quote inside as '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ScratchDir::ScratchDir(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = name;
  // The suite and test names keep folders of different tests apart; parameterised suites carry '/'
  // in their names, hence the replacement below.
  if (info != nullptr) unique = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  path_ = std::filesystem::path(VORTANE_TEST_TMP) / unique;
  // Clears what an earlier run left, so the folder always starts empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

GameRun RunGame(const std::vector<std::string>& arguments, const std::string& environment) {
  return RunProgram(VORTANE_EXE, arguments, environment);
}

GameRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& environment) {
  // Each call wipes and reuses this one folder for the current test.
  const ScratchDir outputs("run-output");
  const std::string errorFile = outputs.File("stderr.txt");
  std::string command = environment + " " + Quote(program);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " >/dev/null 2>" + Quote(errorFile) + " </dev/null";
  const int status = std::system(command.c_str());
  GameRun run{-1, ReadFile(errorFile)};
  // The exit code stays -1 when the shell could not run or the program did not exit normally.
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

ChildGame StartGameWithOutputPipe(const std::vector<std::string>& arguments, const std::string& errorFile) {
  int ends[2];
  if (::pipe(ends) != 0) return ChildGame{-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  // Both pipe ends are closed in the child once dup2 has copied the write end, so the reader sees
  // end of file when the game exits.
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words{VORTANE_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, VORTANE_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  return ChildGame{pid, ends[0]};
}

bool ReadOutputLine(const ChildGame& game, std::string& pending, std::string* line) {
  for (;;) {
    const size_t newline = pending.find('\n');
    if (newline != std::string::npos) {
      *line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t got = ::read(game.output, buffer, sizeof buffer);
    if (got <= 0) return false;
    // Bytes after the newline stay in `pending` for the next call; a last line without a newline
    // is never returned.
    pending.append(buffer, static_cast<size_t>(got));
  }
}

int WaitForGame(const ChildGame& game) {
  // Closing the read end first means a game still writing into a full pipe gets a failed write
  // instead of blocking forever.
  if (game.output >= 0) ::close(game.output);
  int status = 0;
  if (game.pid < 0 || ::waitpid(game.pid, &status, 0) != game.pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

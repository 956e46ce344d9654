// What the program does with inputs and outputs that cannot work: an input script that
// is no small regular file, a trace that cannot be written, a screenshot of a frame the
// run never reaches.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "save/input_script.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool Mentions(const GameRun& run, const std::string& text) {
  return run.standardError.find(text) != std::string::npos;
}

// Refused before anything starts: no display is needed, and none is tried.
TEST(RunLimitsTest, InputThatIsNotASmallRegularFileIsRefused) {
  const ScratchDir dir("input");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);  // no writer: a plain open would wait for ever
  // Sparse, so it costs no disk: one byte over the limit.
  WriteFile(dir.File("huge.txt"), "0 Z\n");
  fs::resize_file(dir.File("huge.txt"), kMaxInputScriptBytes + 1);
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {"/dev/zero", "not a regular file"},
      {dir.File("folder"), "not a regular file"},
      {dir.File("fifo"), "not a regular file"},
      {dir.File("huge.txt"), "larger than 64 MiB"},
      {dir.File("missing.txt"), "cannot read"},
  };
  for (const char* option : {"--input", "--replay"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(option) + " " + c.path);
      const GameRun run = RunGame({"--headless", "--frames", "1", option, c.path}, "DISPLAY=");
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_TRUE(Mentions(run, c.message)) << run.standardError;
      EXPECT_EQ(LineCount(run.standardError), 1) << run.standardError;
    }
  }
}

// A script just at the limit is still read: the bound is on size, not on content.
TEST(RunLimitsTest, AScriptOfExactlyTheLimitIsRead) {
  const ScratchDir dir("limit");
  std::string script = "0 Z\n";
  script.resize(kMaxInputScriptBytes, '#');
  script.back() = '\n';
  WriteFile(dir.File("full.txt"), script);
  InputScript loaded;
  std::string error;
  ASSERT_TRUE(LoadInputScript(dir.File("full.txt"), &loaded, &error)) << error;
  EXPECT_EQ(loaded.steps.size(), 1u);
}

// /dev/full takes the open and fails every write, as a full disk does.
TEST(RunLimitsTest, ATraceThatCannotBeWrittenEndsTheRunWithAFailure) {
  const ScratchDir dir("trace");
  const GameRun run = RunGame(
      {"--headless", "--frames", "30", "--trace", "/dev/full", "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Mentions(run, "cannot write trace file '/dev/full'")) << run.standardError;
  EXPECT_EQ(LineCount(run.standardError), 1) << run.standardError;

  // The run ends at the first failed line, not after all its frames.
  const GameRun stopped = RunGame({"--headless", "--frames", "30", "--trace", "/dev/full", "--screenshot",
                                   "29:" + dir.File("late.png"), "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_FALSE(fs::exists(dir.File("late.png")));
}

// A replay fails the same way: a file it cannot write is reported once and the run fails,
// instead of ending well with an empty replay.
TEST(RunLimitsTest, AReplayThatCannotBeWrittenEndsTheRunWithAFailure) {
  const ScratchDir dir("record");
  const GameRun run = RunGame(
      {"--headless", "--frames", "30", "--record", "/dev/full", "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Mentions(run, "cannot write replay file '/dev/full'")) << run.standardError;
  EXPECT_EQ(LineCount(run.standardError), 1) << run.standardError;

  // The run ends at the failed write, not after all its frames.
  const GameRun stopped = RunGame({"--headless", "--frames", "30", "--record", "/dev/full", "--screenshot",
                                   "29:" + dir.File("late.png"), "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_FALSE(fs::exists(dir.File("late.png")));
}

// `--trace /dev/stdout | head -1`: the write into the pipe whose reader has gone fails like
// any other, and the replay being recorded is finished and plays back the same frames.
TEST(RunLimitsTest, ATraceIntoAClosedPipeEndsTheRunWithAFailureAndAFinishedReplay) {
  const ScratchDir dir("closed-pipe");
  ChildGame game = StartGameWithOutputPipe({"--headless", "--frames", "100000", "--seed", "5", "--trace", "/dev/stdout",
                                            "--record", dir.File("r.rep"), "--allow-no-archives", "--data",
                                            dir.path().string()},
                                           dir.File("stderr.txt"));
  ASSERT_GE(game.pid, 0);
  std::string pending;
  std::string firstLine;
  ASSERT_TRUE(ReadOutputLine(game, pending, &firstLine));
  EXPECT_EQ(WaitForGame(game), 1);  // closes the pipe first, as head does
  const std::string errors = ReadFile(dir.File("stderr.txt"));
  EXPECT_NE(errors.find("cannot write trace file '/dev/stdout'"), std::string::npos) << errors;
  EXPECT_EQ(LineCount(errors), 1) << errors;

  const std::string replay = ReadFile(dir.File("r.rep"));
  const size_t end = replay.rfind("\nend ");
  ASSERT_NE(end, std::string::npos) << replay;
  const int frames = std::stoi(replay.substr(end + 5));
  const GameRun replayed = RunGame({"--headless", "--replay", dir.File("r.rep"), "--trace", dir.File("t.jsonl"),
                                    "--allow-no-archives", "--data", dir.path().string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.standardError;
  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_EQ(static_cast<int>(lines.size()), frames);
  EXPECT_EQ(lines[0], firstLine);
}

// A replay into such a pipe: its lines fail while the run goes on (the held keys change every
// frame, more than a pipe holds), and the run stops there.
TEST(RunLimitsTest, AReplayIntoAClosedPipeEndsTheRunWithAFailure) {
  const ScratchDir dir("closed-replay-pipe");
  constexpr int kFrames = 100000;
  std::string script;
  for (int frame = 0; frame < kFrames; ++frame) script += std::to_string(frame) + (frame % 2 ? " -\n" : " Z\n");
  WriteFile(dir.File("in.txt"), script);
  ChildGame game = StartGameWithOutputPipe(
      {"--headless", "--frames", std::to_string(kFrames), "--seed", "5", "--input", dir.File("in.txt"), "--record",
       "/dev/stdout", "--trace", dir.File("t.jsonl"), "--allow-no-archives", "--data", dir.path().string()},
      dir.File("stderr.txt"));
  ASSERT_GE(game.pid, 0);
  std::string pending;
  std::string header;
  ASSERT_TRUE(ReadOutputLine(game, pending, &header));
  EXPECT_EQ(header, "VORTANE-REPLAY 4");
  EXPECT_EQ(WaitForGame(game), 1);
  const std::string errors = ReadFile(dir.File("stderr.txt"));
  EXPECT_NE(errors.find("cannot write replay file '/dev/stdout'"), std::string::npos) << errors;
  EXPECT_EQ(LineCount(errors), 1) << errors;
  EXPECT_LT(ReadLines(dir.File("t.jsonl")).size(), static_cast<size_t>(kFrames));
}

TEST(RunLimitsTest, AScreenshotOfAFrameNeverReachedIsReportedAtExit) {
  const ScratchDir dir("screenshots");
  const GameRun run = RunGame({"--headless", "--frames", "5", "--screenshot", "4:" + dir.File("last.png"),
                               "--screenshot", "5:" + dir.File("after.png"), "--allow-no-archives", "--data",
                               dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_TRUE(fs::exists(dir.File("last.png")));
  EXPECT_FALSE(fs::exists(dir.File("after.png")));
  EXPECT_TRUE(Mentions(run, "after.png")) << run.standardError;
  EXPECT_FALSE(Mentions(run, "last.png")) << run.standardError;
  EXPECT_EQ(LineCount(run.standardError), 1) << run.standardError;
}

}  // namespace

namespace {

// The measuring outputs: one frame time a presented frame (the harness's own work left
// out, so no frame is negative), and the memory in every trace line; a frame-times file
// that cannot be written refuses the run.
TEST(RunLimitsTest, FrameTimesAndMemoryAreWrittenForEveryFrame) {
  const ScratchDir dir("measures");
  const GameRun run = RunGame({"--headless", "--frames", "7", "--frame-times", dir.File("ft.txt"), "--trace",
                               dir.File("t.jsonl"), "--trace-memory", "--allow-no-archives", "--data",
                               dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> times = ReadLines(dir.File("ft.txt"));
  ASSERT_EQ(times.size(), 7u);
  for (const std::string& ms : times) EXPECT_GE(std::stod(ms), 0.0) << ms;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
#if defined(__linux__)
    EXPECT_NE(line.find("\"memory\":{\"rssKb\":"), std::string::npos);
    EXPECT_EQ(line.find("\"rssKb\":0,"), std::string::npos) << line;
#endif
  }
  const GameRun refused = RunGame({"--headless", "--frames", "1", "--frame-times", dir.File("no/such/ft.txt")});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.standardError.find("frame times"), std::string::npos) << refused.standardError;
}

}  // namespace

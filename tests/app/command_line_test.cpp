// The program's options and the harness they drive, through the real program.
#include "app/command_line.h"

#include <algorithm>
#include <vector>

#include "save/input_script.h"
#include "test_support.h"

namespace {

// Puts the program name in front as the first argument, the slot ParseCommandLine receives along
// with the options, so each test lists only the options.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "vortane");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Passes every value option once, and --screenshot twice, to show that screenshots gather in the
// order given. 4294967295 is the largest 32-bit unsigned number, so the seed's upper limit parses
// without loss.
TEST(CommandLineTest, ReadsEveryOption) {
  const ParsedCommandLine parsed =
      Parse({"--headless", "--frames", "120", "--input", "in.txt", "--seed", "4294967295", "--trace", "t.jsonl",
             "--screenshot", "60:a.png", "--screenshot", "0:b.png", "--data", "dir", "--scale", "3"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const LaunchOptions& options = parsed.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.inputPath, "in.txt");
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.tracePath, "t.jsonl");
  ASSERT_EQ(options.screenshots.size(), 2u);
  EXPECT_EQ(options.screenshots[0].frame, 60);
  EXPECT_EQ(options.screenshots[1].path, "b.png");
  EXPECT_EQ(options.dataDirectory, "dir");
  EXPECT_EQ(options.windowScale, 3);
}

TEST(CommandLineTest, RefusesBadOptionsWithAMessage) {
  // Each set breaks one rule: an unknown option, a missing value, a count of zero, a trailing
  // character, a negative number, a seed one past the 32-bit limit, two scales outside the
  // accepted range, a screenshot without a colon, a frame or a path, an empty input path, and an
  // option missing its dashes.
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},         {"--frames"},          {"--frames", "0"},       {"--frames", "12x"},
      {"--frames", "-3"},  {"--seed", "4294967296"}, {"--scale", "0"},     {"--scale", "9"},
      {"--screenshot", "5"}, {"--screenshot", "x:a.png"}, {"--screenshot", "5:"}, {"--input", ""},
      {"headless"},
  };
  for (const auto& arguments : bad) {
    SCOPED_TRACE(arguments[0]);
    const ParsedCommandLine parsed = Parse(arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(InputScriptTest, ParsesStepsAndRefusesMalformedLines) {
  InputScript script;
  std::string error;
  // Shows that a comment line and a blank line make no step, that surrounding spaces are allowed,
  // and that "-" is a step holding nothing. Four steps remain, at frames 0, 5, 9 and 12.
  ASSERT_TRUE(ParseInputScript("# comment\n\n0 -\n5 Z+UP\n 9 PAD5+PADLEFT+ESC \n12 PAD20\n", &script, &error))
      << error;
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[1].scanCodes, (std::vector<int>{0x2C, 0xC8}));
  // PAD5 gives bit 0x10 and PAD20 gives 0x80000, which is PADn mapping to bit n-1. PADLEFT adds
  // 0x02.
  EXPECT_EQ(script.steps[2].padBits, 0x10u | 0x02u);
  EXPECT_EQ(script.steps[2].scanCodes, std::vector<int>{0x01});
  EXPECT_EQ(script.steps[3].padBits, 0x80000u);
  // A frame takes the last step at or before it: frame 4 still gets the frame-0 step, and frame
  // 100 gets the frame-12 step.
  EXPECT_EQ(ScriptStepForFrame(script, 4)->frame, 0);
  EXPECT_EQ(ScriptStepForFrame(script, 5)->frame, 5);
  EXPECT_EQ(ScriptStepForFrame(script, 100)->frame, 12);

  // Besides bad fields and PAD numbers outside the accepted span (PAD4 and PAD21 fail where PAD5
  // and PAD20 pass), a repeated frame or a frame lower than the one before is refused. Each error
  // must name its line.
  const char* bad[] = {"5", "x Z", "-1 Z", "3 QQ", "3 Z+", "3 PAD4", "3 PAD21", "4 Z\n4 X", "4 Z\n2 X"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseInputScript(text, &script, &error));
    EXPECT_NE(error.find("line"), std::string::npos);
  }
}

TEST(ProgramTest, BadOptionsExitWithCodeTwoAndOneLineOnStandardError) {
  // The last two sets parse cleanly and fail only on a missing file or folder, yet they must still
  // exit with 2 and one line.
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-option"}, {"--frames", "zero"}, {"--headless", "--input", "/nonexistent/script.txt"},
      {"--headless", "--data", "/nonexistent/folder"}};
  for (const auto& arguments : bad) {
    SCOPED_TRACE(arguments[0]);
    // No display at all: a refusal must come before any window is tried.
    const GameRun run = RunGame(arguments, "DISPLAY=");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.standardError.find("vortane:"), std::string::npos);
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1);
  }
}

TEST(ProgramTest, HeadlessRunWritesOneTraceLinePerFrameAndScreenshots) {
  const ScratchDir dir("run");
  // The data folder is an empty scratch folder, so --allow-no-archives is what lets the run go on.
  // With no input, every frame stays on the title.
  const GameRun run = RunGame({"--headless", "--frames", "30", "--trace", dir.File("t.jsonl"), "--screenshot",
                               "12:" + dir.File("s.png"), "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "{\"frame\":0,\"loop\":\"title\",\"scene\":2,\"music\":0,\"sounds\":[]}");
  EXPECT_EQ(lines[29], "{\"frame\":29,\"loop\":\"title\",\"scene\":2,\"music\":0,\"sounds\":[]}");
  const std::string png = ReadFile(dir.File("s.png"));
  ASSERT_GT(png.size(), 24u);
  // A PNG begins with one byte and then "PNG". Bytes 16 to 23 are the big-endian width and height
  // in the IHDR chunk, 0x280 and 0x1E0.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xE0", 8));  // 640 x 480
}

TEST(ProgramTest, TheSameSeedAndInputGiveIdenticalTraces) {
  const ScratchDir dir("seed");
  // Z pressed at frame 3, released at 5 and pressed again at 9, so input changes the run as it
  // goes. The two runs must still give byte-identical traces.
  WriteFile(dir.File("in.txt"), "3 Z\n5 -\n9 Z\n");
  for (const char* name : {"a.jsonl", "b.jsonl"}) {
    const GameRun run = RunGame({"--headless", "--frames", "20", "--seed", "99", "--input", dir.File("in.txt"),
                                 "--trace", dir.File(name), "--allow-no-archives", "--data", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
  }
  EXPECT_EQ(ReadLines(dir.File("a.jsonl")).size(), 20u);
  EXPECT_EQ(ReadFile(dir.File("a.jsonl")), ReadFile(dir.File("b.jsonl")));
}

TEST(ProgramTest, EscapeOnTheTitleEndsTheProgramNormally) {
  const ScratchDir dir("escape");
  WriteFile(dir.File("in.txt"), "0 -\n5 ESC\n");
  const GameRun run = RunGame({"--headless", "--frames", "100", "--input", dir.File("in.txt"), "--trace",
                               dir.File("t.jsonl"), "--allow-no-archives", "--data", dir.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  // The title reads keys after showing a frame: the frame-5 keys arrive after frame 4.
  EXPECT_EQ(ReadLines(dir.File("t.jsonl")).size(), 5u);
}

// Z held from the title's START into the select screen is not a new press there until
// released.
TEST(ProgramTest, AKeyStillHeldFromThePreviousScreenWaitsForItsRelease) {
  const ScratchDir dir("latch");
  // Z is pressed at frame 5 and held until frame 14, across the change to the select screen at
  // frame 5. Had the held Z counted there, a weapon would have been chosen at once. The later
  // presses at 16 and 18 are new presses.
  WriteFile(dir.File("in.txt"), "1 Z\n3 -\n5 Z\n14 -\n16 Z\n17 -\n18 Z\n");
  const GameRun run = RunGame({"--headless", "--frames", "25", "--input", dir.File("in.txt"), "--trace",
                               dir.File("t.jsonl"), "--allow-no-archives", "--data", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_EQ(lines.size(), 25u);
  const auto loopOf = [&lines](int frame) {
    const std::string& line = lines[frame];
    // 8 is the length of "loop":" with its quotes, so start points at the loop's name.
    const size_t start = line.find("\"loop\":\"") + 8;
    return line.substr(start, line.find('"', start) - start);
  };
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(loopOf(frame), "title") << frame;
  // The select screen reads keys before showing its frame: Z of frame 16 chooses the
  // weapon, Z of frame 18 the style.
  for (int frame = 5; frame < 19; ++frame) EXPECT_EQ(loopOf(frame), "select") << frame;
  for (int frame = 19; frame < 25; ++frame) EXPECT_EQ(loopOf(frame), "play") << frame;
}

}  // namespace

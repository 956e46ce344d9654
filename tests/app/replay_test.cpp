// The replay file format and the trace's number formatting.
#include <cmath>
#include <limits>

#include "app/replay.h"
#include "app/run_harness.h"
#include "test_support.h"

namespace {

// The header may end in CRLF, and the seed is the largest unsigned 32-bit value, so it must read
// back without wrapping. "Z+LEFT" gives the scan codes 0x2C then 0xCB in that order, and "-" gives
// a step with no keys held.
TEST(ReplayFormatTest, ReadsHeaderFieldsAndKeyLines) {
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 1\r\nseed 4294967295\nstart --stage 2 --weapon B\n3 Z+LEFT\n"
                          "9 -\nend 120\n",
                          &replay, &error))
      << error;
  EXPECT_EQ(replay.seed, 4294967295u);
  EXPECT_EQ(replay.startArguments, "--stage 2 --weapon B");
  EXPECT_EQ(replay.frames, 120);
  ASSERT_EQ(replay.script.steps.size(), 2u);
  EXPECT_EQ(replay.script.steps[0].frame, 3);
  EXPECT_EQ(replay.script.steps[0].scanCodes, (std::vector<int>{0x2C, 0xCB}));
  EXPECT_EQ(replay.script.steps[1].frame, 9);
  EXPECT_TRUE(replay.script.steps[1].scanCodes.empty());
}

TEST(ReplayFormatTest, RefusesOtherFilesVersionsAndBadLines) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not a replay file"},
      {"0 Z\n", "not a replay file"},
      {"VORTANE-REPLAY 0\n", "replay format version 0 is not supported (this game plays version 1)"},
      {"VORTANE-REPLAY 10\n", "replay format version 10 is not supported (this game plays version 1)"},
      {"VORTANE-REPLAY 1\nseed -1\n", "line 2: bad seed"},
      {"VORTANE-REPLAY 1\nseed 1\nend 0\n", "line 3: bad frame count"},
      {"VORTANE-REPLAY 1\nseed 1\n5 Z\n4 X\n", "line 4: frames must increase"},
      {"VORTANE-REPLAY 1\n\n7 JUMP\n", "line 3: unknown key 'JUMP'"},
  };
  for (const auto& c : cases) {
    Replay replay;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, &replay, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// "-" stands for no action held; otherwise key names are joined with "+".
TEST(ReplayFormatTest, HeldActionsBecomeKeyNames) {
  ActionFlags held{};
  EXPECT_EQ(HeldActionsAsKeys(held), "-");
  // All nine flags set give every name, in this fixed order.
  held = ActionFlags{1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(HeldActionsAsKeys(held), "Z+X+C+SPACE+ESC+UP+DOWN+LEFT+RIGHT");
  held = ActionFlags{};
  // Setting right before barrier still prints "C" first: names follow the fixed order, not the
  // order of assignment.
  held.right = 1;
  held.barrier = 1;
  EXPECT_EQ(HeldActionsAsKeys(held), "C+RIGHT");
}

// Whole values print without a decimal point, 1e-7 takes exponent form, and NaN and infinity
// become the JSON literal null.
TEST(TraceNumbersTest, FloatsAreTheShortestTextThatReadsBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {224.0f, "224"},   {0.1f, "0.1"},     {450.9f, "450.9"},  {-0.25f, "-0.25"},
      {1e-7f, "1e-07"},  {16777216.0f, "16777216"},
      {std::numeric_limits<float>::quiet_NaN(), "null"}, {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    std::string line;
    AppendTraceFloat(line, c.value);
    EXPECT_EQ(line, c.text);
  }
  std::string line;
  // The lowest 32-bit int, passed as a long long, prints in full.
  AppendTraceInt(line, -2147483648LL);
  EXPECT_EQ(line, "-2147483648");
}

}  // namespace

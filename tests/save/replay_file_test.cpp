// The replay file format and the trace's number formatting.
#include <cmath>
#include <limits>

#include "save/replay_file.h"
#include "app/run_harness.h"
#include "save/language.h"
#include "test_support.h"

namespace {

TEST(ReplayFormatTest, ReadsHeaderFieldsAndKeyLines) {
  Replay replay;
  std::string error;
  // The header line may end in \r\n. The seed 4294967295 is the largest 32-bit unsigned value, so
  // the seed field holds all of its range.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 1\r\nseed 4294967295\nstart --stage 2 --weapon B\n3 Z+LEFT\n"
                          "9 -\nend 120\n",
                          &replay, &error))
      << error;
  EXPECT_EQ(replay.seed, 4294967295u);
  EXPECT_EQ(replay.startArguments, "--stage 2 --weapon B");
  EXPECT_EQ(replay.frames, 120);
  ASSERT_EQ(replay.script.steps.size(), 2u);
  EXPECT_EQ(replay.script.steps[0].frame, 3);
  // "Z+LEFT" becomes its scan codes in the order written, and "-" becomes a step with no keys.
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
      {"VORTANE-REPLAY 0\n", "replay format version 0 is not supported (this game plays versions 1 to 4)"},
      {"VORTANE-REPLAY 5\n", "replay format version 5 is not supported (this game plays versions 1 to 4)"},
      {"VORTANE-REPLAY 02\n", "replay format version 02 is not supported (this game plays versions 1 to 4)"},
      {"VORTANE-REPLAY 10\n", "replay format version 10 is not supported (this game plays versions 1 to 4)"},
      {"VORTANE-REPLAY 1\nseed -1\n", "line 2: bad seed"},
      {"VORTANE-REPLAY 1\nseed 0x10\n", "line 2: bad seed"},
      {"VORTANE-REPLAY 1\nseed 1\nend 0\n", "line 3: bad frame count"},
      {"VORTANE-REPLAY 1\nseed 1\n5 Z\n4 X\n", "line 4: frames must increase"},
      {"VORTANE-REPLAY 1\n\n7 JUMP\n", "line 3: unknown key 'JUMP'"},
      // Version 1 knows none of the later lines, and reads them as it always did.
      {"VORTANE-REPLAY 1\nquit 5 1\n", "line 2: 'quit' is not a frame number"},
      {"VORTANE-REPLAY 1\nkeyboard 5 0x1E\n", "line 2: 'keyboard' is not a frame number"},
      {"VORTANE-REPLAY 1\npad 5 0x800\n", "line 2: 'pad' is not a frame number"},
      {"VORTANE-REPLAY 2\nkeyboard 5 0x100\n", "line 2: bad keyboard line"},
      {"VORTANE-REPLAY 2\nkeyboard 5\n", "line 2: bad keyboard line"},
      {"VORTANE-REPLAY 2\nkeyboard -1 0\n", "line 2: bad keyboard line"},
      {"VORTANE-REPLAY 2\nkeyboard 5 0x\n", "line 2: bad keyboard line"},
      {"VORTANE-REPLAY 2\npad 5 0x100000000\n", "line 2: bad pad line"},
      {"VORTANE-REPLAY 2\npad 9 1\npad 9 2\n", "line 3: frames must increase"},
      {"VORTANE-REPLAY 2\nquit 5 0\n", "line 2: bad quit line"},
      {"VORTANE-REPLAY 2\nquit 5\n", "line 2: bad quit line"},
      {"VORTANE-REPLAY 2\n4 -\n3 Z\n", "line 3: frames must increase"},
      // Version 2 does not know the language; version 3 wants one of the options file's words.
      {"VORTANE-REPLAY 2\nlanguage 0 english\n", "line 2: 'language' is not a frame number"},
      {"VORTANE-REPLAY 3\nlanguage 0 ENGLISH\n", "line 2: bad language line"},
      {"VORTANE-REPLAY 3\nlanguage 0 1\n", "line 2: bad language line"},
      {"VORTANE-REPLAY 3\nlanguage 0\n", "line 2: bad language line"},
      {"VORTANE-REPLAY 3\nlanguage 0 english \n", "line 2: bad language line"},
      {"VORTANE-REPLAY 3\nlanguage 9 english\nlanguage 9 japanese\n", "line 3: frames must increase"},
      // Version 4: a kept game's start input and result.
      {"VORTANE-REPLAY 3\nstart-input Z Z\n", "line 2: 'start-input' is not a frame number"},
      {"VORTANE-REPLAY 3\nresult 1 0\n", "line 2: 'result' is not a frame number"},
      {"VORTANE-REPLAY 4\nstart-input Z\n", "line 2: bad start-input line"},
      {"VORTANE-REPLAY 4\nstart-input Z+ -\n", "line 2: bad start-input line"},
      {"VORTANE-REPLAY 4\nstart-input JUMP -\n", "line 2: bad start-input line"},
      {"VORTANE-REPLAY 4\nstart-input - - -\n", "line 2: bad start-input line"},
      {"VORTANE-REPLAY 4\nresult 0 100\n", "line 2: bad result line"},
      {"VORTANE-REPLAY 4\nresult 7 100\n", "line 2: bad result line"},
      {"VORTANE-REPLAY 4\nresult 3 -1\n", "line 2: bad result line"},
      {"VORTANE-REPLAY 4\nresult 3\n", "line 2: bad result line"},
  };
  // A case passes only when parsing fails and the message matches word for word.
  for (const auto& c : cases) {
    Replay replay;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, &replay, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ReplayFormatTest, Version4KeepsAGamesStartInputAndResult) {
  Replay replay;
  std::string error;
  // start-input takes two fields, held then latched; result takes a stage and a score, and
  // INT32_MAX is accepted as a score.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 4\nseed 9\nstart --stage 1 --weapon B --style defensive\n"
                          "start-input Z+LEFT Z\n0 Z+LEFT\n5 -\nresult 6 2147483647\nend 40\n",
                          &replay, &error))
      << error;
  EXPECT_TRUE(replay.hasStartInput);
  EXPECT_EQ(replay.startHeld.subWeapon, 1);
  EXPECT_EQ(replay.startHeld.left, 1);
  EXPECT_EQ(replay.startHeld.mainWeapon + replay.startHeld.right + replay.startHeld.quit, 0);
  EXPECT_EQ(replay.startLatch.subWeapon, 1);
  EXPECT_EQ(replay.startLatch.left, 0);
  EXPECT_EQ(replay.resultStage, 6);
  EXPECT_EQ(replay.resultScore, INT32_MAX);
  EXPECT_EQ(replay.frames, 40);
  ASSERT_EQ(replay.script.steps.size(), 2u);

  // The same Replay is parsed into again, and resultStage reads 0 with no result line, so no value
  // is kept from the earlier parse.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 4\nseed 9\nstart-input - -\n", &replay, &error)) << error;
  EXPECT_TRUE(replay.hasStartInput);
  EXPECT_EQ(replay.startHeld.subWeapon, 0);
  EXPECT_EQ(replay.resultStage, 0);
}

TEST(ReplayFormatTest, Version2KeepsThePageReadsAndTheQuit) {
  Replay replay;
  std::string error;
  // keyboard and pad lines go into pageReads, not into the key steps. Numbers may be decimal or
  // hex: 2048 reads as 0x800.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 2\nseed 7\n0 -\nkeyboard 40 0x1E\n41 Z\npad 50 2048\nkeyboard 42 0\n"
                          "pad 60 0xFFFFFFFF\nquit 946 2\nend 947\n",
                          &replay, &error))
      << error;
  EXPECT_EQ(replay.version, 2);
  EXPECT_EQ(replay.frames, 947);
  EXPECT_EQ(replay.quit.frame, 946);
  EXPECT_EQ(replay.quit.pump, 2);
  // Only "0 -" and "41 Z" are key steps; the other lines went to pageReads or the quit.
  ASSERT_EQ(replay.script.steps.size(), 2u);
  EXPECT_EQ(replay.script.steps[1].frame, 41);
  const auto& keys = replay.pageReads[PageReadAssignableKey];
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].frame, 40);
  EXPECT_EQ(keys[0].value, 0x1Eu);
  EXPECT_EQ(keys[1].frame, 42);
  EXPECT_EQ(keys[1].value, 0u);
  const auto& pads = replay.pageReads[PageReadPadState];
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_EQ(pads[0].value, 0x800u);
  EXPECT_EQ(pads[1].value, 0xFFFFFFFFu);

  // Version 1 has neither: its pages read live, and nothing quits it from outside.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 1\nseed 7\n0 -\nend 9\n", &replay, &error)) << error;
  EXPECT_EQ(replay.version, 1);
  EXPECT_LT(replay.quit.frame, 0);
  EXPECT_TRUE(replay.pageReads[PageReadAssignableKey].empty());
}

// Version 3 tells the language the options file gave, where it changed; older versions tell
// none, which plays as Japanese, the value before any line.
TEST(ReplayFormatTest, Version3KeepsTheLanguage) {
  Replay replay;
  std::string error;
  // Frames must increase only within each kind of line: the language line and the key line at
  // frame 0 are both accepted, and so are keyboard 40 and then language 300.
  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 3\nseed 7\nlanguage 0 english\n0 -\nkeyboard 40 0x1E\n"
                          "language 300 japanese\nend 400\n",
                          &replay, &error))
      << error;
  EXPECT_EQ(replay.version, 3);
  const auto& languages = replay.pageReads[PageReadLanguage];
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[0].frame, 0);
  EXPECT_EQ(languages[0].value, static_cast<uint32_t>(Language::English));
  EXPECT_EQ(languages[1].frame, 300);
  EXPECT_EQ(languages[1].value, static_cast<uint32_t>(Language::Japanese));
  EXPECT_EQ(replay.pageReads[PageReadAssignableKey].size(), 1u);
  // Frame 299 comes before the change at 300, so English still holds.
  EXPECT_EQ(RecordedPageRead(languages, 299), static_cast<uint32_t>(Language::English));

  ASSERT_TRUE(ParseReplay("VORTANE-REPLAY 2\nseed 7\n0 -\nend 9\n", &replay, &error)) << error;
  EXPECT_TRUE(replay.pageReads[PageReadLanguage].empty());
  // An empty list reads 0 (see the next test), so Japanese is the value 0 here.
  EXPECT_EQ(RecordedPageRead(replay.pageReads[PageReadLanguage], 5), static_cast<uint32_t>(Language::Japanese));
}

// A value holds from its frame until the next; before the first there is none.
TEST(ReplayFormatTest, APageReadHoldsUntilTheNextOne) {
  const std::vector<RecordedRead> reads = {{10, 0x1E}, {12, 0}, {30, 0x2C}};
  const struct {
    int frame;
    uint32_t value;
  } cases[] = {{0, 0}, {9, 0}, {10, 0x1E}, {11, 0x1E}, {12, 0}, {29, 0}, {30, 0x2C}, {100000, 0x2C}};
  for (const auto& c : cases) EXPECT_EQ(RecordedPageRead(reads, c.frame), c.value) << c.frame;
  EXPECT_EQ(RecordedPageRead({}, 5), 0u);
}

// What the recorder writes reads back as what it was given: the held actions and every page
// read where they change (the last of a frame counting), the quit and the frame count.
TEST(ReplayFormatTest, ARecordingReadsBackAsRecorded) {
  const ScratchDir dir("recording");
  std::string error;
  ASSERT_TRUE(BeginReplayRecording(dir.File("r.rep"), 99, "--stage 2 --weapon A --style offensive", &error))
      << error;
  ActionFlags held{};
  // Frame 0 with nothing held still becomes a step, steps[0], with no keys.
  RecordHeldActions(0, held);
  held.subWeapon = 1;
  RecordHeldActions(1, held);
  // Repeating a frame with the same actions adds no second step, so only three steps come out:
  // frames 0, 1 and 3.
  RecordHeldActions(1, held);
  RecordHeldActions(2, held);  // no change: no line
  held.subWeapon = 0;
  RecordHeldActions(3, held);
  // 0 is what a list reads before its first line, so recording it writes nothing.
  RecordPageRead(3, PageReadAssignableKey, 0);  // none, as before the first line: no line
  RecordPageRead(4, PageReadAssignableKey, 0x10);
  RecordPageRead(4, PageReadAssignableKey, 0x1E);  // the frame's last read is the one kept
  // The same value on the next frame is no change, so it writes no line.
  RecordPageRead(5, PageReadAssignableKey, 0x1E);
  RecordPageRead(8, PageReadAssignableKey, 0);
  // Each kind of page read keeps its own list; the pad read at frame 6 does not break up the key
  // reads.
  RecordPageRead(6, PageReadPadState, 0x800);
  RecordPageRead(0, PageReadLanguage, Language::Japanese);  // as before the first line: no line
  RecordPageRead(7, PageReadLanguage, Language::English);
  RecordOutsideQuit(PumpPosition{9, 2});
  RecordOutsideQuit(PumpPosition{9, 3});  // only the first quit counts
  // The frame count given here becomes the replay's end line, read back as frames.
  ASSERT_TRUE(EndReplayRecording(10));
  EXPECT_FALSE(ReplayRecordingFailed());

  Replay replay;
  ASSERT_TRUE(LoadReplay(dir.File("r.rep"), &replay, &error)) << error;
  EXPECT_EQ(replay.version, kReplayVersion);
  EXPECT_EQ(replay.seed, 99u);
  EXPECT_EQ(replay.startArguments, "--stage 2 --weapon A --style offensive");
  EXPECT_EQ(replay.frames, 10);
  ASSERT_EQ(replay.script.steps.size(), 3u);
  EXPECT_EQ(replay.script.steps[0].frame, 0);
  EXPECT_TRUE(replay.script.steps[0].scanCodes.empty());
  EXPECT_EQ(replay.script.steps[1].frame, 1);
  EXPECT_EQ(replay.script.steps[1].scanCodes, std::vector<int>{0x2C});
  EXPECT_EQ(replay.script.steps[2].frame, 3);
  const auto& keys = replay.pageReads[PageReadAssignableKey];
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].frame, 4);
  EXPECT_EQ(keys[0].value, 0x1Eu);
  EXPECT_EQ(keys[1].frame, 8);
  EXPECT_EQ(keys[1].value, 0u);
  ASSERT_EQ(replay.pageReads[PageReadPadState].size(), 1u);
  EXPECT_EQ(replay.pageReads[PageReadPadState][0].value, 0x800u);
  ASSERT_EQ(replay.pageReads[PageReadLanguage].size(), 1u);
  EXPECT_EQ(replay.pageReads[PageReadLanguage][0].frame, 7);
  EXPECT_EQ(replay.pageReads[PageReadLanguage][0].value, static_cast<uint32_t>(Language::English));
  // The language is written as the options file's word, not as a number.
  EXPECT_NE(ReadFile(dir.File("r.rep")).find("\nlanguage 7 english\n"), std::string::npos);
  EXPECT_EQ(replay.quit.frame, 9);
  EXPECT_EQ(replay.quit.pump, 2);
}

TEST(ReplayFormatTest, HeldActionsBecomeKeyNames) {
  ActionFlags held{};
  EXPECT_EQ(HeldActionsAsKeys(held), "-");
  // The nine fields come out in a fixed key order, Z X C SPACE ESC UP DOWN LEFT RIGHT; below,
  // barrier shows as C.
  held = ActionFlags{1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(HeldActionsAsKeys(held), "Z+X+C+SPACE+ESC+UP+DOWN+LEFT+RIGHT");
  held = ActionFlags{};
  held.right = 1;
  held.barrier = 1;
  EXPECT_EQ(HeldActionsAsKeys(held), "C+RIGHT");
}

// Each float gets the shortest text that reads back to it: 0.1f prints as "0.1", 1e-7f keeps a
// two-digit exponent, and NaN and infinity both become null.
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
  // INT32_MIN passes through as a long long and comes out whole, minus sign included.
  AppendTraceInt(line, -2147483648LL);
  EXPECT_EQ(line, "-2147483648");
}

}  // namespace

// The play scene as a player meets it: started at a stage from the command line, driven
// by scripted keys and watched through the trace.
#include <algorithm>

#include "gameplay/map_file_builder.h"
#include "gameplay/play_scene.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/scene.h"
#include "services/sounds.h"
#include "stages/stage_script.h"
#include "test_support.h"
#include "trace_reader.h"

namespace {

// A data folder with every stage map scrolling at 1 pixel per frame (speed code 3).
class PlayRunTest : public ::testing::Test {
 protected:
  // Every stage from 1 to 6 gets the same map with speed code 3 in every stretch, written under
  // the name StageMapFileName gives for that stage.
  void SetUp() override {
    MapFileBuilder map;
    map.AllSpeedCodes(3);
    for (int stage = 1; stage <= 6; ++stage) {
      char name[16];
      StageMapFileName(stage, name);
      WriteFile(dir_.File(name), map.bytes);
    }
  }

  // Runs the game and gives its trace lines.
  std::vector<std::string> Run(std::vector<std::string> arguments, const std::string& script = "") {
    // A script is written to in.txt and passed with --input. Seed 1 is added except for replays,
    // because a replay given --seed is refused with "drop --seed". Each run rewrites t.jsonl, and
    // a nonzero exit fails the test and shows standard error.
    if (!script.empty()) {
      WriteFile(dir_.File("in.txt"), script);
      arguments.insert(arguments.end(), {"--input", dir_.File("in.txt")});
    }
    const bool replay = std::find(arguments.begin(), arguments.end(), "--replay") != arguments.end();
    if (!replay) arguments.insert(arguments.end(), {"--seed", "1"});
    arguments.insert(arguments.end(), {"--headless", "--trace", dir_.File("t.jsonl"), "--allow-no-archives", "--data",
                                       dir_.path().string()});
    const GameRun run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return ReadLines(dir_.File("t.jsonl"));
  }

  ScratchDir dir_{"play"};
};

// Each direct start must open scene 1 at section 1 with 3 lives; the third trace line must show a
// scroll of 3, one pixel for each of the three frames.
TEST_F(PlayRunTest, ADirectStartEntersTheStageWithItsMusic) {
  const struct {
    int stage;
    int music;  // stage 6 begins silent, as it does after the stage-clear screen
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}};
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Run({"--stage", std::to_string(c.stage), "--frames", "3"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(TraceTopNumber(lines[0], "scene"), 1);
    EXPECT_EQ(TraceNumber(lines[0], "play", "stage"), c.stage);
    EXPECT_EQ(TraceNumber(lines[0], "play", "section"), 1);
    EXPECT_EQ(TraceTopNumber(lines[0], "music"), c.music) << "stage " << c.stage;
    EXPECT_EQ(TraceNumber(lines[0], "player", "lives"), 3);
    // The stage's own map scrolls: one pixel a frame, from the first frame on.
    EXPECT_EQ(TraceNumber(lines[2], "play", "scroll"), 3);
  }
}

// Scripts and tools read these fields by name, so each must be on every line of a game.
TEST_F(PlayRunTest, EveryTraceFieldIsWrittenOnEveryPlayLine) {
  // The same action names are checked under both held and latch.
  const std::vector<std::string> actions = {"subWeapon", "mainWeapon", "barrier", "pause", "quit",
                                            "up",        "down",       "left",    "right"};
  const struct {
    const char* object;
    std::vector<std::string> fields;
  } objects[] = {
      {"play",
       {"stage", "section", "sectionFrame", "scroll", "frameCounter", "paused", "frozen", "gameOverCounter",
        "stageClearCounter", "bossActive", "bossTimeLeft", "bossIndex", "waveFlag", "playEnd", "conversation",
        "conversationEntry", "leftPortrait", "rightPortrait"}},
      {"player",
       {"x", "y", "lives", "alive", "invulnerable", "subWeapon", "style", "bladeTimer", "beamTimer", "charge",
        "shotCooldown", "barrierOn", "barrierGauge"}},
      {"score", {"score", "slashCount", "nextExtend", "extendCount"}},
      {"pools",
       {"shotCount", "shotTop", "enemyCount", "enemyTop", "bulletCount", "bulletTop", "effectCount",
        "effectTop"}},
      {"settings", {"difficulty", "barrierType", "bladeAuto"}},
      {"held", actions},
      {"latch", actions},
  };
  const std::vector<std::string> lines = Run({"--stage", "1", "--frames", "2", "--trace-objects"});
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    // The values read here are not compared; the reading calls are there to reach each field. Only
    // the list names are searched for directly.
    for (const char* top : {"frame", "scene", "music"}) TraceTopNumber(line, top);
    for (const char* list : {"sounds", "enemies", "bullets", "shots", "effects"}) {
      EXPECT_NE(line.find("\"" + std::string(list) + "\":["), std::string::npos) << list;
    }
    for (const auto& object : objects) {
      for (const std::string& field : object.fields) TraceNumber(line, object.object, field);
    }
  }
}

TEST_F(PlayRunTest, TheShipFollowsTheKeysFromTheFrameTheyAreHeld) {
  // Script lines are a frame number and the keys held from that frame, with "-" for none. The ship
  // moves 3 pixels a frame: x 224 at frame 9 and 227 at frame 10. After ten frames of RIGHT+DOWN
  // it is at 254, 430; after ten of UP, back at y 400, where it stays once the keys are let go.
  const std::vector<std::string> lines =
      Run({"--stage", "1", "--frames", "40"}, "0 -\n10 RIGHT+DOWN\n20 UP\n30 -\n");
  ASSERT_EQ(lines.size(), 40u);
  // Keys held for frame F are read right after frame F - 1 is shown, so frame F already
  // shows the ship moved.
  EXPECT_EQ(TraceNumber(lines[9], "player", "x"), 224);
  EXPECT_EQ(TraceNumber(lines[10], "player", "x"), 227);
  EXPECT_EQ(TraceNumber(lines[10], "player", "y"), 403);
  EXPECT_EQ(TraceNumber(lines[19], "player", "x"), 224 + 30);
  EXPECT_EQ(TraceNumber(lines[19], "player", "y"), 400 + 30);
  EXPECT_EQ(TraceNumber(lines[20], "player", "x"), 224 + 30);
  EXPECT_EQ(TraceNumber(lines[20], "player", "y"), 427);
  EXPECT_EQ(TraceNumber(lines[29], "player", "y"), 400);
  EXPECT_EQ(TraceNumber(lines[39], "player", "y"), 400);
  EXPECT_EQ(TraceNumber(lines[39], "held", "up"), 0);
  EXPECT_EQ(TraceNumber(lines[25], "held", "up"), 1);
}

TEST_F(PlayRunTest, PauseOpensInTheNextFrameAndContinueFinishesThatFrame) {
  const std::vector<std::string> lines =
      Run({"--stage", "2", "--frames", "30"}, "0 -\n10 SPACE+LEFT\n12 -\n20 Z\n21 -\n");
  ASSERT_EQ(lines.size(), 30u);
  // Reads the text of the "loop" field: the search key is 8 characters long, and the value runs to
  // the next quote.
  const auto loopOf = [&lines](int frame) {
    const std::string& line = lines[static_cast<size_t>(frame)];
    const size_t start = line.find("\"loop\":\"") + 8;
    return line.substr(start, line.find('"', start) - start);
  };
  // The key is read after frame 9 is shown; frame 10 is drawn, then the overlay opens.
  EXPECT_EQ(loopOf(9), "play");
  EXPECT_EQ(TraceNumber(lines[9], "play", "paused"), 0);
  EXPECT_EQ(loopOf(10), "pause");
  EXPECT_EQ(TraceNumber(lines[10], "play", "paused"), 1);
  EXPECT_EQ(TraceNumber(lines[10], "play", "frozen"), 1);
  // Movement still ran in the frame the pause key was taken.
  EXPECT_EQ(TraceNumber(lines[10], "player", "x"), 221);
  // Nothing moves while paused: not the frame counter, not the section clock nor the scroll.
  for (int frame : {10, 19}) {
    EXPECT_EQ(TraceNumber(lines[frame], "play", "frameCounter"), 9);
    EXPECT_EQ(TraceNumber(lines[frame], "play", "scroll"), TraceNumber(lines[9], "play", "scroll"));
  }
  // CONTINUE in frame 20: the overlay shows that frame, then the play frame runs on from its
  // stage script and shows frame 21; frame 22 is an ordinary play frame.
  EXPECT_EQ(TraceNumber(lines[20], "play", "paused"), 0);
  // The continue frame adds one pixel of scroll but leaves frameCounter at 9; it only reaches 10
  // on frame 22.
  EXPECT_EQ(TraceNumber(lines[21], "play", "scroll"), TraceNumber(lines[9], "play", "scroll") + 1);
  EXPECT_EQ(TraceNumber(lines[21], "play", "frameCounter"), 9);
  EXPECT_EQ(loopOf(22), "play");
  EXPECT_EQ(TraceNumber(lines[22], "play", "frameCounter"), 10);
}

TEST_F(PlayRunTest, EscapeEndsTheGameAndTheProgram) {
  // ESC at frame 20 ends the program after 20 trace lines, even though 100 frames were asked for.
  const std::vector<std::string> lines = Run({"--stage", "1", "--frames", "100"}, "0 -\n20 ESC\n");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(TraceNumber(lines[19], "play", "playEnd"), 0);
}

TEST_F(PlayRunTest, CommandLineSettingsHoldForTheGameAndAreNeverSaved) {
  // A 106-byte zero settings file is written first, so the test can check it is still the same
  // bytes after the run.
  std::string settings(106, '\0');
  WriteFile(dir_.File("save_data.dat"), settings);
  const std::vector<std::string> lines = Run({"--stage", "1", "--frames", "2", "--difficulty", "4", "--weapon",
                                              "B", "--style", "defensive", "--blade-auto", "full", "--barrier",
                                              "trigger"});
  ASSERT_EQ(lines.size(), 2u);
  // Expected numbers for the options: blade-auto full is 2, barrier trigger is 1, weapon B is
  // sub-weapon 2, and defensive is style 2.
  EXPECT_EQ(TraceNumber(lines[0], "settings", "difficulty"), 4);
  EXPECT_EQ(TraceNumber(lines[0], "settings", "bladeAuto"), 2);
  EXPECT_EQ(TraceNumber(lines[0], "settings", "barrierType"), 1);
  EXPECT_EQ(TraceNumber(lines[0], "player", "subWeapon"), 2);
  EXPECT_EQ(TraceNumber(lines[0], "player", "style"), 2);
  EXPECT_EQ(ReadFile(dir_.File("save_data.dat")), settings);
}

TEST_F(PlayRunTest, AReplayPlaysTheRecordedRunBackToTheSameTrace) {
  // The script includes firing, moving, a pause at frame 90 and key changes on back-to-back
  // frames, so the replay must reproduce them all.
  const std::string script = "0 -\n5 Z\n9 LEFT+UP\n60 X+RIGHT\n61 RIGHT\n90 SPACE\n95 -\n130 DOWN+C\n200 -\n";
  const std::vector<std::string> recorded =
      Run({"--stage", "3", "--frames", "260", "--trace-objects", "--record", dir_.File("r.rep")}, script);
  ASSERT_EQ(recorded.size(), 260u);
  const std::string recordedTrace = ReadFile(dir_.File("t.jsonl"));
  const std::vector<std::string> replayed = Run({"--replay", dir_.File("r.rep"), "--trace-objects"});
  EXPECT_EQ(replayed.size(), 260u);
  EXPECT_EQ(ReadFile(dir_.File("t.jsonl")), recordedTrace);
}

TEST_F(PlayRunTest, DamagedMapsNeitherCrashNorReadOutsideTheMap) {
  MapFileBuilder wild;
  // Speed codes alternate between 9 and INT32_MIN, with the first forced to 9. Tiles take large
  // positive and negative values from two primes.
  for (int i = 0; i < kSpeedCodeCount; ++i) wild.SpeedCode(i, i % 2 ? 9 : INT32_MIN);
  wild.SpeedCode(0, 9);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) wild.Tile(column, row, row * 7919 - column * 104729);
  }
  WriteFile(dir_.File("save_data01.dat"), wild.bytes);
  // The second file is cut to 1003 bytes, and both runs must still last all 300 frames and exit 0.
  WriteFile(dir_.File("save_data02.dat"), wild.bytes.substr(0, 1003));  // cut inside the first code
  for (const char* stage : {"1", "2"}) {
    const std::vector<std::string> lines = Run({"--stage", stage, "--frames", "300"});
    EXPECT_EQ(lines.size(), 300u);
  }
}

struct RefusedCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(PlayCommandLineTest, BadStartOptionsAreRefused) {
  const ScratchDir dir("refused");
  // future.rep claims format version 5 and bad.rep has a seed that is not a number; missing.rep is
  // never written.
  WriteFile(dir.File("future.rep"), "VORTANE-REPLAY 5\nseed 1\n0 -\n");
  WriteFile(dir.File("bad.rep"), "VORTANE-REPLAY 1\nseed x\n");
  const RefusedCase cases[] = {
      {{"--stage", "0"}, "--stage: '0' is not a stage from 1 to 6"},
      {{"--stage", "7"}, "--stage: '7' is not a stage from 1 to 6"},
      {{"--stage", "1", "--difficulty", "5"}, "--difficulty: '5' is not a difficulty from 1 to 4"},
      {{"--stage", "1", "--weapon", "C"}, "--weapon: 'C' is not A or B"},
      {{"--stage", "1", "--style", "Offensive"}, "--style: 'Offensive' is not offensive or defensive"},
      {{"--stage", "1", "--blade-auto", "on"}, "--blade-auto: 'on' is not off, half or full"},
      {{"--stage", "1", "--barrier", "hold"}, "--barrier: 'hold' is not switch or trigger"},
      {{"--difficulty", "2"}, "--difficulty needs --stage"},
      {{"--weapon", "B"}, "--weapon needs --stage"},
      {{"--replay", dir.File("future.rep"), "--seed", "3"}, "drop --seed"},
      {{"--replay", dir.File("future.rep")}, "replay format version 5 is not supported"},
      {{"--replay", dir.File("bad.rep")}, "line 2: bad seed"},
      {{"--replay", dir.File("missing.rep")}, "cannot read replay file"},
  };
  // Every case must exit with code 2, and standard error must contain its message.
  for (const RefusedCase& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--headless", "--frames", "1"});
    const GameRun run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
  }
}

// The frame's own steps, driven directly.
class PlayStepsTest : public ::testing::Test {
 protected:
  // Each test starts at stage 1, section 1, with timing tables filled and no keys held.
  void SetUp() override {
    Play = PlayState{};
    Play.stage = 1;
    Play.section = 1;
    FillStageTimingTables();
    Input = InputState{};
  }
  void TearDown() override { Input = InputState{}; }
};

TEST_F(PlayStepsTest, AGameEndedInThisFrameRunsNoMoreOfItsScript) {
  KitSetHeadless(true);
  ASSERT_EQ(KitInit(), 0);
  // With quit already requested, an overlay that ran would return at once; the music id 7
  // surviving and sectionFrame staying 0 show that neither overlay opened and the script did not
  // run.
  KitRequestQuit();  // an overlay that ran by mistake returns at once
  // Both overlays stop the music before anything else, so a music id that survives shows
  // the overlay never opened.
  const struct {
    const char* overlay;
    int gameOverCounter, stageClearCounter;
  } cases[] = {{"game over", 60, 0}, {"stage clear", 0, 60}, {"both due", 60, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    CurrentMusic = MusicState{0, 7};
    Play.playEnd = 1;
    Play.gameOverCounter = c.gameOverCounter;
    Play.stageClearCounter = c.stageClearCounter;
    RunOverlaysAndStageScript();
    EXPECT_EQ(CurrentMusic.id, 7);
    EXPECT_EQ(Play.sectionFrame, 0);
  }
  // No frame may have been shown by any of the three cases.
  EXPECT_EQ(KitPresentedFrameCount(), 0);
  KitEnd();
  CurrentMusic = MusicState{0, 0};
  Play.playEnd = 0;
  Play.stageClearCounter = 0;
  Play.gameOverCounter = 0;
  // With the game not ended the script advances sectionFrame to 1, and while frozen it leaves it
  // there.
  RunOverlaysAndStageScript();
  EXPECT_EQ(Play.sectionFrame, 1);
  Play.frozen = 1;
  RunOverlaysAndStageScript();
  EXPECT_EQ(Play.sectionFrame, 1);
}

TEST_F(PlayStepsTest, EndOfFrameCountersRunOnlyWhileTheWorldMoves) {
  Play.frameCounter = 3598;
  Play.gameOverCounter = 1;
  Play.stageClearCounter = 0;
  // frameCounter counts to 3599 and then wraps to 0. A running gameOverCounter gains 1 per call,
  // going from 1 to 3 in two calls, while an idle stageClearCounter at 0 stays 0; freezing stops
  // all of them.
  AdvanceEndOfFrameCounters();
  EXPECT_EQ(Play.frameCounter, 3599);
  AdvanceEndOfFrameCounters();
  EXPECT_EQ(Play.frameCounter, 0);  // wraps after 3599
  EXPECT_EQ(Play.gameOverCounter, 3);
  EXPECT_EQ(Play.stageClearCounter, 0);  // idle stays idle
  Play.frozen = 1;
  AdvanceEndOfFrameCounters();
  EXPECT_EQ(Play.frameCounter, 0);
  EXPECT_EQ(Play.gameOverCounter, 3);
}

TEST_F(PlayStepsTest, WhilePausedOnlyEscapeIsHeard) {
  Play.paused = 1;
  Player = PlayerShip{};
  Player.x = 224;
  Player.y = 400;
  Input.held.left = 1;
  // While paused, a held left key must not move the ship; only quit is acted on, setting Scene to
  // 99 and QuitRequested.
  HandlePlayInput();
  EXPECT_EQ(Player.x, 224);
  EXPECT_EQ(Play.playEnd, 0);
  Input.held.quit = 1;
  HandlePlayInput();
  EXPECT_EQ(Scene, 99);
  EXPECT_EQ(QuitRequested, 1);
  // These globals are not reset by the fixture, so they are cleared here.
  Scene = 0;
  QuitRequested = 0;
}

TEST_F(PlayStepsTest, ResetsKeepTheFrameCounterAndContinueKeepsTheStage) {
  Play.frameCounter = 1234;
  Play.stage = 4;
  Play.scroll = 999.0f;
  Play.section = 5;
  Play.sectionFrame = 7;
  Play.gameOverCounter = 60;
  StageScript.waveFlag = 1;
  Player.lives = 0.0f;
  Player.alive = 0;
  Player.x = 100;
  // Continue keeps frameCounter and the stage, but restarts scroll, section, counters, wave flag
  // and the ship: 3 lives, alive, x 224, gauge 200, cooldown 10. NewGame also sets the stage back
  // to 1.
  ResetPlayState(Continue);
  EXPECT_EQ(Play.frameCounter, 1234);
  EXPECT_EQ(Play.stage, 4);
  EXPECT_EQ(Play.scroll, 0.0f);
  EXPECT_EQ(Play.section, 1);
  EXPECT_EQ(Play.sectionFrame, 0);
  EXPECT_EQ(Play.gameOverCounter, 0);
  EXPECT_EQ(StageScript.waveFlag, 0);
  EXPECT_EQ(Player.lives, 3.0f);
  EXPECT_EQ(Player.alive, 1);
  EXPECT_EQ(Player.x, 224.0f);
  EXPECT_EQ(Player.barrierGauge, 200);
  EXPECT_EQ(Player.shotCooldown, 10);
  ResetPlayState(NewGame);
  EXPECT_EQ(Play.stage, 1);
}

}  // namespace

// The whole way round the front end in one run, as a player would go: a game paused and
// restarted, lost and continued, left for the title, the configuration visited, and a new
// game started from the select screen.
#include <algorithm>

#include "test_support.h"
#include "trace_reader.h"

namespace {

std::string LoopOf(const std::string& line) {
  const size_t start = line.find("\"loop\":\"") + 8;
  return line.substr(start, line.find('"', start) - start);
}

TEST(MenuPathTest, PauseRestartGameOverContinueTitleConfigSelectAndPlayAgain) {
  const ScratchDir dir("path");
  WriteFile(dir.File("save_data.dat"), std::string(106, '\0'));
  WriteFile(dir.File("save_data99.dat"), std::string(1254, '\0'));
  std::string script = "0 -\n";
  const auto press = [&script](int frame, const char* key) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 1) + " -\n";
  };
  press(30, "SPACE");  // pause, RESTART, YES
  press(34, "DOWN");
  press(38, "Z");
  press(42, "Z");
  // Standing still under the fire of many enemies loses every life; Z now and then picks
  // CONTINUE whenever the game-over menu has come up (in play it only charges TYPE-A).
  for (int frame = 300; frame < 1500; frame += 20) press(frame, "Z");
  press(1600, "SPACE");  // pause, RETURN TO TITLE, YES
  press(1604, "UP");
  press(1608, "Z");
  press(1612, "Z");
  // Title: PUSH Z, CONFIG and back, START; select TYPE-A and OFFENSIVE; then leave.
  for (const auto& [frame, key] : std::initializer_list<std::pair<int, const char*>>{
           {1620, "Z"}, {1624, "DOWN"}, {1628, "Z"}, {1632, "X"}, {1636, "UP"}, {1640, "Z"}, {1650, "Z"},
           {1654, "Z"}}) {
    press(frame, key);
  }
  press(1700, "ESC");
  WriteFile(dir.File("in.txt"), script);
  std::vector<std::string> arguments = {"--headless", "--seed", "7", "--stage", "1", "--frames", "2000",
                                        "--input", dir.File("in.txt"), "--trace", dir.File("t.jsonl"),
                                        "--allow-no-archives", "--data", dir.path().string()};
  // Five heavy turrets that spray spirals of bullets.
  for (const char* spawn : {"200:2:60:40", "200:2:130:60", "200:2:192:100", "200:2:250:60", "200:2:320:40"}) {
    arguments.insert(arguments.end(), {"--spawn", spawn});
  }
  const GameRun run = RunGame(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  std::vector<std::string> loops;
  for (const std::string& line : lines) {
    if (loops.empty() || loops.back() != LoopOf(line)) loops.push_back(LoopOf(line));
  }
  const std::vector<std::string> expected = {"play", "pause", "play", "gameover", "play", "pause",
                                             "title", "select", "play"};
  EXPECT_EQ(loops, expected);

  // The game-over menu comes up in the frame in which the counter started by the last lost
  // life reaches 60: 59 frames after that life's frame.
  const auto gameOver = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return LoopOf(line) == "gameover"; });
  ASSERT_NE(gameOver, lines.end());
  const auto lastLife = std::find_if(lines.begin(), gameOver, [](const std::string& line) {
    return LoopOf(line) == "play" && TraceNumber(line, "play", "gameOverCounter") == 1;
  });
  ASSERT_NE(lastLife, gameOver);
  EXPECT_EQ(TraceTopNumber(*gameOver, "frame"), TraceTopNumber(*lastLife, "frame") + 59);

  // The restart went back to a fresh game; the game over offered its score to the ranking
  // and the continue gave three lives; the title run ended with the quit.
  bool sawGameOverWithNoLives = false;
  for (const std::string& line : lines) {
    if (LoopOf(line) == "gameover" && TraceNumber(line, "player", "lives") <= 0) sawGameOverWithNoLives = true;
  }
  EXPECT_TRUE(sawGameOverWithNoLives);
  const std::string& last = lines.back();
  EXPECT_EQ(LoopOf(last), "play");
  EXPECT_EQ(TraceNumber(last, "player", "lives"), 3);
  EXPECT_LT(lines.size(), 2000u);
}

}  // namespace

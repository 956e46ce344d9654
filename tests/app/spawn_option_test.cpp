// --spawn: reading it, keeping it in replays, and the enemies it puts on the field.
#include <algorithm>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "test_support.h"

namespace {

ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "vortane");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(SpawnOptionTest, ReadsRepeatedSpawnsAndKeepsThemInTheStartWords) {
  const ParsedCommandLine parsed =
      Parse({"--stage", "2", "--spawn", "10:41:100.5:-20", "--spawn", "0:999:0:0", "--spawn", "3:-1:1e1:7"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const auto& spawns = parsed.options.spawns;
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[0].frame, 10);
  EXPECT_EQ(spawns[0].type, 41);
  EXPECT_FLOAT_EQ(spawns[0].x, 100.5f);
  EXPECT_FLOAT_EQ(spawns[0].y, -20.0f);
  EXPECT_EQ(spawns[1].type, 999);  // unknown types are the game's to ignore
  EXPECT_EQ(spawns[2].type, -1);
  EXPECT_FLOAT_EQ(spawns[2].x, 10.0f);

  // A replay keeps its start as words; read back they give the same spawns.
  const std::string words = DirectStartArguments(parsed.options);
  std::vector<std::string> tokens{"vortane"};
  for (size_t at = 0; at < words.size();) {
    const size_t space = words.find(' ', at);
    tokens.push_back(words.substr(at, space == std::string::npos ? std::string::npos : space - at));
    at = space == std::string::npos ? words.size() : space + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& token : tokens) argv.push_back(token.c_str());
  const ParsedCommandLine again = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  ASSERT_TRUE(again.ok) << again.error << " in " << words;
  ASSERT_EQ(again.options.spawns.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(again.options.spawns[k].frame, spawns[k].frame);
    EXPECT_EQ(again.options.spawns[k].type, spawns[k].type);
    EXPECT_EQ(again.options.spawns[k].x, spawns[k].x);
    EXPECT_EQ(again.options.spawns[k].y, spawns[k].y);
  }
}

TEST(SpawnOptionTest, RefusesMalformedSpawns) {
  const std::vector<std::vector<const char*>> bad = {
      {"--spawn", "1:2:3:4"},  // needs --stage
      {"--stage", "1", "--spawn"},          {"--stage", "1", "--spawn", "1:2:3"},
      {"--stage", "1", "--spawn", "1:2:3:4:5"}, {"--stage", "1", "--spawn", "-1:2:3:4"},
      {"--stage", "1", "--spawn", "x:2:3:4"},   {"--stage", "1", "--spawn", "1:2.5:3:4"},
      {"--stage", "1", "--spawn", "1:2::4"},    {"--stage", "1", "--spawn", "1:2:nan:4"},
      {"--stage", "1", "--spawn", "1:2:3:inf"}, {"--stage", "1", "--spawn", "1:2:3:4x"},
  };
  for (const auto& arguments : bad) {
    SCOPED_TRACE(arguments.back());
    const ParsedCommandLine parsed = Parse(arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_FALSE(parsed.error.empty());
  }
  std::vector<std::string> many{"--stage", "1"};
  for (int k = 0; k <= kMaxSpawnRequests; ++k) {
    many.push_back("--spawn");
    many.push_back("0:1:0:0");
  }
  std::vector<const char*> argv{"vortane"};
  for (const std::string& word : many) argv.push_back(word.c_str());
  EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data()).ok);
}

// Coordinates far off the field would overflow the whole numbers the game draws and tests
// them at: beyond the range they are refused, naming the range; at its edges they are taken.
TEST(SpawnOptionTest, RefusesCoordinatesOutsideTheRange) {
  const char* const outside[] = {"1:2:1e30:4", "1:2:4:-1e30", "1:2:10000.001:0", "1:2:0:-10000.5", "1:2:3e38:3e38"};
  for (const char* spawn : outside) {
    SCOPED_TRACE(spawn);
    const ParsedCommandLine parsed = Parse({"--stage", "1", "--spawn", spawn});
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error, std::string("--spawn: '") + spawn + "' has a coordinate outside -10000 to 10000");
  }
  const ParsedCommandLine edges = Parse({"--stage", "1", "--spawn", "1:2:10000:-10000", "--spawn", "1:2:-10000:1e4"});
  ASSERT_TRUE(edges.ok) << edges.error;
  EXPECT_EQ(edges.options.spawns[1].x, -10000.0f);

  const GameRun run = RunGame({"--headless", "--frames", "1", "--stage", "1", "--spawn", "0:1:1e30:0"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.standardError.find("outside -10000 to 10000"), std::string::npos) << run.standardError;
}

int FieldOf(const std::string& line, const std::string& name) {
  const size_t at = line.find("\"" + name + "\":");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 3));
}

// A spawn at frame F is made after frame F's drawing, where a stage script spawns: the
// trace of frame F lists it, and its first behaviour step comes in frame F + 1.
TEST(SpawnOptionTest, TheGameSpawnsAtTheGivenPlayFrame) {
  const ScratchDir dir("spawn");
  const GameRun run = RunGame({"--headless", "--frames", "40", "--stage", "1", "--difficulty", "2", "--spawn",
                               "5:1:100:100", "--spawn", "5:999:0:0", "--spawn", "8:11:10:10", "--trace",
                               dir.File("t.jsonl"), "--trace-objects", "--allow-no-archives", "--data",
                               dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(FieldOf(lines[4], "enemyCount"), 0);
  EXPECT_EQ(FieldOf(lines[5], "enemyCount"), 1);
  EXPECT_NE(lines[5].find("\"enemies\":[[0,1,132,116,10,1,0]]"), std::string::npos) << lines[5];
  EXPECT_EQ(FieldOf(lines[8], "enemyCount"), 2);
  // Type 1 fires when its own clock says 30: 31 steps after the spawn.
  EXPECT_EQ(FieldOf(lines[35], "bulletCount"), 0);
  EXPECT_EQ(FieldOf(lines[36], "bulletCount"), 1);
}

}  // namespace

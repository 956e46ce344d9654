// Loading stage maps (whole, short, missing), the scroll step with its loop, and which
// tiles the background draws for a scroll position.
#include <sys/stat.h>

#include <filesystem>

#include "gameplay/map_file_builder.h"
#include "gameplay/play_state.h"
#include "gameplay/stage_map.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/images.h"
#include "test_support.h"

namespace {

class StageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    CurrentMap = {};
    Play = {};
    FillStageTimingTables();
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  ScratchDir dir_{"maps"};
  std::filesystem::path previous_;
};

TEST_F(StageMapTest, ReadsSpeedCodesAndTilesAtTheirOddOffsets) {
  MapFileBuilder map;
  map.SpeedCode(0, 5).SpeedCode(199, -7).Tile(0, 0, 1).Tile(11, 0, 360).Tile(3, 1399, 42).Tile(7, 700, 123456);
  WriteFile("save_data04.dat", map.bytes);
  LoadStageMap(4);
  EXPECT_EQ(CurrentMap.speedCode[0], 5);
  EXPECT_EQ(CurrentMap.speedCode[199], -7);
  EXPECT_EQ(CurrentMap.tiles[0][0], 1);
  EXPECT_EQ(CurrentMap.tiles[11][0], 360);
  EXPECT_EQ(CurrentMap.tiles[3][1399], 42);
  EXPECT_EQ(CurrentMap.tiles[7][700], 123456);
  EXPECT_EQ(CurrentMap.tiles[6][700], 0);
}

TEST_F(StageMapTest, AShortFileGivesWhatItHoldsAndZerosAfterItsEnd) {
  CurrentMap.speedCode[1] = 9;  // left over from an earlier stage
  CurrentMap.tiles[0][5] = 77;
  MapFileBuilder map;
  map.SpeedCode(0, 3).SpeedCode(1, 4).Tile(0, 0, 10).Tile(1, 0, 11).Tile(0, 5, 12);
  // Cut inside the second tile value: the first survives, the second is incomplete.
  WriteFile("save_data02.dat", map.bytes.substr(0, static_cast<size_t>(kTilesOffset + 6)));
  LoadStageMap(2);
  EXPECT_EQ(CurrentMap.speedCode[0], 3);
  EXPECT_EQ(CurrentMap.speedCode[1], 4);
  EXPECT_EQ(CurrentMap.tiles[0][0], 10);
  EXPECT_EQ(CurrentMap.tiles[1][0], 0);
  EXPECT_EQ(CurrentMap.tiles[0][5], 0);

  WriteFile("save_data03.dat", map.bytes.substr(0, 100));  // not even a speed code
  LoadStageMap(3);
  EXPECT_EQ(CurrentMap.speedCode[0], 0);
}

TEST_F(StageMapTest, AMissingOrUnreadableFileKeepsThePreviousMapWithoutWaiting) {
  ASSERT_EQ(::mkfifo("save_data02.dat", 0600), 0);      // a FIFO would block a plain open
  std::filesystem::create_directory("save_data03.dat");  // a folder is no map either
  for (int stage : {5, 2, 3}) {
    CurrentMap.speedCode[0] = 6;
    CurrentMap.tiles[2][3] = 99;
    LoadStageMap(stage);
    EXPECT_EQ(CurrentMap.speedCode[0], 6) << stage;
    EXPECT_EQ(CurrentMap.tiles[2][3], 99) << stage;
  }
}

TEST_F(StageMapTest, SpeedCodesGiveTheirPixelsPerFrame) {
  const struct {
    int32_t code;
    float speed;
  } cases[] = {{1, 0.25f}, {2, 0.5f}, {3, 1.0f}, {4, 2.0f}, {5, 3.0f}, {6, 4.0f},    {7, 5.0f},
               {8, 7.0f},  {9, 9.0f}, {0, 0.0f}, {10, 0.0f}, {-1, 0.0f}, {INT32_MIN, 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(ScrollSpeedForCode(c.code), c.speed) << "code " << c.code;
}

struct ScrollCase {
  int stage;
  float scroll;
  int stretch;     // the stretch whose speed code is set
  int32_t code;
  float expected;  // scroll after one step
};

TEST_F(StageMapTest, ScrollStepsByTheStretchCodeAndJumpsBackAtTheLoop) {
  const ScrollCase cases[] = {
      {1, 447.9f, 1, 5, 447.9f + 3.0f},           // 450.9 is still screen 1: no loop
      {1, 9407.5f, 41, 3, 9408.5f - 896.0f},      // reaches screen 21: back to 19
      {1, 9406.5f, 41, 3, 9407.5f},               // not there yet
      {2, 6271.0f, 27, 6, 6275.0f - 896.0f},      // stage 2: screens 14 -> 12
      {3, 3135.0f, 13, 8, 3142.0f - 896.0f},      // stage 3: screens 7 -> 5
      {4, 5375.0f, 23, 3, 5376.0f - 896.0f},      // stage 4: screens 12 -> 10
      {5, 26879.0f, 119, 4, 26881.0f - 896.0f},   // stage 5: screens 60 -> 58
      {6, 2239.0f, 9, 9, 2248.0f - 1792.0f},      // stage 6: screens 5 -> 1
      {1, 500.0f, 2, 0, 500.0f},                  // a code outside 1..9 stands still
      {1, 500.0f, 2, 12, 500.0f},
      {1, 224.0f * 200, 0, 5, 224.0f * 200},      // past the last stretch: stands still
  };
  for (const ScrollCase& c : cases) {
    CurrentMap = {};
    if (c.stretch < kSpeedCodeCount) CurrentMap.speedCode[c.stretch] = c.code;
    Play.stage = c.stage;
    Play.scroll = c.scroll;
    AdvanceScroll();
    EXPECT_FLOAT_EQ(Play.scroll, c.expected) << "stage " << c.stage << " from " << c.scroll;
  }
}

class BackgroundDrawTest : public HeadlessKitTest {};

TEST_F(BackgroundDrawTest, DrawsFifteenRowsFromTheScrollRowUpward) {
  // Tile t shows image 4000 + t. Every image from 3999 to 4361 gets a handle of its own, so
  // a tile number just outside 0..360 would show a picture if the bounds slipped.
  for (int image = 3999; image <= 4361; ++image) Images[image] = MakeOffscreen(32, 32);
  CurrentMap = {};
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) CurrentMap.tiles[column][row] = 1 + (row + column) % 360;
  }
  CurrentMap.tiles[3][10] = 1;     // the first tile
  CurrentMap.tiles[4][10] = 360;   // the last tile
  CurrentMap.tiles[5][10] = 361;   // outside the tile numbers: nothing
  CurrentMap.tiles[6][10] = -3;
  CurrentMap.tiles[7][10] = 0;     // the empty cell: image 4000, which the game never fills
  CurrentMap.tiles[8][10] = -1;
  Play.scroll = 100.0f;
  KitStartRecording();
  DrawBackground();
  KitStopRecording();
  std::vector<KitCall> draws;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImage") draws.push_back(call);
  }
  ASSERT_EQ(draws.size(), 180u);
  for (int k = 0; k < 15; ++k) {
    for (int column = 0; column < 12; ++column) {
      const KitCall& call = draws[static_cast<size_t>(k * 12 + column)];
      const int row = 3 + k;  // rows 3..17 for scroll 100
      EXPECT_EQ(call.args[0], 32 + 32 * column);
      EXPECT_EQ(call.args[1], 436 - 32 * k);
      const int32_t tile = CurrentMap.tiles[column][row];
      const int expectedHandle = (tile >= 0 && tile <= 360) ? Images[4000 + tile] : 0;
      EXPECT_EQ(call.args[2], expectedHandle) << "row " << row << " column " << column;
      EXPECT_EQ(call.args[3], 1);
    }
  }
  for (int image = 3999; image <= 4361; ++image) Images[image] = 0;
}

TEST_F(BackgroundDrawTest, RowsPastTheMapEndDrawNothing) {
  for (int column = 0; column < kMapColumns; ++column) CurrentMap.tiles[column][kMapRows - 1] = 1;
  Images[4001] = MakeOffscreen(32, 32);
  Play.scroll = 32.0f * (kMapRows - 1);  // the last row at the bottom, 14 rows past the end
  KitStartRecording();
  DrawBackground();
  KitStopRecording();
  int drawnWithHandle = 0;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImage" && call.args[2] != 0) ++drawnWithHandle;
  }
  EXPECT_EQ(drawnWithHandle, 12);
  Images[4001] = 0;
  CurrentMap = {};
}

}  // namespace

// The ship: movement and clamping under the direction keys, and what DrawPlayer draws
// (blinking, swing and beam poses) and advances (the blade swing).
#include <map>

#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/images.h"
#include "services/input.h"
#include "test_support.h"

namespace {

struct MoveCase {
  const char* what;
  float x, y;
  int barrierOn, style;
  ActionFlags held;
  ActionFlags latch;
  float expectedX, expectedY;
};

constexpr ActionFlags kNone{};
// The first five flags stay zero, and the last four are set in the order up, down, left, right, so
// Keys(0, 0, 1, 0) holds only left.
constexpr ActionFlags Keys(int up, int down, int left, int right) {
  return ActionFlags{0, 0, 0, 0, 0, up, down, left, right};
}

// MovePlayer gets one row per case. The rows expect a step of 3 without the barrier, 9 with it at
// style 1 and 6 at style 2, with the result kept within x 48..400 and y 32..448. For example, 52 -
// 9 = 43 is held at 48.
TEST(MovePlayerTest, StepsClampsAndHonoursLatchedDirections) {
  const MoveCase cases[] = {
      {"right and down", 224, 400, 0, 1, Keys(0, 1, 0, 1), kNone, 227, 403},
      {"up", 224, 400, 0, 2, Keys(1, 0, 0, 0), kNone, 224, 397},
      {"barrier offensive", 224, 400, 1, 1, Keys(0, 0, 1, 0), kNone, 215, 400},
      {"barrier defensive", 224, 400, 1, 2, Keys(0, 0, 0, 1), kNone, 230, 400},
      {"clamped left", 52, 400, 1, 1, Keys(0, 0, 1, 0), kNone, 48, 400},
      {"clamped right", 399, 400, 0, 1, Keys(0, 0, 0, 1), kNone, 400, 400},
      {"clamped top", 224, 33, 0, 1, Keys(1, 0, 0, 0), kNone, 224, 32},
      {"clamped bottom", 224, 447, 1, 2, Keys(0, 1, 0, 0), kNone, 224, 448},
      {"opposite keys cancel", 224, 400, 0, 1, Keys(1, 1, 1, 1), kNone, 224, 400},
      // Down is applied and clamped before Up: at the bottom edge the two do not cancel.
      {"down then up at the edge", 224, 448, 0, 1, Keys(1, 1, 0, 0), kNone, 224, 445},
      {"latched left blocks left", 224, 400, 0, 1, Keys(0, 0, 1, 0), Keys(0, 0, 1, 0), 224, 400},
      {"latched up blocks only up", 224, 400, 0, 1, Keys(1, 0, 0, 1), Keys(1, 0, 0, 0), 227, 400},
      {"latch without key", 224, 400, 0, 1, kNone, Keys(1, 1, 1, 1), 224, 400},
  };
  for (const MoveCase& c : cases) {
    // The ship is rebuilt for each row so that no field from the previous row, such as
    // invulnerable, changes the step.
    Player = PlayerShip{};
    Player.x = c.x;
    Player.y = c.y;
    Player.barrierOn = c.barrierOn;
    Player.style = c.style;
    Input.held = c.held;
    Input.latch = c.latch;
    MovePlayer();
    EXPECT_FLOAT_EQ(Player.x, c.expectedX) << c.what;
    EXPECT_FLOAT_EQ(Player.y, c.expectedY) << c.what;
  }
  // Input is global, so it is emptied here or later tests would start with these keys held or
  // latched.
  Input = InputState{};
}

// Draws the ship with stand-in sprites and names the images it drew, in order.
class DrawPlayerTest : public HeadlessKitTest {
 protected:
  // Each sprite number in the four ranges gets its own offscreen image, sized per range, and its
  // handle is mapped back to the number so a recorded draw call names the sprite it drew.
  void SetUp() override {
    HeadlessKitTest::SetUp();
    const struct {
      int first, last, size;
    } sprites[] = {{501, 519, 48}, {1002, 1002, 96}, {1005, 1010, 48}, {1301, 1302, 64}};
    for (const auto& range : sprites) {
      for (int number = range.first; number <= range.last; ++number) {
        Images[number] = MakeOffscreen(range.size, range.size);
        numberOf_[Images[number]] = number;
      }
    }
    Player = PlayerShip{};
    Player.x = 224;
    Player.y = 400;
    // Play is rebuilt so frameCounter and frozen start at zero for every test.
    Play = PlayState{};
  }
  void TearDown() override {
    for (const auto& [handle, number] : numberOf_) Images[number] = 0;
    HeadlessKitTest::TearDown();
  }

  // Records the kit calls made by one DrawPlayer call. The handle is read from argument 2 of
  // DrawImage and argument 4 of DrawImageRotated, and other operations are skipped. A handle
  // missing from the map yields 0, because operator[] inserts it.
  std::vector<int> DrawnImages() {
    KitStartRecording();
    DrawPlayer();
    KitStopRecording();
    std::vector<int> drawn;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawImage") drawn.push_back(numberOf_[static_cast<int>(call.args[2])]);
      if (call.operation == "DrawImageRotated") drawn.push_back(numberOf_[static_cast<int>(call.args[4])]);
    }
    return drawn;
  }

  std::map<int, int> numberOf_;
};

// The ship is drawn when invulnerable % 4 is 0 or 1, so 177 and 176 draw while 179 and 178 do not.
TEST_F(DrawPlayerTest, BlinksTwoFramesInFourWhileInvulnerable) {
  const struct {
    int invulnerable;
    bool drawn;
  } cases[] = {{180, true}, {179, false}, {178, false}, {177, true}, {176, true},
               {175, false}, {2, false},   {1, true},    {0, true}};
  for (const auto& c : cases) {
    Player.invulnerable = c.invulnerable;
    Play.frameCounter = 8;  // would pick image 502 when not invulnerable
    const std::vector<int> drawn = DrawnImages();
    // Any nonzero invulnerable value gives image 501 whatever the frame counter is; only at 0 does
    // counter 8 pick 502.
    const std::vector<int> expected = c.drawn ? std::vector<int>{c.invulnerable ? 501 : 502} : std::vector<int>{};
    EXPECT_EQ(drawn, expected) << "invulnerable " << c.invulnerable;
  }
}

// At rest the image moves on every 8 frames through 501..503, so 15 gives 502, 23 gives 503 and 24
// wraps to 501. A beam image is drawn before the ship only once beamTimer is 12 or less.
TEST_F(DrawPlayerTest, PicksTheRestBeamAndSwingImages) {
  const struct {
    int beamTimer;
    float bladeTimer;
    int frameCounter;
    std::vector<int> drawn;  // beam first, then the ship
  } cases[] = {
      {0, 0.0f, 0, {501}},   {0, 0.0f, 15, {502}},  {0, 0.0f, 23, {503}},     {0, 0.0f, 24, {501}},
      {24, 0.0f, 0, {512}},  {13, 0.0f, 0, {517}},  {12, 0.0f, 0, {1005, 518}}, {11, 0.0f, 0, {1005, 518}},
      {10, 0.0f, 0, {1006, 519}}, {1, 0.0f, 0, {1010, 519}},
      {0, 0.5f, 0, {506}},  // a swing that has not reached 1.0 still shows the swing pose
  };
  // The fixture is not set up again between rows, so invulnerable stays 0 and only these three
  // fields vary.
  for (const auto& c : cases) {
    Player.beamTimer = c.beamTimer;
    Player.bladeTimer = c.bladeTimer;
    Play.frameCounter = c.frameCounter;
    EXPECT_EQ(DrawnImages(), c.drawn) << "beam " << c.beamTimer << " blade " << c.bladeTimer;
  }
}

TEST_F(DrawPlayerTest, TheSwingAdvancesOnlyWhenTheWorldMoves) {
  Player.bladeTimer = 13.0f;
  Player.barrierOn = 1;
  Player.barrierGauge = 49;
  // The order is blade 1002, then the barrier, then the ship. Gauge 49 draws barrier image 1302
  // and gauge 50 draws 1301.
  EXPECT_EQ(DrawnImages(), (std::vector<int>{1002, 1302, 506}));
  EXPECT_FLOAT_EQ(Player.bladeTimer, 12.0f);
  // Angle 30 - 20 * 12 = -210 degrees: the points sit lower left of the ship.
  EXPECT_NEAR(Player.bladeX[2], 224 + 36 * -0.866f, 0.01f);
  EXPECT_NEAR(Player.bladeY[2], 400 + 36 * 0.5f, 0.01f);
  EXPECT_NEAR(Player.bladeX[0], 224 + 12 * -0.866f, 0.01f);

  // While frozen the draw leaves the swing timer alone, so it stays at 12.
  Play.frozen = 1;
  DrawnImages();
  EXPECT_FLOAT_EQ(Player.bladeTimer, 12.0f);
  Play.frozen = 0;
  Player.bladeTimer = 1.0f;
  Player.barrierGauge = 50;
  // The step from 1.0 reaches 0.0 and the blade is still drawn in this frame.
  EXPECT_EQ(DrawnImages(), (std::vector<int>{1002, 1301, 501}));  // the last step: 0.0, rest pose
  EXPECT_FLOAT_EQ(Player.bladeTimer, 0.0f);
  EXPECT_EQ(DrawnImages(), (std::vector<int>{1301, 501}));  // no blade below 1.0
}

TEST_F(DrawPlayerTest, TheBladeArcIsTurnedWithTheSwingAndCentredOnTheShip) {
  Player.bladeTimer = 7.0f;  // after the step: 6.0, drawn at 120 - 120 = 0 degrees
  KitStartRecording();
  DrawPlayer();
  KitStopRecording();
  const KitCall* rotated = nullptr;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImageRotated") rotated = &call;
  }
  // ASSERT stops the test here so a missing rotated call is never dereferenced.
  ASSERT_NE(rotated, nullptr);
  EXPECT_EQ(rotated->args[0], 224);
  EXPECT_EQ(rotated->args[1], 400);
  // The blade is drawn at scale 1 about the ship's centre.
  EXPECT_DOUBLE_EQ(rotated->args[3], 0.0);
  Player.bladeTimer = 13.0f;  // 12.0 after the step: 120 - 240 = -120 degrees
  KitStartRecording();
  DrawPlayer();
  KitStopRecording();
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImageRotated") {
      // The tolerance of 1e-9 holds only if the drawing converts degrees with the same 3.1415.
      EXPECT_NEAR(call.args[3], -120 * 3.1415 / 180, 1e-9);
    }
  }
}

}  // namespace

// Effects: the recipes of each type, their lifetimes and animations, what goes on while
// the world is frozen, and the images or sizes that leave nothing to draw.
#include <algorithm>
#include <cstdlib>

#include "enemies/play_world.h"
#include "gameplay/effect.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "platform/kit.h"
#include "platform/test_hooks.h"
#include "services/images.h"

namespace {

using EffectsTest = PlayWorldTest;

struct RecipeCase {
  int type;
  int records;
  int firstMotion, firstImage, firstLayer, firstBlendMode, firstBlendAmount, firstSize;
};

TEST_F(EffectsTest, EachTypeCreatesItsRecords) {
  constexpr RecipeCase kCases[] = {
      {1, 1, EffectMotion::Sprite, 1011, 2, 2, 192, 96},
      {2, 7, EffectMotion::Sprite, 1011, 2, 2, 192, 96},
      {3, 17, EffectMotion::RingFast, 1312, 2, 2, 255, 0},
      {4, 49, EffectMotion::RingSlow, 1312, 2, 2, 255, 0},
      {5, 1, EffectMotion::Sprite, 1041, 3, 0, 255, 32},
      {6, 1, EffectMotion::Sprite, 1046, 3, 0, 255, 32},
      {7, 1, EffectMotion::Sprite, 1051, 3, 0, 255, 32},
      {11, 1, EffectMotion::Sprite, 1021, 3, 0, 255, 96},
      {12, 1, EffectMotion::Sprite, 1021, 2, 0, 255, 96},
      {13, 1, EffectMotion::Sprite, 1031, 3, 2, 224, 128},
      {14, 2, EffectMotion::RingFast, 1312, 2, 2, 255, 0},
      {21, 1, EffectMotion::SquareConverge, 0, 3, 0, 255, 0},
      {22, 1, EffectMotion::RingFast, 1312, 2, 2, 255, 0},
      {31, 1, EffectMotion::SpinShrink, 1311, 3, 2, 128, 256},
      {32, 1, EffectMotion::SpinShrink, 1311, 3, 2, 128, 480},
      {33, 1, EffectMotion::SpinShrink, 1311, 3, 2, 128, 640},
      {34, 1, EffectMotion::BeamShrink, 1313, 3, 2, 256, 640},
  };
  for (const RecipeCase& c : kCases) {
    SCOPED_TRACE(c.type);
    ClearPool(kPoolEffects);
    SpawnEffect(c.type, 100.7f, 200.2f);
    EXPECT_EQ(Pools.effectCount, c.records);
    EXPECT_EQ(LiveEffectTypes(), std::vector<int32_t>(c.records, c.type));
    const Effect& first = Effects[0];
    EXPECT_EQ(first.motion, c.firstMotion);
    EXPECT_EQ(first.image, c.firstImage);
    EXPECT_EQ(first.layer, c.firstLayer);
    EXPECT_EQ(first.blendMode, c.firstBlendMode);
    EXPECT_EQ(first.blendAmount, c.firstBlendAmount);
    EXPECT_EQ(first.size, c.firstSize);
    if (c.type != 2) {  // type 2 scatters even its first record
      EXPECT_EQ(first.x, 100.0f);  // cut to whole pixels
      EXPECT_EQ(first.y, 200.0f);
    }
  }
  for (int type : {0, -3, 8, 10, 15, 20, 23, 30, 35, 1000}) {
    SCOPED_TRACE(type);
    ClearPool(kPoolEffects);
    SpawnEffect(type, 100.0f, 100.0f);
    EXPECT_EQ(Pools.effectCount, 0);
  }
}

TEST_F(EffectsTest, ScalesFollowTheFirstImage) {
  SpawnEffect(13, 0.0f, 0.0f);  // 128 pixels of a 64-pixel flash
  SpawnEffect(2, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(Effects[0].scale, 2.0f);
  EXPECT_EQ(Effects[0].halfSize, 64);
  EXPECT_FLOAT_EQ(Effects[1].scale, 1.0f);
  EXPECT_FLOAT_EQ(Effects[7].scale, 0.5f);  // the last of type 2's four small blasts
}

// Scattered records take their random numbers in the order of the row, y before x.
TEST_F(EffectsTest, ScatterDrawsYThenXPerRecord) {
  std::srand(5);
  SpawnEffect(2, 200.0f, 200.0f);
  std::srand(5);
  for (int k = 0; k < 7; ++k) {
    const int radius = k < 3 ? 32 : 48;
    const int dy = std::rand() % (2 * radius + 1) - radius;
    const int dx = std::rand() % (2 * radius + 1) - radius;
    EXPECT_EQ(Effects[k].x, 200.0f + dx) << k;
    EXPECT_EQ(Effects[k].y, 200.0f + dy) << k;
  }
}

TEST_F(EffectsTest, TheBossExplosionFillsOnlyTheFreeSlotsInItsOrder) {
  for (int k = 0; k < kEffectCapacity - 20; ++k) SpawnEffect(5, 0.0f, 0.0f);
  SpawnEffect(4, 100.0f, 100.0f);
  EXPECT_EQ(Pools.effectCount, kEffectCapacity);
  EXPECT_EQ(Effects[kEffectCapacity - 20].motion, EffectMotion::RingSlow);
  EXPECT_FLOAT_EQ(Effects[kEffectCapacity - 19].speed, 9.0f);  // debris come next
  EXPECT_EQ(Effects[kEffectCapacity - 19].framesPerCell, 7);
}

// Runs both layers' drawing passes once, as one play frame does.
void DrawFrame() {
  DrawEffects(2);
  DrawEffects(3);
}

int FramesAlive(int type, int frozenFrom = -1, int frozenTo = -1) {
  ClearPool(kPoolEffects);
  SpawnEffect(type, 200.0f, 200.0f);
  int frames = 0;
  while (Pools.effectCount > 0 && frames < 1000) {
    Play.frozen = frames >= frozenFrom && frames < frozenTo ? 1 : 0;
    DrawFrame();
    ++frames;
  }
  Play.frozen = 0;
  return frames;
}

TEST_F(EffectsTest, Lifetimes) {
  struct Case {
    int type;
    int frames;
  };
  constexpr Case kCases[] = {{1, 21}, {5, 10}, {11, 16}, {13, 10}, {21, 61}, {22, 20}, {31, 60}, {33, 300}, {34, 41}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(FramesAlive(c.type), c.frames);
    EXPECT_EQ(Pools.effectTop, 0);
  }
  // Type 14's explosion (21 frames) outlasts its ring (20).
  EXPECT_EQ(FramesAlive(14), 21);
  // A slow ring fades over 52 frames, longer than any of type 4's blasts.
  EXPECT_EQ(FramesAlive(4), 52);
}

TEST_F(EffectsTest, FrozenSpritesAndSquaresWaitButRingsAndBandsGoOn) {
  EXPECT_EQ(FramesAlive(1, 5, 35), 21 + 30);
  EXPECT_EQ(FramesAlive(21, 5, 35), 61 + 30);
  EXPECT_EQ(FramesAlive(31, 5, 35), 60 + 30);
  EXPECT_EQ(FramesAlive(22, 5, 35), 20);
  EXPECT_EQ(FramesAlive(34, 5, 35), 41);
}

std::vector<int> DrawnCells(int type, int frames) {
  ClearPool(kPoolEffects);
  SpawnEffect(type, 200.0f, 200.0f);
  std::vector<int> cells;
  for (int frame = 0; frame < frames; ++frame) {
    KitStartRecording();
    DrawFrame();
    KitStopRecording();
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation != "DrawImageRotated") continue;
      for (int n = 1000; n < 1400; ++n) {
        if (Images[n] == call.args[4]) cells.push_back(n);
      }
    }
  }
  return cells;
}

TEST_F(EffectsTest, AnExplosionShowsEachCellForThreeFrames) {
  std::vector<int> expected;
  for (int cell = 0; cell < 7; ++cell) expected.insert(expected.end(), 3, 1011 + cell);
  EXPECT_EQ(DrawnCells(1, 25), expected);
}

TEST_F(EffectsTest, SpritesAreCentredOnTheirPosition) {
  SpawnEffect(13, 100.7f, 50.0f);
  KitStartRecording();
  DrawFrame();
  KitStopRecording();
  std::vector<KitCall> calls;
  for (const KitCall& call : KitRecordedCalls()) {
    if (call.operation == "DrawImageRotated" || call.operation == "SetBlend") calls.push_back(call);
  }
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args, (std::vector<double>{2, 224}));
  EXPECT_EQ(calls[1].args[0], 100);
  EXPECT_EQ(calls[1].args[1], 50);
  EXPECT_EQ(calls[1].args[2], 2.0);
  EXPECT_EQ(calls[2].args, (std::vector<double>{0, 255}));
}

struct MotionFrame {
  const char* what;
  int type;
  int frame;  // frames drawn before the one looked at
  int angleDegrees;
  double scale;
  int centreX, centreY;
};

// How each kind of effect moves, turns and grows, read from its draw on a given frame. Only
// the record looked at stays live; type 4's is its first debris, sent straight down.
TEST_F(EffectsTest, DebrisFliesRingsGrowAndFlashesTurnAsTheyShrink) {
  constexpr double kPi = 3.1415;
  const MotionFrame kFrames[] = {
      {"debris", 4, 0, 0, 1.0, 150, 250},
      {"debris", 4, 1, 0, 1.0, 150, 259},
      {"debris", 4, 10, 0, 1.0, 150, 340},
      {"fast ring", 22, 0, 0, 40.0, 150, 250},
      {"fast ring", 22, 1, 0, 40.0 + 40.0 / 1.3, 150, 250},
      {"fast ring", 22, 2, 0, 40.0 + 40.0 / 1.3 + 40.0 / 1.3 / 1.3, 150, 250},
      {"spinning flash", 31, 0, 0, 1.0, 150, 250},
      {"spinning flash", 31, 1, 10, 59.0 / 60.0, 150, 250},
      {"spinning flash", 31, 30, 300, 0.5, 150, 250},
      {"spinning flash", 31, 59, 590, 1.0 / 60.0, 150, 250},
  };
  for (const MotionFrame& f : kFrames) {
    SCOPED_TRACE(testing::Message() << f.what << ", frame " << f.frame);
    ClearPool(kPoolEffects);
    SpawnEffect(f.type, 150.0f, 250.0f);
    const int kept = f.type == 4 ? 1 : 0;
    for (int slot = 0; slot < kEffectCapacity; ++slot) {
      if (slot != kept) RemovePoolObject(kPoolEffects, slot);
    }
    if (f.type == 4) Effects[kept].direction = 90;
    for (int frame = 0; frame < f.frame; ++frame) DrawFrame();
    KitStartRecording();
    DrawFrame();
    KitStopRecording();
    std::vector<KitCall> draws;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawImageRotated") draws.push_back(call);
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[0], f.centreX);
    EXPECT_EQ(draws[0].args[1], f.centreY);
    EXPECT_NEAR(draws[0].args[2], f.scale, 1e-4);
    EXPECT_NEAR(draws[0].args[3] * 180.0 / kPi, f.angleDegrees, 1e-6);
  }
}

struct SquareFrame {
  int t;
  std::vector<double> firstLine;  // x1, y1, x2, y2, colour
};

TEST_F(EffectsTest, TheSquareConvergesFromBlueToRedAndEndsAsAYellowPoint) {
  SpawnEffect(21, 200.0f, 200.0f);
  const std::vector<SquareFrame> kFrames = {
      // sin of "90 degrees" with the game's pi is a hair below 1: 300 truncates to 299
      {0, {500, 200, 200, 499, double(MakeColor(0, 0, 255))}},
      {19, {0, 0, 0, 0, double(MakeColor(0, 247, 8))}},
      {40, {0, 0, 0, 0, double(MakeColor(255, 247, 0))}},
      {59, {0, 0, 0, 0, double(MakeColor(255, 0, 0))}},
      {60, {200, 200, 200, 200, double(MakeColor(255, 243, 0))}},
  };
  size_t next = 0;
  for (int t = 0; t <= 60; ++t) {
    KitStartRecording();
    DrawFrame();
    KitStopRecording();
    std::vector<const KitCall*> lines;
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawLineSegment") lines.push_back(&call);
    }
    ASSERT_EQ(lines.size(), 4u) << t;
    if (next < kFrames.size() && kFrames[next].t == t) {
      SCOPED_TRACE(t);
      const auto& want = kFrames[next].firstLine;
      if (want[0] != 0 || want[2] != 0) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[0]->args[k], want[k]);
      }
      EXPECT_EQ(lines[0]->args[4], want[4]);
      ++next;
    }
  }
  EXPECT_EQ(Pools.effectCount, 0);
  EXPECT_EQ(Pools.effectTop, 0);
}

// The band narrows 8 pixels a side per frame; once it has no width left nothing is drawn.
TEST_F(EffectsTest, TheBeamBandNarrowsAndStopsDrawingAtNoWidth) {
  SpawnEffect(34, 300.0f, 100.0f);
  std::vector<double> widths;
  for (int frame = 0; frame < 41; ++frame) {
    KitStartRecording();
    DrawFrame();
    KitStopRecording();
    for (const KitCall& call : KitRecordedCalls()) {
      if (call.operation == "DrawImageStretched") {
        EXPECT_EQ(call.args[1], 0);
        EXPECT_EQ(call.args[3], 480);
        EXPECT_EQ(call.args[0], 300 + 8 * (frame + 1) - 320);
        widths.push_back(call.args[2] - call.args[0]);
      }
    }
  }
  ASSERT_EQ(widths.size(), 39u);
  EXPECT_EQ(widths.front(), 624);
  EXPECT_EQ(widths.back(), 16);
  EXPECT_EQ(Pools.effectCount, 0);
}

// An image that failed to load (or was never made) leaves the effect invisible, but it
// still lives out its life.
TEST_F(EffectsTest, AMissingImageDrawsNothingAndDividesByNothing) {
  for (int number : {1011, 1012, 1013, 1014, 1015, 1016, 1017, 1311}) Images[number] = -1;
  for (int type : {1, 31}) {
    SCOPED_TRACE(type);
    ClearPool(kPoolEffects);
    SpawnEffect(type, 100.0f, 100.0f);
    EXPECT_EQ(Effects[0].scale, 0.0f);
    int frames = 0;
    KitStartRecording();
    while (Pools.effectCount > 0 && frames < 100) {
      DrawFrame();
      ++frames;
    }
    KitStopRecording();
    EXPECT_EQ(frames, type == 1 ? 21 : 60);
    for (const KitCall& call : KitRecordedCalls()) EXPECT_NE(call.operation, "DrawImageRotated");
  }
}

TEST_F(EffectsTest, EveryRemovalLowersTheTop) {
  SpawnEffect(5, 0.0f, 0.0f);   // 10 frames
  SpawnEffect(22, 0.0f, 0.0f);  // 20 frames
  SpawnEffect(21, 0.0f, 0.0f);  // 61 frames
  SpawnEffect(31, 0.0f, 0.0f);  // 60 frames
  SpawnEffect(34, 0.0f, 0.0f);  // 41 frames
  struct Step {
    int frames, top;
  };
  // After 41 frames the band (slot 4) is gone, after 60 the flash (3), after 61 the square.
  int drawn = 0;
  for (const Step& step : {Step{41, 3}, Step{60, 2}, Step{61, 0}}) {
    for (; drawn < step.frames; ++drawn) DrawFrame();
    EXPECT_EQ(Pools.effectTop, step.top) << step.frames;
  }
  EXPECT_EQ(Pools.effectCount, 0);
}

}  // namespace

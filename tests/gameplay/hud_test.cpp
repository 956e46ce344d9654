// The HUD panel and the gauges, read back from the draw calls they make; extra lives.
#include <algorithm>

#include "gameplay/hud.h"
#include "gameplay/player.h"
#include "gameplay/score.h"
#include "gameplay/ship_fixture.h"
#include "gameplay/sprite_stand_ins.h"
#include "save/ranking_file.h"
#include "save/settings_file.h"
#include "services/sounds.h"
#include "test_support.h"

namespace {

class HudTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    sprites_ = std::make_unique<SpriteStandIns>();
    sprites_->Assign(2, 2, 640, 480);
    sprites_->Assign(3, 8, 32, 32);
    sprites_->Assign(10, 19, 16, 32);
    sprites_->Assign(21, 25, 32, 32);
    sprites_->Assign(201, 239, 16, 32);  // the bitmap font's glyphs
    // Player, score, ranking and settings are globals that DrawHud reads, so each one is reset
    // here or earlier cases would leak into later ones; difficulty Normal picks the ranking row
    // the score tests fill in.
    Player = PlayerShip{};
    ResetScore();
    Ranking = RankingTable{};
    Settings = GameSettings{0, 0, Difficulty::Normal};
  }
  void TearDown() override {
    sprites_.reset();
    Ranking = RankingTable{};
    HeadlessKitTest::TearDown();
  }

  // Digits drawn on the row at y, as text, left to right.
  std::string DigitsOnRow(const std::vector<SpriteDraw>& draws, int y, int* firstX = nullptr) {
    // Only DrawImage calls of images 10 to 19 on the given row count, and each becomes its digit:
    // image 13 adds '3'. firstX is taken from the first digit found, in draw order.
    std::string digits;
    for (const SpriteDraw& draw : draws) {
      if (draw.operation != "DrawImage" || draw.image < 10 || draw.image > 19 || draw.args[1] != y) continue;
      if (digits.empty() && firstX != nullptr) *firstX = static_cast<int>(draw.args[0]);
      digits += static_cast<char>('0' + draw.image - 10);
    }
    return digits;
  }

  std::vector<SpriteDraw> DrawHudCalls() {
    // Records every sprite draw DrawHud makes in one call.
    return RecordSpriteDraws(*sprites_, [] { DrawHud(); });
  }

  std::unique_ptr<SpriteStandIns> sprites_;
};

// The high line at y 50 shows the larger of score and best (1234 against 500000 shows 000500000),
// padded to nine digits and capped at 999999999, always starting at x 522; nextExtend is set to
// the top so no extra life is given while drawing.
TEST_F(HudTest, ScoresShowNineDigitsAgainstTheRankingsBest) {
  const struct {
    int32_t score;
    int32_t best;
    const char* highLine;
    const char* scoreLine;
  } cases[] = {
      {1234, 0, "000001234", "000001234"},
      {1234, 500000, "000500000", "000001234"},
      {999999999, 0, "999999999", "999999999"},
      {1000000000, 0, "999999999", "999999999"},  // more than nine digits hold
      {INT32_MAX, 0, "999999999", "999999999"},
      {0, 0, "000000000", "000000000"},
  };
  for (const auto& c : cases) {
    Score.score = c.score;
    Score.nextExtend = INT32_MAX;
    Ranking.scores[Difficulty::Normal - 1][0] = c.best;
    const std::vector<SpriteDraw> draws = DrawHudCalls();
    int firstX = 0;
    EXPECT_EQ(DigitsOnRow(draws, 50, &firstX), c.highLine) << c.score;
    EXPECT_EQ(firstX, 522);
    EXPECT_EQ(DigitsOnRow(draws, 80), c.scoreLine) << c.score;
  }
}

// Slash-count digits are 12 pixels apart with a fixed right end: one digit starts at 568, three at
// 568 - 24 = 544, seven at 568 - 72 = 496. Life icons start at 500 and step 12; zero or negative
// lives draw none.
TEST_F(HudTest, SlashCountIsRightAlignedAndLivesAreIcons) {
  const struct {
    int32_t slashCount;
    float lives;
    const char* digits;
    int firstX;
    int icons;
  } cases[] = {{0, 3.0f, "0", 568, 3}, {125, 1.0f, "125", 544, 1}, {7, 0.0f, "7", 568, 0},
               {40, -1.0f, "40", 556, 0}, {1000000, 10.0f, "1000000", 496, 10}};
  for (const auto& c : cases) {
    Score.slashCount = c.slashCount;
    Player.lives = c.lives;
    const std::vector<SpriteDraw> draws = DrawHudCalls();
    int firstX = 0;
    EXPECT_EQ(DigitsOnRow(draws, 170, &firstX), c.digits);
    EXPECT_EQ(firstX, c.firstX) << c.slashCount;
    std::vector<double> iconXs;
    for (const SpriteDraw& draw : draws) {
      if (draw.image == 25) iconXs.push_back(draw.args[0]);
    }
    ASSERT_EQ(iconXs.size(), static_cast<size_t>(c.icons)) << c.lives;
    for (int i = 0; i < c.icons; ++i) EXPECT_EQ(iconXs[static_cast<size_t>(i)], 500 + 12 * i);
  }
}

// The extra life comes in the score step, before the lives are drawn: the new icon shows
// in the same draw. One life at most per draw.
TEST_F(HudTest, EachDrawGivesTheExtraLifeItsScoreHasEarned) {
  // A score of 1000000 earns one life, and both draws show 4 icons; 3000000 earns two lives but
  // gets them over two draws (4, then 5). After each draw, the count taken for sound 1 must equal
  // the icons gained in that draw.
  const struct {
    int32_t score;
    std::vector<int> iconsPerDraw;
  } cases[] = {{999999, {3}}, {1000000, {4, 4}}, {3000000, {4, 5, 5}}};
  for (const auto& c : cases) {
    ResetScore();
    Score.score = c.score;
    Player.lives = 3.0f;
    TakeSoundCount(0);
    int before = 3;
    for (int icons : c.iconsPerDraw) {
      const std::vector<SpriteDraw> draws = DrawHudCalls();
      const auto drawn = std::count_if(draws.begin(), draws.end(), [](const SpriteDraw& d) { return d.image == 25; });
      EXPECT_EQ(drawn, icons) << c.score;
      EXPECT_EQ(TakeSoundCount(1), icons - before) << c.score;
      before = icons;
    }
  }
}

// Glyphs sit 13 pixels apart at y 16, and the start depends on the name's length: four letters at
// 505, six at 490. Difficulties outside 1 to 4 draw no glyph, so firstX stays 0.
TEST_F(HudTest, TheDifficultyNameIsPlacedByItsLength) {
  const struct {
    int32_t difficulty;
    std::string name;
    int firstX;
  } cases[] = {{1, "EASY", 505}, {2, "NORMAL", 490}, {3, "HARD", 505}, {4, "ARCADE", 490},
               {7, "", 0},       {-3, "", 0},        {0, "", 0}};
  for (const auto& c : cases) {
    Settings.difficulty = c.difficulty;
    std::string name;
    int firstX = 0;
    for (const SpriteDraw& draw : DrawHudCalls()) {
      if (draw.operation != "DrawImage" || draw.image < 201) continue;
      if (name.empty()) firstX = static_cast<int>(draw.args[0]);
      EXPECT_EQ(draw.args[0], firstX + 13 * static_cast<int>(name.size())) << c.difficulty;
      EXPECT_EQ(draw.args[1], 16) << c.difficulty;  // glyphs stand 4 above the text's y of 20
      name += static_cast<char>('A' + draw.image - 201);
    }
    EXPECT_EQ(name, c.name) << c.difficulty;
    EXPECT_EQ(firstX, c.firstX) << c.difficulty;
  }
}

// The panel image 2 must be the first draw, at x 0. Each label check keeps the result of the last
// draw of that image, so a label's final draw must land on its spot.
TEST_F(HudTest, FrameAndLabelsComeFirst) {
  const std::vector<SpriteDraw> draws = DrawHudCalls();
  ASSERT_GE(draws.size(), 5u);
  EXPECT_EQ(draws[0].image, 2);
  EXPECT_EQ(draws[0].args[0], 0);
  const struct {
    int image, x, y;
  } labels[] = {{21, 420, 50}, {22, 420, 80}, {24, 420, 140}, {23, 420, 170}};
  for (const auto& label : labels) {
    bool found = false;
    for (const SpriteDraw& draw : draws) {
      if (draw.image == label.image) found = draw.args[0] == label.x && draw.args[1] == label.y;
    }
    EXPECT_TRUE(found) << label.image;
  }
}

// The gauges fade (blend 1, 96) once the ship's y reaches 420: 419.9 does not fade, 420 does. The
// barrier fill uses image 4 from 50 up and image 5 below, and ends at 34 + gauge. The charge bar
// ends at 34 + charge * 200 / 60 in whole pixels: 59 gives 196 and ends at 230. TYPE-B draws
// neither the charge bar nor frame 7.
TEST_F(HudTest, GaugesFillByTheirValuesAndFadeNearTheBottom) {
  const struct {
    int gauge, charge, subWeapon;
    float y;
    int fill, barrierRight, chargeRight, alpha;
  } cases[] = {
      {200, 60, SubWeaponType::TypeA, 419.9f, 4, 234, 234, 0},
      {50, 59, SubWeaponType::TypeA, 420.0f, 4, 84, 230, 96},
      {49, 0, SubWeaponType::TypeA, 300.0f, 5, 83, 34, 0},
      {0, 30, SubWeaponType::TypeB, 448.0f, 5, 34, -1, 96},  // no charge gauge for TYPE-B
  };
  for (const auto& c : cases) {
    Player.barrierGauge = c.gauge;
    Player.charge = c.charge;
    Player.subWeapon = c.subWeapon;
    Player.y = c.y;
    const std::vector<SpriteDraw> draws = RecordSpriteDraws(*sprites_, [] { DrawGauges(); });
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().operation, "SetBlend");
    EXPECT_EQ(draws.front().args, c.alpha ? (std::vector<double>{1, 96}) : (std::vector<double>{0, 255}));
    EXPECT_EQ(draws.back().operation, "SetBlend");
    EXPECT_EQ(draws.back().args, (std::vector<double>{0, 255}));
    int barrierRight = -1;
    int chargeRight = -1;
    int fill = 0;
    std::vector<std::vector<double>> frames;  // image, x, y of each frame drawn
    for (const SpriteDraw& draw : draws) {
      if (draw.operation == "DrawImage") frames.push_back({double(draw.image), draw.args[0], draw.args[1]});
      if (draw.operation != "DrawImageStretched") continue;
      if (draw.image == 8) {
        chargeRight = static_cast<int>(draw.args[2]);
        EXPECT_EQ(draw.args[0], 34);
        EXPECT_EQ(draw.args[1], 441);
        EXPECT_EQ(draw.args[3], 473);
      } else {
        fill = draw.image;
        barrierRight = static_cast<int>(draw.args[2]);
        EXPECT_EQ(draw.args[0], 34);
        EXPECT_EQ(draw.args[1], 427);
        EXPECT_EQ(draw.args[3], 459);
      }
    }
    std::vector<std::vector<double>> expectedFrames = {{3, 20, 427}};
    if (c.subWeapon == SubWeaponType::TypeA) expectedFrames.push_back({7, 20, 441});
    EXPECT_EQ(frames, expectedFrames) << c.subWeapon;
    EXPECT_EQ(fill, c.fill) << c.gauge;
    EXPECT_EQ(barrierRight, c.barrierRight) << c.gauge;
    EXPECT_EQ(chargeRight, c.chargeRight) << c.charge;
  }
}

// Thresholds grow in gaps of 1, 2 and 3 million (1000000, 2000000, 4000000, 7000000), and each
// call gives at most one life, even when the score has passed several. At 10 lives no life is
// added, but the threshold and the count still advance.
TEST(ExtendTest, ThresholdsGrowAndOneLifeComesPerDraw) {
  ResetScore();
  Player = PlayerShip{};
  Player.lives = 3.0f;
  Score.score = 999999;
  AwardExtends();
  EXPECT_EQ(Player.lives, 3.0f);
  Score.score = 3000000;
  AwardExtends();
  EXPECT_EQ(Player.lives, 4.0f);
  EXPECT_EQ(Score.nextExtend, 2000000);
  AwardExtends();
  EXPECT_EQ(Player.lives, 5.0f);
  EXPECT_EQ(Score.nextExtend, 4000000);
  EXPECT_EQ(Score.extendCount, 2);
  AwardExtends();
  EXPECT_EQ(Player.lives, 5.0f);

  Player.lives = 10.0f;  // the most: the threshold still moves on
  Score.score = 4000000;
  AwardExtends();
  EXPECT_EQ(Player.lives, 10.0f);
  EXPECT_EQ(Score.nextExtend, 7000000);
  EXPECT_EQ(Score.extendCount, 3);
}

// AwardScore stops at INT32_MAX and takes negative awards as subtractions. With the score at the
// top, 200 calls must leave nextExtend held at INT32_MAX rather than wrapping, a count between 61
// and 69, and lives held at 10.
TEST(ExtendTest, ScoresStopAtTheTopAndThresholdsNeverWrap) {
  ResetScore();
  Player = PlayerShip{};
  Player.lives = 1.0f;
  Score.score = INT32_MAX - 5;
  AwardScore(1000);
  EXPECT_EQ(Score.score, INT32_MAX);
  AwardScore(-5);
  EXPECT_EQ(Score.score, INT32_MAX - 5);
  // A score at the top passes every threshold once, then no more lives come.
  Score.score = INT32_MAX;
  for (int draw = 0; draw < 200; ++draw) AwardExtends();
  EXPECT_EQ(Score.nextExtend, INT32_MAX);
  EXPECT_GT(Score.extendCount, 60);
  EXPECT_LT(Score.extendCount, 70);
  EXPECT_EQ(Player.lives, 10.0f);
}

}  // namespace

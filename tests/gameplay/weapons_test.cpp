// Weapon input and the barrier gauge, driven frame by frame in the play frame's order:
// the drawing step advances the swing, the cooldowns count down, then input is handled.
#include <algorithm>
#include <memory>

#include "enemies/enemy.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/ship_fixture.h"
#include "gameplay/sprite_stand_ins.h"
#include "gameplay/weapons.h"
#include "save/settings_file.h"
#include "services/input.h"
#include "services/sounds.h"
#include "test_support.h"

namespace {

class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PutShipAtStart();
    Settings = GameSettings{BarrierType::Switch, BladeAuto::Off, Difficulty::Normal};
    Input = InputState{};
    ClearPool(kPoolPlayerShots);
    ClearPool(kPoolEnemies);
    TakeSoundCount(0);
  }
  void TearDown() override { Input = InputState{}; }

  // One frame: the swing advances when the ship is drawn (only while it is alive), timers
  // count down, then the keys.
  void Frame() {
    if (Player.alive == 1 && Player.bladeTimer >= 1.0f && Play.frozen == 0) Player.bladeTimer -= 1.0f;
    if (Play.frozen == 0 && Player.shotCooldown > 0) Player.shotCooldown -= 1;
    if (Player.beamTimer > 0) Player.beamTimer -= 1;
    HandleWeaponInput();
  }

};

TEST_F(WeaponsTest, TypeAFiresOnlyAFullChargeOnRelease) {
  for (int held : {59, 60, 90}) {
    SetUp();
    Input.held.subWeapon = 1;
    for (int i = 0; i < held; ++i) Frame();
    EXPECT_EQ(Player.charge, std::min(held, 60));
    Input.held.subWeapon = 0;
    Frame();
    EXPECT_EQ(Player.charge, 0);
    const bool fires = held >= 60;
    EXPECT_EQ(Player.beamTimer, fires ? 24 : 0) << held;
    EXPECT_EQ(TakeSoundCount(15), fires ? 1 : 0);
  }
}

TEST_F(WeaponsTest, ChargeStopsUnderTheBarrierAndEmptiesOnRaiseAndSwing) {
  Input.held.subWeapon = 1;
  for (int i = 0; i < 30; ++i) Frame();
  Input.held.barrier = 1;  // raising the barrier empties the charge
  Frame();
  EXPECT_EQ(Player.barrierOn, 1);
  EXPECT_EQ(Player.charge, 0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Player.charge, 0);  // no charging while it is up
  Input.held.barrier = 0;
  Frame();
  Input.held.barrier = 1;  // SWITCH: the next press lowers it
  Frame();
  EXPECT_EQ(Player.barrierOn, 0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(Player.charge, 0);
  Input.held.mainWeapon = 1;
  Frame();  // the sub weapon is read first, then the swing empties the charge
  EXPECT_EQ(Player.charge, 0);
  Frame();
  EXPECT_EQ(Player.charge, 1);
}

TEST_F(WeaponsTest, TypeBFiresEveryFifthFrameAndPausesDuringASwing) {
  Player.subWeapon = SubWeaponType::TypeB;
  Player.shotCooldown = 0;
  Input.held.subWeapon = 1;
  std::vector<int> firedOn;
  for (int frame = 1; frame <= 25; ++frame) {
    Frame();
    if (TakeSoundCount(11) == 1) firedOn.push_back(frame);
  }
  EXPECT_EQ(firedOn, (std::vector<int>{1, 6, 11, 16, 21}));
  EXPECT_EQ(Pools.shotCount, 5);
  EXPECT_EQ(PlayerShots[0].angle, 270);
  EXPECT_EQ(PlayerShots[0].speed, 10.0f);

  // The sub weapon is read before the blade, so frame 26 still fires; then the swing
  // stops the stream until its timer is back at 0 in frame 39.
  Input.held.mainWeapon = 1;
  firedOn.clear();
  for (int frame = 26; frame <= 45; ++frame) {
    Frame();
    if (TakeSoundCount(11) == 1) firedOn.push_back(frame);
  }
  EXPECT_EQ(firedOn, (std::vector<int>{26, 39, 44}));
}

TEST_F(WeaponsTest, ATypeBShotLeavesTheShipsCentreStraightUp) {
  Player.subWeapon = SubWeaponType::TypeB;
  Player.x = 100.5f;
  Player.y = 300.25f;
  Input.held.subWeapon = 1;
  HandleWeaponInput();
  ASSERT_EQ(Pools.shotCount, 1);
  const PlayerShot& shot = PlayerShots[0];
  EXPECT_EQ(shot.active, 1);
  EXPECT_EQ(shot.damage, 1);
  EXPECT_EQ(shot.rotation, -1);
  EXPECT_EQ(shot.angle, 270);
  EXPECT_EQ(shot.speed, 10.0f);
  EXPECT_EQ(shot.x, 100.5f);
  EXPECT_EQ(shot.y, 300.25f);
  EXPECT_EQ(shot.drawHalfWidth, 16);
  EXPECT_EQ(shot.drawHalfHeight, 16);
  EXPECT_EQ(shot.hitHalfWidth, 4.0f);  // a narrow, tall box
  EXPECT_EQ(shot.hitHalfHeight, 12.0f);
  EXPECT_EQ(shot.cullHalfWidth, 16.0f);
  EXPECT_EQ(shot.cullHalfHeight, 16.0f);
}

TEST_F(WeaponsTest, BladeRepeatsByTheAutoSetting) {
  const struct {
    int32_t bladeAuto;
    int32_t latch;  // 1: the key was already held before the first frame
    float bladeTimer;
    int32_t alive, frozen, beamTimer;
    std::vector<int> swingsOn;
  } cases[] = {
      {BladeAuto::Off, 0, 0.0f, 1, 0, 0, {1}},
      {BladeAuto::Half, 0, 0.0f, 1, 0, 0, {1, 9, 17, 25}},
      {BladeAuto::Full, 0, 0.0f, 1, 0, 0, {1, 14, 27}},
      // A setting out of range repeats nothing, as OFF does.
      {240, 0, 0.0f, 1, 0, 0, {1}},
      {-1, 0, 0.0f, 1, 0, 0, {1}},
      // The repeat asks nothing of the ship: dead, frozen or in the beam pose, a held key
      // still swings. A dead or frozen ship's swing is not advanced, so it swings once.
      {BladeAuto::Full, 1, 0.0f, 0, 0, 0, {1}},
      {BladeAuto::Half, 1, 5.0f, 1, 1, 0, {1}},
      {BladeAuto::Full, 1, 0.0f, 1, 0, 24, {1, 14, 27}},
  };
  for (const auto& c : cases) {
    SetUp();
    Settings.bladeAuto = c.bladeAuto;
    Input.held.mainWeapon = 1;
    Input.latch.mainWeapon = c.latch;
    Player.bladeTimer = c.bladeTimer;
    Player.alive = c.alive;
    Play.frozen = c.frozen;
    Player.beamTimer = c.beamTimer;
    std::vector<int> swingsOn;
    for (int frame = 1; frame <= 30; ++frame) {
      Frame();
      if (TakeSoundCount(12) == 1) swingsOn.push_back(frame);
    }
    EXPECT_EQ(swingsOn, c.swingsOn) << c.bladeAuto << " alive " << c.alive << " frozen " << c.frozen
                                    << " beam " << c.beamTimer;
  }
}

// Every swing start, by press or by repeat, and a released beam give each enemy up to the
// pool's top a fresh hit; a frame that starts nothing keeps the hits of the swing running.
TEST_F(WeaponsTest, EverySwingOrBeamStartClearsTheBladeHits) {
  const struct {
    const char* what;
    int32_t bladeAuto;
    int32_t bladeHeld, latch;
    float bladeTimer;
    int32_t charge;
    bool clears;
  } cases[] = {
      {"new press", BladeAuto::Off, 1, 0, 0.0f, 0, true},
      {"HALF repeat", BladeAuto::Half, 1, 1, 5.0f, 0, true},
      {"FULL repeat", BladeAuto::Full, 1, 1, 0.0f, 0, true},
      {"beam release", BladeAuto::Off, 0, 0, 0.0f, 60, true},
      {"held, no repeat", BladeAuto::Half, 1, 1, 6.0f, 0, false},
      {"release short of full", BladeAuto::Off, 0, 0, 0.0f, 59, false},
  };
  for (const auto& c : cases) {
    SetUp();
    Settings.bladeAuto = c.bladeAuto;
    Input.held.mainWeapon = c.bladeHeld;
    Input.latch.mainWeapon = c.latch;
    Player.bladeTimer = c.bladeTimer;
    Player.charge = c.charge;
    Pools.enemyTop = 3;
    for (int i = 0; i <= 3; ++i) {
      Enemies[i] = Enemy{};
      Enemies[i].active = i % 2;
      Enemies[i].bladeHit = 1;
    }
    HandleWeaponInput();
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(Enemies[i].bladeHit, c.clears ? 0 : 1) << c.what << " slot " << i;
  }
  Pools.enemyTop = 0;
}

TEST_F(WeaponsTest, ABladePressWaitsForTheBeamAndForTheWorld) {
  Player.beamTimer = 3;
  Input.held.mainWeapon = 1;
  Frame();  // beam 2
  Frame();  // beam 1
  EXPECT_EQ(Player.bladeTimer, 0.0f);
  EXPECT_EQ(Input.latch.mainWeapon, 0);
  Frame();  // beam 0: the press still held starts the swing now
  EXPECT_EQ(Player.bladeTimer, 13.0f);
  EXPECT_EQ(Input.latch.mainWeapon, 1);

  SetUp();
  Play.frozen = 1;
  Input.held.mainWeapon = 1;
  Frame();
  EXPECT_EQ(Player.bladeTimer, 0.0f);
  Play.frozen = 0;
  Player.alive = 0;
  Frame();
  EXPECT_EQ(Player.bladeTimer, 0.0f);
}

TEST_F(WeaponsTest, BarrierNeedsFiftyAndDrainsByStyle) {
  const struct {
    int gauge;
    int32_t style;
    bool rises;
    int lastsFrames;
  } cases[] = {
      {49, ShipStyle::Offensive, false, 0},
      {50, ShipStyle::Offensive, true, 15},
      {50, ShipStyle::Defensive, true, 30},
  };
  for (const auto& c : cases) {
    SetUp();
    Player.barrierGauge = c.gauge;
    Player.style = c.style;
    Input.held.barrier = 1;
    Frame();
    EXPECT_EQ(Player.barrierOn, c.rises ? 1 : 0) << c.gauge;
    if (!c.rises) {
      EXPECT_EQ(Player.barrierGauge, 49);
      continue;
    }
    EXPECT_EQ(Player.barrierGauge, 30);
    EXPECT_EQ(TakeSoundCount(25), 1);
    int frames = 0;
    while (Player.barrierOn == 1 && frames < 100) {
      UpdateBarrierGauge();
      ++frames;
    }
    EXPECT_EQ(frames, c.lastsFrames) << c.style;
    EXPECT_EQ(Player.barrierGauge, 0);
  }
}

TEST_F(WeaponsTest, TriggerDropsTheBarrierOnReleaseSwitchOnTheNextPress) {
  const int32_t types[] = {BarrierType::Switch, BarrierType::Trigger, 9};  // 9 acts as SWITCH
  for (int32_t type : types) {
    SetUp();
    Settings.barrierType = type;
    const bool trigger = type == BarrierType::Trigger;
    Input.held.barrier = 1;
    Frame();
    Input.held.barrier = 0;
    Frame();
    EXPECT_EQ(Player.barrierOn, trigger ? 0 : 1) << type;
    Input.held.barrier = 1;
    Frame();
    // SWITCH: the press lowers it. TRIGGER: the press raises it again (gauge 160).
    EXPECT_EQ(Player.barrierOn, trigger ? 1 : 0) << type;
  }
}

TEST_F(WeaponsTest, TheLoweredGaugeRefillsEveryThirdFrameAndNotWhileFrozen) {
  const struct {
    int32_t gauge;
    int32_t firstFrame;  // frame counter of the first update
    int frames;
    int32_t frozen;
    int32_t after;
  } cases[] = {
      {0, 0, 600, 0, 200},
      {0, 0, 30, 0, 10},
      {100, 1, 2, 0, 100},  // frame counters 1 and 2 are not multiples of 3
      {100, 2, 2, 0, 101},
      {199, 0, 6, 0, 200},  // stops at 200
      {10, 3, 1, 1, 10},
      {10, 0, 30, 1, 10},
  };
  for (const auto& c : cases) {
    SetUp();
    Player.barrierGauge = c.gauge;
    Play.frozen = c.frozen;
    for (int frame = 0; frame < c.frames; ++frame) {
      Play.frameCounter = c.firstFrame + frame;
      UpdateBarrierGauge();
    }
    EXPECT_EQ(Player.barrierGauge, c.after) << c.gauge << " from frame " << c.firstFrame << " for " << c.frames;
  }
}

// A dead ship's weapons stay quiet and a frozen world holds the keys, except the releases:
// a full charge still fires and a TRIGGER barrier still drops.
TEST_F(WeaponsTest, FrozenOrDeadShipsKeepTheirWeaponsExceptOnRelease) {
  const struct {
    const char* what;
    int32_t frozen, alive;
    int32_t subWeapon, subHeld, charge;
    int32_t barrierType, barrierHeld, barrierOn;
    int32_t chargeAfter, beamAfter, barrierOnAfter;
  } cases[] = {
      {"TYPE-A held, frozen", 1, 1, SubWeaponType::TypeA, 1, 30, 0, 0, 0, 30, 0, 0},
      {"TYPE-A held, dead", 0, 0, SubWeaponType::TypeA, 1, 30, 0, 0, 0, 30, 0, 0},
      {"TYPE-B held, frozen", 1, 1, SubWeaponType::TypeB, 1, 0, 0, 0, 0, 0, 0, 0},
      {"TYPE-B held, dead", 0, 0, SubWeaponType::TypeB, 1, 0, 0, 0, 0, 0, 0, 0},
      {"full charge released, frozen", 1, 1, SubWeaponType::TypeA, 0, 60, 0, 0, 0, 0, 24, 0},
      {"full charge released, dead", 0, 0, SubWeaponType::TypeA, 0, 60, 0, 0, 0, 60, 0, 0},
      {"barrier pressed, frozen", 1, 1, SubWeaponType::TypeB, 0, 0, BarrierType::Switch, 1, 0, 0, 0, 0},
      {"barrier pressed, dead", 0, 0, SubWeaponType::TypeB, 0, 0, BarrierType::Switch, 1, 0, 0, 0, 0},
      {"raised barrier pressed, frozen", 1, 1, SubWeaponType::TypeB, 0, 0, BarrierType::Switch, 1, 1, 0, 0, 1},
      {"TRIGGER released, frozen", 1, 1, SubWeaponType::TypeB, 0, 0, BarrierType::Trigger, 0, 1, 0, 0, 0},
      {"TRIGGER released, dead", 0, 0, SubWeaponType::TypeB, 0, 0, BarrierType::Trigger, 0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    Play.frozen = c.frozen;
    Player.alive = c.alive;
    Player.subWeapon = c.subWeapon;
    Input.held.subWeapon = c.subHeld;
    Player.charge = c.charge;
    Settings.barrierType = c.barrierType;
    Input.held.barrier = c.barrierHeld;
    Player.barrierOn = c.barrierOn;
    HandleWeaponInput();
    EXPECT_EQ(Player.charge, c.chargeAfter) << c.what;
    EXPECT_EQ(Player.beamTimer, c.beamAfter) << c.what;
    EXPECT_EQ(TakeSoundCount(15), c.beamAfter != 0 ? 1 : 0) << c.what;
    EXPECT_EQ(Pools.shotCount, 0) << c.what;
    EXPECT_EQ(Player.barrierOn, c.barrierOnAfter) << c.what;
    EXPECT_EQ(Player.barrierGauge, 200) << c.what;
    // A refused press is tried again while the key stays held.
    EXPECT_EQ(Input.latch.barrier, 0) << c.what;
  }
}

TEST_F(WeaponsTest, ASwingClearsBladeHitsUpToTheTop) {
  for (int i = 0; i < 5; ++i) {
    Enemies[i] = Enemy{};
    Enemies[i].active = i % 2;
    Enemies[i].bladeHit = 1;
  }
  Pools.enemyTop = 3;
  ClearBladeHits();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Enemies[i].bladeHit, 0) << i;  // live or not
  EXPECT_EQ(Enemies[4].bladeHit, 1);
  Pools.enemyTop = 0;
}

class PlayerShotDrawTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    sprites_ = std::make_unique<SpriteStandIns>();
    sprites_->Assign(1001, 1001, 32, 32);
    ClearPool(kPoolPlayerShots);
  }
  void TearDown() override {
    sprites_.reset();
    ClearPool(kPoolPlayerShots);
    Pools.shotTop = 0;
    HeadlessKitTest::TearDown();
  }
  std::unique_ptr<SpriteStandIns> sprites_;
};

// Each live shot is drawn rotated about its centre: the 32 by 32 image's top-left corner is
// the shot's position less its draw offsets, and a rotation of -1 means the flight angle + 90.
TEST_F(PlayerShotDrawTest, LiveShotsAreDrawnUpToThePoolsTop) {
  for (int i = 0; i < 3; ++i) CreatePlayerShot(0.0f, 0.0f, 10.0f);
  PlayerShot& upright = PlayerShots[0];
  upright.x = 100.7f;
  upright.y = 250.3f;
  upright.drawHalfWidth = 10;
  upright.drawHalfHeight = 20;
  RemovePoolObject(kPoolPlayerShots, 1);
  PlayerShot& turned = PlayerShots[2];
  turned.x = 300.0f;
  turned.y = 60.0f;
  turned.rotation = 45;
  ASSERT_EQ(Pools.shotTop, 2);
  const std::vector<SpriteDraw> draws = RecordSpriteDraws(*sprites_, [] { DrawPlayerShots(); });
  const struct {
    int topLeftX, topLeftY, degrees;
  } expected[] = {{90, 230, 360}, {284, 44, 45}};
  ASSERT_EQ(draws.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(draws[i].operation, "DrawImageRotated");
    EXPECT_EQ(draws[i].image, 1001);
    // The kit is given the centre, which is the top-left corner plus half the image.
    EXPECT_EQ(draws[i].args[0] - 16, expected[i].topLeftX) << i;
    EXPECT_EQ(draws[i].args[1] - 16, expected[i].topLeftY) << i;
    EXPECT_EQ(draws[i].args[2], 1.0);
    EXPECT_NEAR(draws[i].args[3], expected[i].degrees * 3.1415 / 180, 1e-9) << i;
  }
}

}  // namespace

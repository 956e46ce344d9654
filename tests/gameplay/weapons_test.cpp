// Weapon input and the barrier gauge, driven frame by frame in the play frame's order:
// the drawing step advances the swing, the cooldowns count down, then input is handled.
#include <algorithm>

#include "app/input.h"
#include "app/sounds.h"
#include "enemies/enemy.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/weapons.h"
#include "save/settings_file.h"
#include "gameplay/ship_fixture.h"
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

  // One frame: the swing advances when drawn, timers count down, then the keys.
  void Frame() {
    if (Player.bladeTimer >= 1.0f && Play.frozen == 0) Player.bladeTimer -= 1.0f;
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

TEST_F(WeaponsTest, BladeRepeatsByTheAutoSetting) {
  const struct {
    int32_t bladeAuto;
    std::vector<int> swingsOn;
  } cases[] = {
      {BladeAuto::Off, {1}},
      {BladeAuto::Half, {1, 9, 17, 25}},
      {BladeAuto::Full, {1, 14, 27}},
  };
  for (const auto& c : cases) {
    SetUp();
    Settings.bladeAuto = c.bladeAuto;
    Input.held.mainWeapon = 1;
    std::vector<int> swingsOn;
    for (int frame = 1; frame <= 30; ++frame) {
      Frame();
      if (TakeSoundCount(12) == 1) swingsOn.push_back(frame);
    }
    EXPECT_EQ(swingsOn, c.swingsOn) << c.bladeAuto;
  }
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
  for (int32_t type : {BarrierType::Switch, BarrierType::Trigger}) {
    SetUp();
    Settings.barrierType = type;
    Input.held.barrier = 1;
    Frame();
    Input.held.barrier = 0;
    Frame();
    EXPECT_EQ(Player.barrierOn, type == BarrierType::Switch ? 1 : 0);
    Input.held.barrier = 1;
    Frame();
    // SWITCH: the press lowers it. TRIGGER: the press raises it again (gauge 160).
    EXPECT_EQ(Player.barrierOn, type == BarrierType::Switch ? 0 : 1);
  }
}

TEST_F(WeaponsTest, TheLoweredGaugeRefillsEveryThirdFrameAndNotWhileFrozen) {
  Player.barrierGauge = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Play.frameCounter = frame % 3600;
    UpdateBarrierGauge();
  }
  EXPECT_EQ(Player.barrierGauge, 200);
  Player.barrierGauge = 10;
  Play.frameCounter = 3;
  Play.frozen = 1;
  UpdateBarrierGauge();
  EXPECT_EQ(Player.barrierGauge, 10);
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

}  // namespace

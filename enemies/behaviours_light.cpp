// The small craft: types 1, 2, 3, 11, 12, 16, 21 and 22.
#include <cmath>

#include "enemies/behaviour_kit.h"
#include "gameplay/angles.h"
#include "gameplay/player.h"

namespace {

// (t / 2) mod 360: the spiral turrets turn half a degree per frame.
int32_t SpiralAngle(int32_t t) { return (t / 2) % 360; }

}  // namespace

// Straight down without drifting sideways, one aimed shot a second; never leaves by itself.
void StepStraightShooter(int i) {
  Enemy& e = Enemies[i];
  e.y = static_cast<float>(e.y + std::sin(Radians(e.angle)) * e.speed);
  if (e.timer == 30) FireAimed(i, 1, 0, 5.0f);
}

// Types 2 and 3: a slow drift down while a spiral of kind 3 turns; type 3 turns the other way.
void StepSpiralTurret(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  MoveEnemyByAngle(i);
  const bool fourArms = DifficultyIs(Difficulty::Hard, Difficulty::Arcade);
  const bool twoArms = DifficultyIs(Difficulty::Easy, Difficulty::Normal);
  if (t % 2 == 0 && (fourArms || twoArms)) {
    const int32_t s = SpiralAngle(t);
    const int32_t turn = e.type == 2 ? s : -s;
    if (fourArms) {
      FireFixedFan(i, 3, {turn, turn + 90, turn + 180, turn + 270}, 8.0f);
    } else {
      FireFixedFan(i, 3, {turn, turn + 180}, 8.0f);
    }
  }
  BottomCull(i);
}

// Comes down to its row, hovers there shooting, then leaves down-left (mirrored: down-right).
void StepHoverer(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (e.state == 1) {
    MoveEnemyByAngle(i);
    if (e.y > 196.0f) SetEnemyState(i, 2);
  } else if (e.state == 2) {
    const bool arcade = Settings.difficulty == Difficulty::Arcade;
    if (EveryFrames(t, ForDifficulty({240, 120, 60, 15}), arcade ? 10 : 30)) {
      FireAimed(i, 1, 0, arcade ? 4.0f : 3.0f);
    }
    if (t == 400) {
      e.angle = 225;
      SetEnemyState(i, 3);
    }
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

// Shuttles up and down towards the ship's row for as long as it lives.
void StepShuttler(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    if (e.timer == 1 && e.y > 240.0f) e.angle += 180;
    MoveEnemyByAngle(i);
    if (e.timer == 60) SetEnemyState(i, 2);
  }
  if (e.state == 2) {
    const int32_t t = e.timer;
    const float pairSpeed = static_cast<float>(ForDifficulty({0, 2, 3, 0}));
    if (pairSpeed > 0.0f && t == 30) FireAimedFan(i, 1, {10, -10}, pairSpeed);
    if (Settings.difficulty == Difficulty::Arcade && t % 20 == 1) FireAimedFan(i, 1, {10, -10}, 1.0f);
    if (t == 60) {
      const bool shipBelow = Player.y > e.y;
      e.angle = shipBelow ? 90 : 270;
      SetEnemyState(i, shipBelow ? 3 : 4);
    }
  }
  if (e.state == 3) {
    MoveEnemyByAngle(i);
    if (e.timer == 30 || e.y > 456.0f) SetEnemyState(i, 2);
  }
  if (e.state == 4) {
    MoveEnemyByAngle(i);
    if (e.timer == 40 || e.y < 56.0f) SetEnemyState(i, 2);
  }
}

// Waits outside the top or bottom edge, brakes into the field, shoots, then turns back.
// One spawned inside the field never wakes.
void StepLurker(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    if (e.y < 16.0f) {
      e.angle = 90;
      SetEnemyState(i, 2);
    } else if (e.y > 464.0f) {
      e.angle = 270;
      SetEnemyState(i, 2);
    }
  }
  if (e.state == 2) {
    MoveEnemyByAngle(i);
    ChangeSpeed(i, -0.1);
    if (e.timer > 50) {
      e.speed = 0.4f;
      SetEnemyState(i, 3);
    }
  }
  if (e.state == 3) {
    const int32_t t = e.timer;
    if (t > 30 && EveryFrames(t, ForDifficulty({60, 30, 15, 5}), 0)) {
      FireAimed(i, 1, 0, static_cast<float>(ForDifficulty({4, 4, 5, 6})));
    }
    if (t == 300) {
      e.angle += 180;
      SetEnemyState(i, 4);
    }
  }
  if (e.state == 4) {
    ChangeSpeed(i, 0.1);
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

// Dives to its row, fires one aimed shot, and dives on out.
void StepDiver(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    MoveEnemyByAngle(i);
    if (e.y > 216.0f) SetEnemyState(i, 2);
  } else if (e.state == 2) {
    const int32_t speed = ForDifficulty({0, 3, 5, 8});
    if (e.timer == 30 && speed > 0) FireAimed(i, 2, 0, static_cast<float>(speed));
    if (e.timer == 60) SetEnemyState(i, 3);
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

namespace {

// States 2 and 3 of type 22: curve away from the ship while braking, shoot, then speed off.
void CurveAndShoot(int i, int32_t turn) {
  Enemy& e = Enemies[i];
  e.angle += turn;
  ChangeSpeed(i, -0.1);
  MoveEnemyByAngle(i);
  if (e.timer == 30) {
    const int32_t speed = ForDifficulty({0, 3, 4, 6});
    if (speed > 0) FireAimed(i, 2, 0, static_cast<float>(speed));
    SetEnemyState(i, 4);
  }
}

}  // namespace

// Heads for the ship, curves off to one side when close, shoots and speeds away.
void StepCurver(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    if (e.timer == 1) e.angle = DegreesTowards(e.x, e.y, Player.x, Player.y);
    MoveEnemyByAngle(i);
    if (e.y > Player.y - 160.0f) SetEnemyState(i, Player.x > e.x ? 2 : 3);
  }
  if (e.state == 2) CurveAndShoot(i, 2);
  if (e.state == 3) CurveAndShoot(i, -2);
  if (e.state == 4) {
    ChangeSpeed(i, 0.2);
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

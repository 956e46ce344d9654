// The fast swoopers and the rain craft: types 26, 27, 28 and 31.
#include "enemies/behaviour_kit.h"

namespace {

// Swoopers come in faster on the harder difficulties, from their first frame on.
void SpeedUpOnFirstFrame(int i) {
  if (Enemies[i].timer != 0) return;
  if (Settings.difficulty == Difficulty::Hard) ChangeSpeed(i, 1.0);
  if (Settings.difficulty == Difficulty::Arcade) ChangeSpeed(i, 2.0);
}

float SwoopShotSpeed() { return static_cast<float>(ForDifficulty({5, 5, 6, 7})); }

}  // namespace

// Dives, veers off diagonally, then climbs out, firing once as it turns upwards.
void StepSwooper(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    SpeedUpOnFirstFrame(i);
    MoveEnemyByAngle(i);
    if (e.y >= 316.0f) {
      e.angle = 315;
      SetEnemyState(i, 2);
    }
  } else if (e.state == 2) {
    MoveEnemyByAngle(i);
    if (e.timer == 30) {
      e.angle = 270;
      SetEnemyState(i, 3);
    }
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    if (CullEnemy(i)) return;
    const float speed = SwoopShotSpeed();
    if (e.timer == 1 && speed > 0.0f) FireAimed(i, 1, 0, speed);
  }
}

// Crosses sideways into the middle of the field, loops round while firing, and leaves.
void StepCrosser(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    SpeedUpOnFirstFrame(i);
    MoveEnemyByAngle(i);
    if (e.x > 152.0f && e.x < 296.0f) SetEnemyState(i, 2);
  } else if (e.state == 2) {
    MoveEnemyByAngle(i);
    e.angle -= 6;
    const float speed = SwoopShotSpeed();
    if (e.timer == 40 && speed > 0.0f) FireAimed(i, 1, 0, speed);
    if (e.timer == 45) SetEnemyState(i, 3);
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

// Enters from whichever edge it was placed beyond, crosses into the field and fires once.
void StepSideEntry(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    SpeedUpOnFirstFrame(i);
    if (e.y < 16.0f) {
      e.angle = 90;
      SetEnemyState(i, 3);
    } else if (e.y > 464.0f) {
      e.angle = 270;
      SetEnemyState(i, 3);
    } else {
      SetEnemyState(i, 2);
    }
  } else if (e.state == 2) {
    MoveEnemyByAngle(i);
    if (e.x > 92.0f && e.x < 356.0f) SetEnemyState(i, 4);
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    if (e.y > 76.0f && e.y < 404.0f) SetEnemyState(i, 4);
  } else if (e.state == 4) {
    MoveEnemyByAngle(i);
    const int32_t fireAt = ForDifficulty({70, 70, 60, 50});
    if (fireAt > 0 && e.timer == fireAt) FireAimed(i, 1, 0, SwoopShotSpeed());
    CullEnemy(i);
  }
}

// Stops high up and rains kind 3 straight down, then climbs away.
void StepRainer(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (e.state == 1) {
    MoveEnemyByAngle(i);
    if (e.y > 156.0f) SetEnemyState(i, 2);
  } else if (e.state == 2) {
    const int32_t interval = ForDifficulty({30, 15, 10, 5});
    if (t >= 30 && EveryFrames(t, interval, 2)) {
      FireFixed(i, 3, 90, static_cast<float>(ForDifficulty({2, 3, 4, 6})));
    }
    if (t == 480) {
      e.angle = 270;
      SetEnemyState(i, 3);
    }
  } else if (e.state == 3) {
    MoveEnemyByAngle(i);
    CullEnemy(i);
  }
}

// The gunships and fortresses: types 41, 42, 51, 52, 61, 62, 71, 81 and 91.
#include "enemies/behaviour_kit.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/player.h"

namespace {


// Brakes from its entry speed to a crawl; after `frames` it holds there (state 2).
void BrakeIn(int i, int32_t frames) {
  Enemy& e = Enemies[i];
  MoveEnemyByAngle(i);
  ChangeSpeed(i, -0.1);
  // Strictly greater, so BrakeIn(i, 60) hands over to state 2 on the frame whose timer is 61, one
  // frame later than BrakeInBy with the same count.
  if (e.timer > frames) {
    e.speed = 0.4f;
    SetEnemyState(i, 2);
  }
}

// The heavy fortresses brake in with the test t >= frames instead.
void BrakeInBy(int i, int32_t frames) {
  Enemy& e = Enemies[i];
  MoveEnemyByAngle(i);
  ChangeSpeed(i, -0.1);
  // With 65, the switch to state 2 happens on the frame whose timer is 65.
  if (e.timer >= frames) {
    e.speed = 0.4f;
    SetEnemyState(i, 2);
  }
}

// A warning square flashes while the fortress settles; the barrage starts a second later.
void WarnThenAttack(int i) {
  Enemy& e = Enemies[i];
  if (e.timer == 1) SpawnEffect(kConvergingSquareEffect, e.x, e.y);
  if (e.timer == 60) SetEnemyState(i, 3);
}

// Speeds up before moving, so the first frame of leaving already uses the faster speed. The cull's
// result is ignored because every caller runs this as the last step of its frame.
void SpeedOff(int i, double acceleration) {
  ChangeSpeed(i, acceleration);
  MoveEnemyByAngle(i);
  CullEnemy(i);
}

void MoveAndCull(int i) {
  MoveEnemyByAngle(i);
  CullEnemy(i);
}

// Moves first and then compares, so the state changes on the first frame the enemy is already past
// rowY.
void DescendTo(int i, float rowY) {
  MoveEnemyByAngle(i);
  if (Enemies[i].y > rowY) SetEnemyState(i, 2);
}

}  // namespace

void StepFanGunship(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    DescendTo(i, 156.0f);
  } else if (e.state == 2) {
    // Volleys fall at timers 30, 210 and 390, which is three before the turn at 480. An unknown
    // difficulty takes the default branch and fires nothing.
    if (e.timer % 180 == 30) {
      switch (Settings.difficulty) {
        case Difficulty::Easy: FireAimed(i, 1, 0, 2.0f); break;
        case Difficulty::Normal: FireAimedFan(i, 1, {0, 5, -5}, 3.0f); break;
        case Difficulty::Hard: FireAimedFan(i, 1, {0, 5, -5, 10, -10}, 4.0f); break;
        case Difficulty::Arcade: FireAimedFan(i, 1, {0, 5, -5, 10, -10}, 5.0f); break;
        default: break;
      }
    }
    if (e.timer == 480) {
      e.angle = 220;
      SetEnemyState(i, 3);
    }
  } else if (e.state == 3) {
    MoveAndCull(i);
  }
}

void StepBrakingFan(int i) {
  Enemy& e = Enemies[i];
  // These are separate ifs rather than else-ifs, so the state set by BrakeIn is acted on in the
  // same frame.
  if (e.state == 1) BrakeIn(i, 60);
  if (e.state == 2) {
    // Fires at timers 30, 150 and 270, giving three volleys before the exit at 360.
    if (e.timer % 120 == 30) {
      switch (Settings.difficulty) {
        case Difficulty::Easy: FireAimedFan(i, 1, {0, 10, -10}, 4.0f); break;
        case Difficulty::Normal: FireAimedFan(i, 1, {0, 10, 20, -10, -20}, 4.0f); break;
        case Difficulty::Hard: FireAimedFan(i, 1, {0, 5, 10, -5, -10}, 5.0f); break;
        case Difficulty::Arcade: FireAimedFan(i, 1, {0, 5, 10, -5, -10}, 6.0f); break;
        default: break;
      }
    }
    if (e.timer == 360) {
      e.angle = 270;
      SetEnemyState(i, 3);
    }
  }
  if (e.state == 3) SpeedOff(i, 0.1);
}

void StepPairGunship(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    DescendTo(i, 256.0f);
  } else if (e.state == 2) {
    if (e.timer == 30) {
      switch (Settings.difficulty) {
        case Difficulty::Easy: FireAimedFan(i, 2, {-20, 20}, 2.0f); break;
        case Difficulty::Normal: FireAimedFan(i, 2, {-20, 20}, 3.0f); break;
        case Difficulty::Hard: FireAimedFan(i, 2, {-20, 20, -25, 25}, 4.0f); break;
        case Difficulty::Arcade: FireAimedFan(i, 2, {-20, 20, -25, 25, -30, 30}, 4.0f); break;
        default: break;
      }
    }
    if (e.timer == 60) SetEnemyState(i, 3);
  } else if (e.state == 3) {
    MoveAndCull(i);
  }
}

// Brakes in, remembers where the ship is and fires four volleys at that point.
void StepTargetBurst(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) BrakeIn(i, 70);
  // State 2 lasts only the frame it is entered. It records the ship's position once and falls
  // straight through to state 3.
  if (e.state == 2) {
    SetEnemyTarget(i, Player.x, Player.y);
    SetEnemyState(i, 3);
  }
  if (e.state == 3) {
    // t % 5 == 1 holds at 1, 6, 11 and 16. These are the four volleys before 20 ends state 3.
    if (e.timer % 5 == 1) {
      switch (Settings.difficulty) {
        case Difficulty::Easy: FireAtTarget(i, 5, 0, 4.0f); break;
        case Difficulty::Normal:
          for (int32_t a : {20, -20}) FireAtTarget(i, 5, a, 5.0f);
          break;
        case Difficulty::Hard:
          for (int32_t a : {20, -20}) FireAtTarget(i, 5, a, 6.0f);
          break;
        case Difficulty::Arcade:
          for (int32_t a : {20, -20, 25, -25, 30, -30}) FireAtTarget(i, 5, a, 7.0f);
          break;
        default: break;
      }
    }
    if (e.timer == 20) SetEnemyState(i, 4);
  }
  if (e.state == 4) SpeedOff(i, 0.1);
}

void StepRingGunship(int i) {
  Enemy& e = Enemies[i];
  const int32_t t = e.timer;
  if (e.state == 1) {
    DescendTo(i, 130.0f);
  } else if (e.state == 2) {
    // The interval is 2 on ARCADE, so it fires every other frame from 30 on. An unknown difficulty
    // gives 0, and EveryFrames never fires.
    const int32_t interval = ForDifficulty({60, 30, 20, 2});
    if (t >= 30 && EveryFrames(t, interval, 0)) {
      FireFixedFan(i, 3, {90, 30, 150, 210, 270, 330}, static_cast<float>(ForDifficulty({3, 4, 4, 8})));
    }
    if (t == 480) {
      e.angle = 270;
      e.speed = 5.0f;
      SetEnemyState(i, 3);
    }
  } else if (e.state == 3) {
    MoveAndCull(i);
  }
}

// Two pairs of sweeping arms, then a fixed five-way spread; the same on every difficulty.
void StepSweeper(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) BrakeIn(i, 50);
  if (e.state == 2) WarnThenAttack(i);
  if (e.state == 3) {
    const int32_t t = e.timer;
    // At t = 0 the arms point at 250, -70, 330 and -150. By t = 120 they reach 130, 50, 210 and
    // -30, which is exactly the fixed spread state 4 keeps firing.
    if (t % 2 == 0) FireFixedFan(i, 3, {90, 250 - t, t - 70, 330 - t, t - 150}, 8.0f);
    if (t == 120) SetEnemyState(i, 4);
  }
  if (e.state == 4) {
    if (e.timer % 2 == 0) FireFixedFan(i, 3, {90, 130, 50, 210, -30}, 8.0f);
    if (e.timer == 600) SetEnemyState(i, 5);
  }
  if (e.state == 5) SpeedOff(i, 0.1);
}

namespace {

// Type 71's barrage: counter-turning streams of kinds 1 and 2 around a slow kind 3 spiral.
void FortressSpiralVolley(int i, int32_t t) {
  const int32_t d = Settings.difficulty;
  // A difficulty outside EASY..ARCADE fires nothing. EASY fires only the kind 3 pair.
  if (d < Difficulty::Easy || d > Difficulty::Arcade) return;
  if (d >= Difficulty::Normal) FireFixedFan(i, 1, {-t, 180 - t}, 7.0f);
  if (d >= Difficulty::Hard) FireFixedFan(i, 2, {-t / 3, 180 - t / 3}, 7.0f);
  // Called every third frame, so t / 3 advances one degree per volley. t / 2 advances alternately
  // by 1 and 2, for example t = 0, 3, 6 gives 0, 1, 3.
  FireFixedFan(i, 3, {t / 2, t / 2 + 180}, 7.0f);
  if (d == Difficulty::Arcade) FireFixedFan(i, 2, {t / 3, t / 3 + 180}, 7.0f);
}

}  // namespace

void StepSpiralFortress(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    BrakeInBy(i, 60);
  } else if (e.state == 2) {
    WarnThenAttack(i);
  } else if (e.state == 3) {
    if (e.timer % 3 == 0) FortressSpiralVolley(i, e.timer);
    if (e.timer == 900) SetEnemyState(i, 4);
  } else if (e.state == 4) {
    SpeedOff(i, 0.1);
  }
}

// Three full aimed rings of 180 bullets, ten frames apart.
void StepRingFortress(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    BrakeInBy(i, 65);
  } else if (e.state == 2) {
    WarnThenAttack(i);
  } else if (e.state == 3) {
    // Speed is 0 only for an unknown difficulty, and the check below then skips the rings.
    const int32_t speed = ForDifficulty({4, 5, 6, 8});
    // Timers 1, 11 and 21 fire, before 30 ends the state. 180 bullets 2 degrees apart cover the
    // full circle.
    if (e.timer % 10 == 1 && speed > 0) FireAimedRing(i, 2, 180, 2, static_cast<float>(speed));
    if (e.timer == 30) SetEnemyState(i, 4);
  } else if (e.state == 4) {
    SpeedOff(i, 0.2);
  }
}

// A turning wheel of kind 6 spokes on every other frame.
void StepWheelFortress(int i) {
  Enemy& e = Enemies[i];
  if (e.state == 1) {
    BrakeInBy(i, 65);
  } else if (e.state == 2) {
    WarnThenAttack(i);
  } else if (e.state == 3) {
    const int32_t t = e.timer;
    const int32_t spokes = ForDifficulty({4, 8, 8, 12});
    if (t % 2 == 1 && spokes > 0) {
      // 4, 8 and 12 spokes give steps of 90, 45 and 30 degrees. Adding t % 360 turns the whole
      // wheel one degree per frame, and it fires on odd frames.
      const int32_t step = 360 / spokes;
      for (int32_t k = 0; k < spokes; ++k) FireFixed(i, 6, t % 360 + k * step, 8.0f);
    }
    if (t == 600) SetEnemyState(i, 4);
  } else if (e.state == 4) {
    SpeedOff(i, 0.2);
  }
}

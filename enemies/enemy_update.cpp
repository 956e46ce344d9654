// The per-frame behaviour pass: one step of every live enemy, chosen by its type.
#include "enemies/behaviour_kit.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_types.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"

namespace {

using StepFunction = void (*)(int);

struct Behaviour {
  int32_t firstType, lastType;
  StepFunction step;
  int32_t timerWrap;  // the timer goes back to 0 on reaching this; 0: it never wraps
};

constexpr Behaviour kBehaviours[] = {
    {1, 1, StepStraightShooter, 60}, {2, 3, StepSpiralTurret, 0},   {11, 11, StepHoverer, 0},
    {12, 12, StepShuttler, 0},       {16, 16, StepLurker, 0},       {21, 21, StepDiver, 0},
    {22, 22, StepCurver, 0},         {26, 26, StepSwooper, 0},      {27, 27, StepCrosser, 0},
    {28, 28, StepSideEntry, 0},      {31, 31, StepRainer, 0},       {41, 41, StepFanGunship, 0},
    {42, 42, StepBrakingFan, 0},     {51, 51, StepPairGunship, 0},  {52, 52, StepTargetBurst, 0},
    {61, 61, StepRingGunship, 0},    {62, 62, StepSweeper, 0},      {71, 71, StepSpiralFortress, 0},
    {81, 81, StepRingFortress, 0},   {91, 91, StepWheelFortress, 0}, {101, 106, StepBoss, 0},
    {201, 202, StepMarker, 0},
};

const Behaviour* FindBehaviour(int32_t type) {
  for (const Behaviour& behaviour : kBehaviours) {
    if (type >= behaviour.firstType && type <= behaviour.lastType) return &behaviour;
  }
  return nullptr;
}

// A type without a behaviour does nothing, not even count its frames. A step that removed
// its enemy leaves the slot alone.
void StepEnemy(int i) {
  const Behaviour* behaviour = FindBehaviour(Enemies[i].type);
  if (behaviour == nullptr) return;
  behaviour->step(i);
  Enemy& e = Enemies[i];
  if (e.active != 1) return;
  e.timer += 1;
  if (behaviour->timerWrap > 0 && e.timer == behaviour->timerWrap) e.timer = 0;
}

}  // namespace

// The top is read again after every slot: spawns and deaths during the pass move it.
void UpdateEnemies() {
  if (Play.frozen != 0) return;
  for (int i = 0; i <= Pools.enemyTop; ++i) {
    if (Enemies[i].active == 1) StepEnemy(i);
  }
}

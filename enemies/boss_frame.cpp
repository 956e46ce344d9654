// The frame all bosses share: the entry descent to the home position, the 30-frame glide
// back home when the second gauge starts, and each boss's own attack states.
#include "enemies/boss_frame.h"

#include "enemies/behaviour_kit.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"

namespace {

constexpr float kCommonEntryEndY = 136.0f;
constexpr float kFinalBossEntryEndY = 196.0f;  // the final boss is big and stops lower
constexpr int32_t kFinalBossType = 106;
constexpr int32_t kReturnFrames = 30;

void StepEntry(int i) {
  Enemy& e = Enemies[i];
  MoveEnemyByAngle(i);
  if (e.y > BossEntryEndY(e.type)) {
    e.homeX = e.x;
    e.homeY = e.y;
    SetEnemyState(i, kBossFirstAttackState);
  }
}

void StepReturnHome(int i) {
  Enemy& e = Enemies[i];
  if (e.timer == 1) {
    e.returnStepX = (e.homeX - e.x) / kReturnFrames;
    e.returnStepY = (e.homeY - e.y) / kReturnFrames;
  }
  e.x += e.returnStepX;
  e.y += e.returnStepY;
  if (e.timer == kReturnFrames) SetEnemyState(i, kBossFinalAttackState);
}

void StepBossAttacks(int i) {
  switch (Enemies[i].type) {
    case 101:
      StepBoss101Attacks(i);
      break;
    case 102:
      StepBoss102Attacks(i);
      break;
    case 103:
      StepBoss103Attacks(i);
      break;
    case 104:
      StepBoss104Attacks(i);
      break;
    case 105:
      StepBoss105Attacks(i);
      break;
    case 106:
      StepBoss106Attacks(i);
      break;
    default:
      break;
  }
}

}  // namespace

float BossEntryEndY(int32_t type) {
  return type == kFinalBossType ? kFinalBossEntryEndY : kCommonEntryEndY;
}

void StepBoss(int i) {
  switch (Enemies[i].state) {
    case kBossEntryState:
      StepEntry(i);
      break;
    case kBossReturnState:
      StepReturnHome(i);
      break;
    default:
      StepBossAttacks(i);
      break;
  }
}

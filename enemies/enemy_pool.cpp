// Creation, the shared movement and state routines, and every way an enemy leaves the pool.
#include <cmath>
#include <cstdint>

#include "enemies/boss_frame.h"
#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_types.h"
#include "facts/effect_types.h"
#include "gameplay/angles.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "services/sounds.h"

namespace {

constexpr float kFieldLeft = 32.0f;
constexpr float kFieldTop = 16.0f;
constexpr float kRightHalfStartX = 225.0f;
constexpr int32_t kBossTimeLimit = 5939;
constexpr int32_t kFirstGaugeLostSound = 23;

int32_t DirFor(int32_t dirMode, float storedX) {
  switch (dirMode) {
    case DirMode::FaceCentre:
      return storedX >= kRightHalfStartX ? -1 : 1;
    case DirMode::AlwaysLeft:
      return -1;
    default:
      return 1;
  }
}

void FillFromRow(Enemy& e, int32_t type, const EnemyTypeRow& row, float x, float y) {
  e = Enemy{};
  e.type = type;
  e.hp = row.hp;
  e.scoreValue = row.scoreValue;
  e.image = row.image;
  e.deathEffect = row.deathEffect;
  e.deathSound = row.deathSound;
  e.angle = row.angle;
  e.speed = row.speed;
  e.layer = row.layer;
  e.x = x + kFieldLeft;
  e.y = y + kFieldTop;
  e.dir = DirFor(row.dirMode, e.x);
  e.width = row.width;
  e.height = row.height;
  e.halfWidth = row.width / 2;
  e.halfHeight = row.height / 2;
  e.hitHalfWidth = row.hitHalfWidth;
  e.hitHalfHeight = row.hitHalfHeight;
  e.marginX = row.marginX;
  e.marginY = row.marginY;
  e.drawMode = row.drawMode;
  e.animCells = row.animCells;
  e.animFrames = row.animFrames;
  e.state = 1;
}

// A boss glides home when its second gauge starts. Home is where its entry ends, so even a
// boss beaten during the entry has a place to glide to: straight below its spawn point, on
// the entry's end line. The entry itself overwrites it with the exact position it reached.
void StartBossStatus(Enemy& e, int slot) {
  e.bossPhase = 1;
  e.maxHp = e.hp;
  e.homeX = e.x;
  e.homeY = BossEntryEndY(e.type);
  Play.bossActive = 1;
  Play.bossTimeLeft = kBossTimeLimit;
  Play.bossIndex = slot;
}

// Sound 0 and effect 0 stand for "none" (the markers have neither).
void Explode(const Enemy& e) {
  if (e.deathSound > 0) PlaySe(e.deathSound);
  if (e.deathEffect > 0) SpawnEffect(e.deathEffect, e.x, e.y);
}

void AwardKillScore(const Enemy& e) {
  AwardScore((static_cast<int64_t>(Score.slashCount) + 1) * e.scoreValue);
}

void StartSecondGauge(Enemy& e) {
  PlaySe(kFirstGaugeLostSound);
  SpawnEffect(kRingBlastEffect, e.x, e.y);
  e.maxHp /= 2;
  e.hp = e.maxHp;
  e.bossPhase = 2;
  e.state = kBossReturnState;
  e.timer = 1;
  CancelEnemyBullets();
}

void FinishBoss(int i) {
  const Enemy& e = Enemies[i];
  Explode(e);
  Play.bossActive = 0;
  Play.stageClearCounter = 1;
  AwardKillScore(e);
  RemovePoolObject(kPoolEnemies, i);
  KillAllEnemies();
  CancelEnemyBullets();
}

bool BossLivesIn(int slot) {
  return SlotIsLive(kPoolEnemies, slot) && Enemies[slot].bossPhase != 0;
}

}  // namespace

int SpawnEnemy(int32_t type, float x, float y) {
  const EnemyTypeRow* row = FindEnemyType(type);
  if (row == nullptr) return -1;
  const int slot = FindFreeSlot(kPoolEnemies);
  if (slot < 0) return -1;
  Enemy& e = Enemies[slot];
  FillFromRow(e, type, *row, x, y);
  if (IsBossType(type)) StartBossStatus(e, slot);
  e.active = 1;
  CountCreatedObject(kPoolEnemies);
  return slot;
}

void SetEnemyState(int i, int32_t state) {
  Enemies[i].state = state;
  Enemies[i].timer = 0;
}

void MoveEnemyByAngle(int i) {
  Enemy& e = Enemies[i];
  const double heading = Radians(e.angle);
  e.x = static_cast<float>(e.x + std::cos(heading) * e.speed * e.dir);
  e.y = static_cast<float>(e.y + std::sin(heading) * e.speed);
}

void SetEnemyTarget(int i, float targetX, float targetY) {
  Enemies[i].targetX = targetX;
  Enemies[i].targetY = targetY;
}

int CullEnemy(int i) { return CullOffscreen(kPoolEnemies, i); }

void KillEnemy(int i) {
  if (!SlotIsLive(kPoolEnemies, i)) return;
  Enemy& e = Enemies[i];
  if (e.bossPhase == 1) {
    StartSecondGauge(e);
  } else if (e.bossPhase == 2) {
    FinishBoss(i);
  } else {
    Explode(e);
    AwardKillScore(e);
    RemovePoolObject(kPoolEnemies, i);
  }
}

// Nothing survives, so no boss does either: the boss status ends with the pool.
void KillAllEnemies() {
  for (int i = 0; i <= Pools.enemyTop; ++i) {
    Enemy& e = Enemies[i];
    if (e.active != 1) continue;
    Explode(e);
    e.active = 0;
  }
  Pools.enemyCount = 0;
  Pools.enemyTop = 0;
  Play.bossActive = 0;
}

void BossTimeOut() {
  if (Play.bossActive != 1 || !BossLivesIn(Play.bossIndex)) return;
  FinishBoss(Play.bossIndex);
}

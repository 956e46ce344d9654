/*
 * Owns the four object arrays with their counts and tops, and reaches each pool through a switch
 * on PoolKind. Creating an object takes three steps: FindFreeSlot picks the lowest free slot, the
 * caller fills it and sets active, then CountCreatedObject counts it and recounts the top.
 * RemovePoolObject and CullOffscreen undo that for one slot, and ClearPool does it for all. The
 * tops bound every scan made by other code.
 */
#include "gameplay/pools.h"

#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "gameplay/effect.h"
#include "gameplay/player_shot.h"

PoolBookkeeping Pools = {};
PlayerShot PlayerShots[kPlayerShotCapacity] = {};
Enemy Enemies[kEnemyCapacity] = {};
EnemyBullet EnemyBullets[kEnemyBulletCapacity] = {};
Effect Effects[kEffectCapacity] = {};

namespace {

// Returns a reference so callers can both test and set the flag; the index is not range-checked
// here.
int32_t& ActiveFlag(PoolKind kind, int index) {
  switch (kind) {
    case kPoolPlayerShots:
      return PlayerShots[index].active;
    case kPoolEnemies:
      return Enemies[index].active;
    case kPoolEnemyBullets:
      return EnemyBullets[index].active;
    case kPoolEffects:
      break;
  }
  return Effects[index].active;
}

struct CullBox {
  float x, y, halfWidth, halfHeight;
};

// Effects have no cull box, so this returns false for them and CullOffscreen keeps them.
bool CullBoxOf(PoolKind kind, int index, CullBox* box) {
  switch (kind) {
    case kPoolPlayerShots: {
      const PlayerShot& shot = PlayerShots[index];
      *box = {shot.x, shot.y, shot.cullHalfWidth, shot.cullHalfHeight};
      return true;
    }
    case kPoolEnemies: {
      const Enemy& enemy = Enemies[index];
      *box = {enemy.x, enemy.y, enemy.marginX, enemy.marginY};
      return true;
    }
    case kPoolEnemyBullets: {
      const EnemyBullet& bullet = EnemyBullets[index];
      *box = {bullet.x, bullet.y, bullet.marginX, bullet.marginY};
      return true;
    }
    case kPoolEffects:
      break;
  }
  return false;
}

bool InsideField(const CullBox& box) {
  // Values are truncated toward zero before the comparison: x = 416.9 with a margin of 0 counts as
  // 416, inside.
  const int x = static_cast<int>(box.x);
  const int y = static_cast<int>(box.y);
  const int w = static_cast<int>(box.halfWidth);
  const int h = static_cast<int>(box.halfHeight);
  // The field runs from 32 to 416 across and from 16 to 464 down, widened by the margins. A shot
  // with a half width of 16 is removed once x passes 432 or falls below 16.
  return 32 - w <= x && x <= 416 + w && 16 - h <= y && y <= 464 + h;
}

}  // namespace

int PoolCapacity(PoolKind kind) {
  switch (kind) {
    case kPoolPlayerShots:
      return kPlayerShotCapacity;
    case kPoolEnemies:
      return kEnemyCapacity;
    case kPoolEnemyBullets:
      return kEnemyBulletCapacity;
    case kPoolEffects:
      break;
  }
  return kEffectCapacity;
}

int32_t& PoolCount(PoolKind kind) {
  switch (kind) {
    case kPoolPlayerShots:
      return Pools.shotCount;
    case kPoolEnemies:
      return Pools.enemyCount;
    case kPoolEnemyBullets:
      return Pools.bulletCount;
    case kPoolEffects:
      break;
  }
  return Pools.effectCount;
}

int32_t& PoolTop(PoolKind kind) {
  switch (kind) {
    case kPoolPlayerShots:
      return Pools.shotTop;
    case kPoolEnemies:
      return Pools.enemyTop;
    case kPoolEnemyBullets:
      return Pools.bulletTop;
    case kPoolEffects:
      break;
  }
  return Pools.effectTop;
}

bool SlotIsLive(PoolKind kind, int index) {
  return index >= 0 && index < PoolCapacity(kind) && ActiveFlag(kind, index) == 1;
}

int FindFreeSlot(PoolKind kind) {
  const int capacity = PoolCapacity(kind);
  // The count always equals the live slots, so a full pool needs no scan; heavy fire into
  // a full bullet pool would otherwise walk all of it for every dropped shot.
  if (PoolCount(kind) >= capacity) return -1;
  // Taking the lowest free slot first fills holes near slot 0 and keeps the top low.
  for (int index = 0; index < capacity; ++index) {
    if (ActiveFlag(kind, index) == 0) return index;
  }
  return -1;
}

int RecountTop(PoolKind kind) {
  for (int index = PoolCapacity(kind) - 1; index >= 0; --index) {
    if (ActiveFlag(kind, index) == 1) return index;
  }
  // An empty pool gives 0, the same as when only slot 0 is live; scans then check slot 0 and skip
  // it.
  return 0;
}

void CountCreatedObject(PoolKind kind) {
  PoolCount(kind) += 1;
  // A full downward scan on every call, up to 2000 checks for the bullet pool.
  PoolTop(kind) = RecountTop(kind);
}

void RemovePoolObject(PoolKind kind, int index) {
  if (!SlotIsLive(kind, index)) return;
  ActiveFlag(kind, index) = 0;
  int32_t& count = PoolCount(kind);
  // The guard keeps the count from going below zero.
  if (count > 0) count -= 1;
  PoolTop(kind) = RecountTop(kind);
}

int CullOffscreen(PoolKind kind, int index) {
  CullBox box{};
  if (!SlotIsLive(kind, index) || !CullBoxOf(kind, index, &box)) return 0;
  if (InsideField(box)) return 0;
  // Returns 1 only after the removal; the slot is free and the top recounted by then.
  RemovePoolObject(kind, index);
  return 1;
}

void ClearPool(PoolKind kind) {
  const int capacity = PoolCapacity(kind);
  for (int index = 0; index < capacity; ++index) ActiveFlag(kind, index) = 0;
  PoolCount(kind) = 0;
}

// The four fixed pools of play objects and their shared bookkeeping. Every scan of a pool
// runs from slot 0 to its top; nothing is allocated while a stage runs.
#pragma once

#include <cstdint>

enum PoolKind : int32_t {
  kPoolPlayerShots = 0,
  kPoolEnemies = 1,
  kPoolEnemyBullets = 2,
  kPoolEffects = 3,
};

constexpr int kPlayerShotCapacity = 100;
constexpr int kEnemyCapacity = 200;
constexpr int kEnemyBulletCapacity = 2000;
constexpr int kEffectCapacity = 500;

// Live objects and the highest live slot (0 when none) of each pool.
struct PoolBookkeeping {
  int32_t shotCount, shotTop;
  int32_t enemyCount, enemyTop;
  int32_t bulletCount, bulletTop;
  int32_t effectCount, effectTop;
};

extern PoolBookkeeping Pools;

int PoolCapacity(PoolKind kind);
int32_t& PoolCount(PoolKind kind);
int32_t& PoolTop(PoolKind kind);
bool SlotIsLive(PoolKind kind, int index);

// The lowest free slot, or -1 when every slot is live (the caller then creates nothing).
int FindFreeSlot(PoolKind kind);

// The highest live slot, scanning down from the last; 0 when none is live.
int RecountTop(PoolKind kind);

// Counts an object just made live: count + 1, top recounted.
void CountCreatedObject(PoolKind kind);

// Frees a live slot: count - 1, top recounted. A slot that is already free is left alone,
// so the count can never fall below the number of live objects.
void RemovePoolObject(PoolKind kind, int index);

// Removes the object when it has left the play field by more than its margins; 1 when it
// was removed. Only player shots, enemies and enemy bullets have margins.
int CullOffscreen(PoolKind kind, int index);

// Every slot free and the count 0; the top only bounds scans, so it stays.
void ClearPool(PoolKind kind);

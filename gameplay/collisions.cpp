/*
 * Tests the frame's contacts as axis-aligned boxes, comparing centre distances with summed half
 * extents. ResolveCollisions runs enemy bullets against either the barrier or the ship, then runs
 * the player's shots, the blade's three points and the beam against enemies. Hits act through the
 * pools, effects, sounds and score, and they change the shared Player, Play and Score state.
 * SlashHit's bladeHit mark is shared by blade and beam, so an enemy marked by either is skipped by
 * both.
 */
#include "gameplay/collisions.h"

#include <cmath>

#include "enemies/enemies.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bullet.h"
#include "enemies/enemy_types.h"
#include "facts/effect_types.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/score.h"
#include "save/settings_file.h"
#include "services/sounds.h"

bool InvincibleShip = false;

namespace {

constexpr int kShotHitSound = 13, kBladeHitSound = 14, kShipHitSound = 21;
constexpr float kBarrierReach = 24.0f;
constexpr float kBladeReach = 16.0f;
constexpr int kBladeDamage = 10;
constexpr int kBeamDamage = 100;
constexpr int kBeamHitFrame = 4;
constexpr float kBeamReachX = 32.0f, kBeamReachY = 84.0f, kBeamAbove = 108.0f;
constexpr int kHitInvulnerability = 180;

// Strict box overlap: touching edges do not count.
bool Touches(float dx, float dy, float reachX, float reachY) {
  return std::fabs(dx) < reachX && std::fabs(dy) < reachY;
}

bool Hittable(const Enemy& enemy) { return enemy.active == 1 && enemy.type < kFirstUntouchableType; }

// Returns true when the ship survived with lives left (and so is invulnerable now).
bool HitShip(int bullet) {
  SpawnEffect(kRingAndExplosionEffect, Player.x, Player.y);
  PlaySe(kShipHitSound);
  Player.lives -= 1.0f;
  Player.barrierGauge = 200;
  RemovePoolObject(kPoolEnemyBullets, bullet);
  // Only an exact 0 ends the game: a hit taking lives from 1 to 0 returns false, but one taking
  // them from 0 to -1 takes the surviving branch.
  if (Player.lives == 0.0f) {
    Player.alive = 0;
    Play.gameOverCounter = 1;
    return false;
  }
  Player.invulnerable = kHitInvulnerability;
  return true;
}

// Two bullets in one frame with one life left both hit: the scan goes on after the fatal
// one, so lives can end at -1.
void BulletsAgainstShip() {
  if (InvincibleShip || Player.invulnerable != 0) return;
  for (int i = 0; i <= Pools.bulletTop; ++i) {
    const EnemyBullet& bullet = EnemyBullets[i];
    if (bullet.active != 1) continue;
    if (!Touches(Player.x - bullet.x, Player.y - bullet.y, bullet.hitHalfWidth + Player.hitHalfWidth,
                 bullet.hitHalfHeight + Player.hitHalfHeight)) {
      continue;
    }
    // A surviving hit ends the scan, so other touching bullets stay in the pool this frame.
    if (HitShip(i)) return;
  }
}

void BulletsAgainstBarrier() {
  for (int i = 0; i <= Pools.bulletTop; ++i) {
    const EnemyBullet& bullet = EnemyBullets[i];
    if (bullet.active != 1) continue;
    // The barrier is a fixed 24-pixel half-size box around the ship's centre, used in place of the
    // ship's own hit box.
    if (!Touches(Player.x - bullet.x, Player.y - bullet.y, bullet.hitHalfWidth + kBarrierReach,
                 bullet.hitHalfHeight + kBarrierReach)) {
      continue;
    }
    AwardScore(BarrierAbsorbScore(Settings.difficulty));
    RemovePoolObject(kPoolEnemyBullets, i);
  }
}

void DamageEnemy(int index, int damage) {
  Enemies[index].hp -= damage;
  if (Enemies[index].hp <= 0) KillEnemy(index);
}

void ShotsAgainstEnemies() {
  for (int s = 0; s <= Pools.shotTop; ++s) {
    PlayerShot& shot = PlayerShots[s];
    // The condition re-reads shot.active, so this shot's scan ends as soon as it is no longer
    // active after a hit.
    for (int e = 0; e <= Pools.enemyTop && shot.active == 1; ++e) {
      const Enemy& enemy = Enemies[e];
      if (!Hittable(enemy)) continue;
      if (!Touches(shot.x - enemy.x, shot.y - enemy.y, shot.hitHalfWidth + enemy.hitHalfWidth,
                   shot.hitHalfHeight + enemy.hitHalfHeight)) {
        continue;
      }
      PlaySe(kShotHitSound);
      SpawnEffect(kSparkEffect, shot.x, shot.y);
      RemovePoolObject(kPoolPlayerShots, s);
      DamageEnemy(e, shot.damage);
    }
  }
}

// A slash or beam hit: the kill is scored with the multiplier from before it.
void SlashHit(int index, float fromX, float fromY, int damage) {
  Enemy& enemy = Enemies[index];
  PlaySe(kBladeHitSound);
  // The flash sits halfway between the cutting point and the enemy: from (100, 200) to an enemy at
  // (140, 220) it appears at (120, 210).
  SpawnEffect(kTurnedFlashEffect, (fromX + enemy.x) / 2.0f, (fromY + enemy.y) / 2.0f);
  enemy.hp -= damage;
  enemy.bladeHit = 1;
  if (enemy.hp <= 0) {
    KillEnemy(index);
    Score.slashCount += 1;
  }
}

void BladeAgainstEnemies() {
  if (Player.bladeTimer < 1.0f) return;
  // Tests the three blade points last to first; the bladeHit mark keeps an enemy touched by
  // several points to a single hit.
  for (int k = 2; k >= 0; --k) {
    for (int e = 0; e <= Pools.enemyTop; ++e) {
      const Enemy& enemy = Enemies[e];
      if (!Hittable(enemy) || enemy.bladeHit != 0) continue;
      if (Touches(Player.bladeX[k] - enemy.x, Player.bladeY[k] - enemy.y, enemy.hitHalfWidth + kBladeReach,
                  enemy.hitHalfHeight + kBladeReach)) {
        SlashHit(e, Player.bladeX[k], Player.bladeY[k], kBladeDamage);
      }
    }
  }
}

void BeamAgainstEnemies() {
  if (Player.beamTimer != kBeamHitFrame) return;
  // The beam's box is centred 108 pixels above the ship: with the ship at y 400 it reaches enemy
  // centres from 208 minus their half height to 376 plus it, and 32 plus their half width to each
  // side.
  const float beamY = Player.y - kBeamAbove;
  for (int e = 0; e <= Pools.enemyTop; ++e) {
    const Enemy& enemy = Enemies[e];
    if (!Hittable(enemy) || enemy.bladeHit != 0) continue;
    if (Touches(Player.x - enemy.x, beamY - enemy.y, enemy.hitHalfWidth + kBeamReachX,
                enemy.hitHalfHeight + kBeamReachY)) {
      SlashHit(e, Player.x, beamY, kBeamDamage);
    }
  }
}

}  // namespace

int32_t BarrierAbsorbScore(int32_t difficulty) {
  // Difficulties outside Easy to Arcade score 10; inside, the difficulty's own value times 10, so
  // a value of 3 gives 30.
  if (difficulty < Difficulty::Easy || difficulty > Difficulty::Arcade) return 10;
  return 10 * difficulty;
}

void ResolveCollisions() {
  // With the ship dead no bullet is checked, and with the barrier up bullets meet only the
  // barrier; shots, blade and beam are tested either way.
  if (Player.alive == 1) {
    if (Player.barrierOn == 1) {
      BulletsAgainstBarrier();
    } else {
      BulletsAgainstShip();
    }
  }
  ShotsAgainstEnemies();
  BladeAgainstEnemies();
  BeamAgainstEnemies();
}

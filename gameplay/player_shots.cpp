// The TYPE-B shot pool: creation and drawing. Movement and culling are part of the frame.
#include "gameplay/player_shot.h"
#include "gameplay/pools.h"
#include "gameplay/weapons.h"
#include "services/images.h"

namespace {

constexpr int kShotImage = 1001;
// Straight up, since y grows downward; a rotation of -1 then draws at 270 + 90 = 360.
constexpr int kStraightUp = 270;

}  // namespace

void CreatePlayerShot(float x, float y, float speed) {
  const int slot = FindFreeSlot(kPoolPlayerShots);
  // A full pool drops the shot without a sound or a count.
  if (slot == -1) return;
  PlayerShot& shot = PlayerShots[slot];
  shot.active = 1;
  shot.damage = 1;
  shot.rotation = -1;
  shot.angle = kStraightUp;
  shot.speed = speed;
  shot.x = x;
  shot.y = y;
  shot.drawHalfWidth = 16;
  shot.drawHalfHeight = 16;
  shot.hitHalfWidth = 4.0f;
  shot.hitHalfHeight = 12.0f;
  shot.cullHalfWidth = 16.0f;
  shot.cullHalfHeight = 16.0f;
  // Must come after active is set, because it recounts the top from the active flags.
  CountCreatedObject(kPoolPlayerShots);
}

void DrawPlayerShots() {
  for (int i = 0; i <= Pools.shotTop; ++i) {
    const PlayerShot& shot = PlayerShots[i];
    if (shot.active != 1) continue;
    // The -1 marker ties the sprite to the flight angle; any other value is a fixed drawing angle.
    const int rotation = shot.rotation == -1 ? shot.angle + 90 : shot.rotation;
    DrawSpriteRotated(kShotImage, shot.x - static_cast<float>(shot.drawHalfWidth),
                      shot.y - static_cast<float>(shot.drawHalfHeight), rotation, 1.0);
  }
}

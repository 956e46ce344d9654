#include "gameplay/play_draw.h"

#include "enemies/enemies.h"
#include "enemies/enemy_bullets.h"
#include "gameplay/effects.h"
#include "gameplay/hud.h"
#include "gameplay/player.h"
#include "gameplay/stage_map.h"
#include "gameplay/weapons.h"
#include "platform/kit.h"
#include "services/scene.h"

namespace {

// Draw layers: enemies of layer 1 lie under every effect (ground targets); effects of
// layer 2 and enemies of layer 2 lie under the ship; effects of layer 3 over it.
constexpr int kGroundEnemyLayer = 1;
constexpr int kAirEnemyLayer = 2;
constexpr int kUnderShipEffectLayer = 2;
constexpr int kOverShipEffectLayer = 3;

void After(void (*afterPiece)(PlayDrawPiece), PlayDrawPiece piece) {
  if (afterPiece != nullptr) afterPiece(piece);
}

}  // namespace

void DrawPlayField(void (*afterPiece)(PlayDrawPiece)) {
  SetDrawTarget(OffscreenImage);
  ClearTarget();
  DrawBackground();
  DrawPlayerShots();
  After(afterPiece, PlayDrawPiece::Background);
  DrawEnemies(kGroundEnemyLayer);
  After(afterPiece, PlayDrawPiece::Enemies);
  DrawEffects(kUnderShipEffectLayer);
  After(afterPiece, PlayDrawPiece::Effects);
  DrawEnemies(kAirEnemyLayer);
  if (Player.alive == 1) DrawPlayer();
  After(afterPiece, PlayDrawPiece::Enemies);
  DrawEffects(kOverShipEffectLayer);
  After(afterPiece, PlayDrawPiece::Effects);
  DrawEnemyBullets();
  After(afterPiece, PlayDrawPiece::Bullets);
  DrawGauges();
  DrawHud();
  After(afterPiece, PlayDrawPiece::GaugesAndHud);
}

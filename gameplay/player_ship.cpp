/*
 * Moves the ship under the direction keys and draws its blade, barrier, beam and body. Movement
 * reads the held and latch flags for each direction and clamps the ship after every step.
 * DrawPlayer also advances the blade swing while the world is unfrozen, so the swing keeps time
 * only if drawing runs once per frame. ResetPlayerShip sets the start values that stage resets
 * use.
 */
#include <cmath>

#include "gameplay/angles.h"
#include "gameplay/play_state.h"
#include "gameplay/player.h"
#include "save/settings_file.h"
#include "services/images.h"
#include "services/input.h"

PlayerShip Player = {};

namespace {

// These are limits on the ship's centre in play-field pixels; ClampShip applies them after each
// direction step.
constexpr float kMinX = 48.0f, kMaxX = 400.0f, kMinY = 32.0f, kMaxY = 448.0f;
// Three points along the blade, at these distances from the ship's centre; AdvanceBladeSwing
// places bladeX and bladeY on them.
constexpr float kBladeRadii[3] = {12.0f, 24.0f, 36.0f};

constexpr int kShipRestFirst = 501;
constexpr int kShipSwinging = 506;
constexpr int kShipBeamFirst = 511;
constexpr int kShipBeamLast = 519;
constexpr int kBladeArc = 1002;
constexpr int kBeamFirst = 1005;
constexpr int kBarrierFull = 1301;
constexpr int kBarrierLow = 1302;

float ClampTo(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void ClampShip() {
  Player.x = ClampTo(Player.x, kMinX, kMaxX);
  Player.y = ClampTo(Player.y, kMinY, kMaxY);
}

float ShipSpeed() {
  // With the barrier off a step is 3 pixels. With it on, the Offensive style moves 9 and any other
  // style 6.
  if (Player.barrierOn != 1) return 3.0f;
  return Player.style == ShipStyle::Offensive ? 9.0f : 6.0f;
}

// A direction moves the ship only when its key is held and not latched.
bool DirectionActive(int32_t held, int32_t latch) { return held == 1 && latch == 0; }

void StepInDirection(int32_t held, int32_t latch, float dx, float dy) {
  if (!DirectionActive(held, latch)) return;
  Player.speed = ShipSpeed();
  Player.x += dx * Player.speed;
  Player.y += dy * Player.speed;
  // The clamp runs after each direction, so pressing into a wall on a diagonal still moves the
  // ship along the other axis.
  ClampShip();
}

void AdvanceBladeSwing() {
  Player.bladeTimer -= 1.0f;
  // Angle in degrees after the decrement: a timer of 12 gives 30 - 240 = -210, and 0 gives 30,
  // stepping 20 per frame.
  const double angle = Radians(30.0 - 20.0 * Player.bladeTimer);
  for (int k = 0; k < 3; ++k) {
    Player.bladeX[k] = static_cast<float>(Player.x + std::cos(angle) * kBladeRadii[k]);
    Player.bladeY[k] = static_cast<float>(Player.y + std::sin(angle) * kBladeRadii[k]);
  }
}

void DrawBlade() {
  // A timer of 1 still draws, because the step below takes it to 0.
  if (Player.bladeTimer < 1.0f) return;
  // While frozen, the timer and blade points stay put, so a pause shows the swing standing still.
  if (Play.frozen == 0) AdvanceBladeSwing();
  // This is always the hit-point angle plus 90: a timer of 0 gives 120 against 30.
  const int rotation = static_cast<int>(120.0f - 20.0f * Player.bladeTimer);
  DrawSpriteRotated(kBladeArc, Player.x - 48.0f, Player.y - 48.0f, rotation, 1.0);
}

void DrawBarrier() {
  if (Player.barrierOn != 1) return;
  const int image = Player.barrierGauge >= 50 ? kBarrierFull : kBarrierLow;
  DrawSprite(image, Player.x - 32.0f, Player.y - 32.0f);
}

// While invulnerable the ship shows two frames out of four.
bool ShipHiddenByBlink() {
  if (Player.invulnerable == 0) return false;
  // For example, invulnerable 6 gives phase 2, hidden; 5 gives phase 1, shown.
  const int phase = Player.invulnerable % 4;
  return phase == 2 || phase == 3;
}

int ShipImage() {
  if (Player.beamTimer > 0) {
    // A timer of 26 gives 511, and 11 gives 511 + 7 = 518; 10 or less holds 519.
    return Player.beamTimer > 10 ? kShipBeamFirst + (26 - Player.beamTimer) / 2 : kShipBeamLast;
  }
  if (Player.bladeTimer != 0.0f) return kShipSwinging;
  // An invulnerable ship holds the first rest image instead of cycling.
  if (Player.invulnerable != 0) return kShipRestFirst;
  // Cycles through 501, 502 and 503, eight frames each, following the frame counter, which stops
  // while frozen.
  return kShipRestFirst + (Play.frameCounter % 24) / 8;
}

void DrawBeam() {
  // The beam shows only for timers 1 to 12: 12 gives 1005 and 1 gives 1005 + 5 = 1010.
  if (Player.beamTimer <= 0 || Player.beamTimer > 12) return;
  DrawSprite(kBeamFirst + (12 - Player.beamTimer) / 2, Player.x - 24.0f, Player.y - 168.0f);
}

void DrawShip() {
  if (ShipHiddenByBlink()) return;
  const int image = ShipImage();
  // The beam is drawn before the ship so the ship sits on top; both are skipped on a blink frame.
  DrawBeam();
  DrawSprite(image, Player.x - 24.0f, Player.y - 24.0f);
}

}  // namespace

void MovePlayer() {
  const ActionFlags& held = Input.held;
  const ActionFlags& latch = Input.latch;
  // If opposite keys are both held, the steps cancel out unless a clamp between them stops one.
  StepInDirection(held.down, latch.down, 0.0f, 1.0f);
  StepInDirection(held.left, latch.left, -1.0f, 0.0f);
  StepInDirection(held.up, latch.up, 0.0f, -1.0f);
  StepInDirection(held.right, latch.right, 1.0f, 0.0f);
}

void DrawPlayer() {
  DrawBlade();
  DrawBarrier();
  DrawShip();
}

void ResetPlayerShip() {
  Player.x = kShipStartX;
  Player.y = kShipStartY;
  Player.alive = 1;
  Player.invulnerable = 0;
  Player.bladeTimer = 0.0f;
  Player.beamTimer = 0;
  Player.charge = 0;
  Player.barrierOn = 0;
  // Starts at 200, well above the 50 that DrawBarrier treats as full.
  Player.barrierGauge = 200;
  Player.shotCooldown = 10;
}

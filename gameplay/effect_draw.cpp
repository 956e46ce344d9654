// Drawing the effects, which also advances them: an effect lives for exactly the frames on
// which it is drawn. Sprites, squares and flashes stand still while the world is frozen;
// rings and the beam band go on to their end regardless.
#include <cmath>

#include "gameplay/angles.h"
#include "gameplay/effect.h"
#include "gameplay/effects.h"
#include "gameplay/play_state.h"
#include "gameplay/pools.h"
#include "platform/kit.h"
#include "services/images.h"

namespace {

using namespace EffectMotion;

constexpr int32_t kSquareLastFrame = 60;
constexpr int32_t kRingImageHalfSize = 128;
constexpr int32_t kBeamStepX = 8;
constexpr int32_t kBeamShrink = 16;
constexpr int32_t kBeamFade = 2;
constexpr int kBeamBandHeight = 480;  // the whole window, over the HUD too

void RemoveEffect(const Effect& e) {
  RemovePoolObject(kPoolEffects, static_cast<int>(&e - Effects));
}

bool IsDrawableImage(int32_t image) { return image > 0 && image < kImageCount; }

// Returns false when the effect stood still this frame (frozen): it then does not age.
bool DrawSpriteEffect(Effect& e) {
  if (IsDrawableImage(e.image) && e.scale > 0.0f && e.framesPerCell > 0) {
    const int32_t angle = e.drawAngle == -1 ? e.direction + 90 : e.drawAngle;
    const float offset = e.halfSize / e.scale;
    SetBlend(e.blendMode, e.blendAmount);
    DrawSpriteRotated(e.image + e.timer / e.framesPerCell, e.x - offset, e.y - offset, angle, e.scale);
    SetBlend(0, 255);
  }
  if (Play.frozen == 1) return false;
  const double direction = Radians(e.direction);
  e.x = static_cast<float>(e.x + std::cos(direction) * e.speed);
  e.y = static_cast<float>(e.y + std::sin(direction) * e.speed);
  if (e.timer >= e.cells * e.framesPerCell - 1) RemoveEffect(e);
  return true;
}

// 255 - 13t taken modulo 256 as a colour channel, always 0..255.
int FadingChannel(int32_t t) {
  const int value = (255 - 13 * t) % 256;
  return value < 0 ? value + 256 : value;
}

// Blue, through green and yellow, to red, ending as a yellow point.
uint32_t SquareColour(int32_t t) {
  if (t < 20) return MakeColor(0, 13 * t, 255 - 13 * t);
  if (t < 40) return MakeColor(13 * (t - 20), 255, 0);
  return MakeColor(255, FadingChannel(t), 0);
}

void DrawSquareConverge(Effect& e) {
  const int32_t t = e.timer;
  const int radius = (kSquareLastFrame - t) * 5;
  int cornerX[4];
  int cornerY[4];
  for (int j = 0; j < 4; ++j) {
    const double a = Radians(10 * t + 90 * j);
    cornerX[j] = static_cast<int>(e.x + static_cast<int>(std::cos(a) * radius));
    cornerY[j] = static_cast<int>(e.y + static_cast<int>(std::sin(a) * radius));
  }
  const uint32_t colour = SquareColour(t);
  for (int j = 0; j < 4; ++j) {
    const int next = (j + 1) % 4;
    DrawLineSegment(cornerX[j], cornerY[j], cornerX[next], cornerY[next], colour, 1);
  }
  if (t >= kSquareLastFrame) RemoveEffect(e);
}

void DrawRing(Effect& e) {
  const bool fast = e.motion == RingFast;
  SetBlend(e.blendMode, e.blendAmount);
  e.blendAmount -= fast ? 13 : 5;
  e.scale += e.speed;
  e.speed = static_cast<float>(e.speed / (fast ? 1.3 : 1.1));
  if (IsDrawableImage(e.image)) {
    DrawSpriteRotated(e.image, e.x - kRingImageHalfSize, e.y - kRingImageHalfSize, 0, e.scale);
  }
  SetBlend(0, 255);
  if (e.blendAmount < 0) RemoveEffect(e);
}

void DrawSpinShrink(Effect& e) {
  const int32_t t = e.timer;
  const int32_t lifetime = e.framesPerCell;
  if (IsDrawableImage(e.image) && e.scale > 0.0f && lifetime > 0) {
    const float offset = e.halfSize / e.scale;
    SetBlend(e.blendMode, e.blendAmount);
    DrawSpriteRotated(e.image + t / lifetime, e.x - offset, e.y - offset, 10 * t,
                      static_cast<double>(e.scale) * (lifetime - t) / lifetime);
    SetBlend(0, 255);
  }
  if (t >= lifetime - 1) RemoveEffect(e);
}

// The band narrows by 8 pixels on each side per frame; once it has no width left it is
// not drawn at all.
void DrawBeamShrink(Effect& e) {
  SetBlend(e.blendMode, e.blendAmount);
  e.x += kBeamStepX;
  e.size -= kBeamShrink;
  e.blendAmount -= kBeamFade;
  if (e.size > 0 && IsDrawableImage(e.image)) {
    DrawSpriteStretched(e.image, e.x - e.halfSize, 0.0f, e.size, kBeamBandHeight);
  }
  SetBlend(0, 255);
  if (e.size < 0) RemoveEffect(e);
}

// Draws one effect; false when it must not age this frame.
bool DrawEffect(Effect& e) {
  switch (e.motion) {
    case Sprite:
      return DrawSpriteEffect(e);
    case SquareConverge:
      DrawSquareConverge(e);
      break;
    case RingFast:
    case RingSlow:
      DrawRing(e);
      break;
    case SpinShrink:
      DrawSpinShrink(e);
      break;
    case BeamShrink:
      DrawBeamShrink(e);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void DrawEffects(int layer) {
  for (int i = 0; i <= Pools.effectTop; ++i) {
    Effect& e = Effects[i];
    if (e.active != 1 || e.layer != layer) continue;
    if (DrawEffect(e) && Play.frozen == 0) e.timer += 1;
  }
}

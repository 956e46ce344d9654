// Creating effects: each effect type is a short recipe of one or more records.
#include "facts/effect_types.h"
#include "gameplay/effect.h"
#include "gameplay/effects.h"
#include "platform/kit.h"
#include "services/images.h"
#include "services/scene.h"

namespace {

using namespace EffectMotion;

constexpr int32_t kExplosionImage = 1011;
constexpr int32_t kBurstImage = 1021;
constexpr int32_t kFlashImage = 1031;
// Indexed by type - kSparkEffect, so the three spark types must be consecutive values in this
// order.
constexpr int32_t kSparkImages[] = {1041, 1046, 1051};
constexpr int32_t kLargeFlashImage = 1311;
constexpr int32_t kRingImage = 1312;
constexpr int32_t kBeamImage = 1313;

constexpr int32_t kUnderShip = 2;
// kUnderShip and kOverShip are the two layers DrawPlayField passes to DrawEffects.
constexpr int32_t kOverShip = 3;
constexpr int32_t kNoBlend = 0;
constexpr int32_t kAdditive = 2;

// The fields a recipe gives one record; the rest start at 0.
struct EffectRecord {
  int32_t direction = 0;
  int32_t drawAngle = 0;
  float speed = 0.0f;
  int32_t motion = Sprite;
  // The defaults make a one-cell sprite that is drawn for a single frame, over the ship and
  // without blending.
  int32_t cells = 1;
  int32_t framesPerCell = 1;
  int32_t blendMode = kNoBlend;
  int32_t blendAmount = 255;
  int32_t layer = kOverShip;
  int32_t image = 0;
  int32_t size = 0;
};

// The width of the record's first image scales it to its size. An image that is missing
// (number 0, or a failed load of width 0) gives scale 0, which draws nothing.
float ScaleFor(int32_t image, int32_t size) {
  if (image <= 0 || image >= kImageCount) return 0.0f;
  int width = 0;
  int height = 0;
  GetImageSize(Images[image], &width, &height);
  if (width <= 0) return 0.0f;
  // Scale is size over the image's width: a 64-pixel-wide image with size 96 draws at 1.5.
  return static_cast<float>(size) / static_cast<float>(width);
}

// The single creator of records. x and y arrive as whole pixels.
void EffectInit(int32_t type, const EffectRecord& r, int x, int y) {
  const int slot = FindFreeSlot(kPoolEffects);
  // A full pool drops this record silently; the other records of the same type are still tried.
  if (slot < 0) return;
  Effect& e = Effects[slot];
  // Clears the timer and every field the recipe does not set.
  e = Effect{};
  e.type = type;
  e.image = r.image;
  e.direction = r.direction;
  e.drawAngle = r.drawAngle;
  e.speed = r.speed;
  e.layer = r.layer;
  e.blendAmount = r.blendAmount;
  e.blendMode = r.blendMode;
  e.x = static_cast<float>(x);
  e.y = static_cast<float>(y);
  e.size = r.size;
  e.halfSize = r.size / 2;
  e.scale = ScaleFor(r.image, r.size);
  e.motion = r.motion;
  e.cells = r.cells;
  e.framesPerCell = r.framesPerCell;
  e.active = 1;
  CountCreatedObject(kPoolEffects);
}

// A random displacement of up to r pixels each way; y is drawn before x.
void Scatter(float x, float y, int r, int* xi, int* yi) {
  // The offsets are added to the unrounded centre, and only the sum is cut to whole pixels.
  const int dy = RandUpTo(2 * r) - r;
  const int dx = RandUpTo(2 * r) - r;
  *xi = static_cast<int>(x + dx);
  *yi = static_cast<int>(y + dy);
}

EffectRecord Explosion(int32_t size, int32_t framesPerCell) {
  EffectRecord r;
  r.image = kExplosionImage;
  // Seven cells: at 3 frames per cell an explosion is drawn for 21 frames, since it is removed on
  // the frame its timer reaches 7 × 3 − 1 = 20.
  r.cells = 7;
  r.framesPerCell = framesPerCell;
  r.size = size;
  r.layer = kUnderShip;
  r.blendMode = kAdditive;
  r.blendAmount = 192;
  return r;
}

EffectRecord Ring(int32_t motion, float growth) {
  EffectRecord r;
  r.image = kRingImage;
  r.motion = motion;
  // The growth is added to the scale each frame and itself shrinks each frame, so the ring slows
  // as it widens.
  r.speed = growth;
  r.layer = kUnderShip;
  r.blendMode = kAdditive;
  r.blendAmount = 255;
  return r;
}

EffectRecord Cells(int32_t image, int32_t cells, int32_t size, int32_t layer) {
  EffectRecord r;
  r.image = image;
  r.cells = cells;
  // Two frames per cell: the five-cell sparks last 10 frames and the eight-cell bursts 16.
  r.framesPerCell = 2;
  r.size = size;
  r.layer = layer;
  return r;
}

EffectRecord SpinningFlash(int32_t size, int32_t lifetime) {
  EffectRecord r;
  r.image = kLargeFlashImage;
  r.motion = SpinShrink;
  // The lifetime rides in framesPerCell, which the spin-shrink drawing reads as the frames until
  // it ends.
  r.framesPerCell = lifetime;
  r.size = size;
  r.blendMode = kAdditive;
  r.blendAmount = 128;
  return r;
}

void ScatteredExplosions(int32_t type, float x, float y, int radius, int count, int32_t size,
                         const int32_t* framesPerCell) {
  for (int k = 0; k < count; ++k) {
    int xi = 0;
    int yi = 0;
    Scatter(x, y, radius, &xi, &yi);
    // Without a table every blast uses 3 frames per cell; with one, the table needs at least count
    // entries.
    EffectInit(type, Explosion(size, framesPerCell != nullptr ? framesPerCell[k] : 3), xi, yi);
  }
}

// The big boss explosion: a slow ring, 32 debris flying out, sixteen scattered blasts.
void SpawnBossExplosion(float x, float y, int xi, int yi) {
  constexpr int32_t kType = kBossExplosionEffect;
  EffectInit(kType, Ring(RingSlow, 0.3f), xi, yi);
  for (int k = 0; k < 32; ++k) {
    // Half of the 32 debris run at 7 frames per cell (49 frames), the other half at 6 (42).
    EffectRecord debris = Explosion(96, k < 16 ? 7 : 6);
    debris.direction = RandUpTo(360);
    debris.speed = 9.0f;
    EffectInit(kType, debris, xi, yi);
  }
  constexpr int32_t kBlastFrames[] = {5, 5, 4, 4, 3, 3, 3, 3};
  ScatteredExplosions(kType, x, y, 64, 8, 96, kBlastFrames);
  // Both groups of eight reuse one timing table, so the blasts of size 96 and 48 pair off by
  // length.
  ScatteredExplosions(kType, x, y, 64, 8, 48, kBlastFrames);
}

}  // namespace

void SpawnEffect(int32_t type, float x, float y) {
  // Single records sit at the truncated centre, while scattered blasts are offset from the
  // unrounded one.
  const int xi = static_cast<int>(x);
  const int yi = static_cast<int>(y);
  switch (type) {
    case kExplosionEffect:
      EffectInit(type, Explosion(96, 3), xi, yi);
      break;
    case kExplosionClusterEffect:
      ScatteredExplosions(type, x, y, 32, 3, 96, nullptr);
      ScatteredExplosions(type, x, y, 48, 4, 48, nullptr);
      break;
    case kRingBlastEffect:
      EffectInit(type, Ring(RingFast, 0.3f), xi, yi);
      ScatteredExplosions(type, x, y, 64, 8, 96, nullptr);
      ScatteredExplosions(type, x, y, 64, 8, 48, nullptr);
      break;
    case kBossExplosionEffect:
      SpawnBossExplosion(x, y, xi, yi);
      break;
    case kSparkEffect:
    case kSecondSparkEffect:
    case kThirdSparkEffect: {
      EffectInit(type, Cells(kSparkImages[type - kSparkEffect], 5, 32, kOverShip), xi, yi);
      break;
    }
    case kBurstOverShipEffect:
    case kBurstUnderShipEffect:
      EffectInit(type, Cells(kBurstImage, 8, 96, type == kBurstOverShipEffect ? kOverShip : kUnderShip), xi, yi);
      break;
    case kTurnedFlashEffect: {
      EffectRecord flash = Cells(kFlashImage, 5, 128, kOverShip);
      // The flash keeps one random angle for its life instead of direction + 90.
      flash.drawAngle = RandUpTo(360);
      flash.blendMode = kAdditive;
      flash.blendAmount = 224;
      EffectInit(type, flash, xi, yi);
      break;
    }
    case kRingAndExplosionEffect:
      EffectInit(type, Ring(RingFast, 0.3f), xi, yi);
      EffectInit(type, Explosion(96, 3), xi, yi);
      break;
    case kConvergingSquareEffect: {
      EffectRecord square;
      square.motion = SquareConverge;  // it ends by its own rule, after 61 frames
      EffectInit(type, square, xi, yi);
      break;
    }
    case kBurstingRingEffect:
      // A growth of 40 makes this ring swell far faster than the 0.3 of the other rings.
      EffectInit(type, Ring(RingFast, 40.0f), xi, yi);
      break;
    case kSpinningFlashEffect:
      EffectInit(type, SpinningFlash(256, 60), xi, yi);
      break;
    case kLargeSpinningFlashEffect:
      EffectInit(type, SpinningFlash(480, 60), xi, yi);
      break;
    case kLongSpinningFlashEffect:
      EffectInit(type, SpinningFlash(640, 300), xi, yi);
      break;
    case kBeamBandEffect: {
      EffectRecord band;
      band.image = kBeamImage;
      band.motion = BeamShrink;
      band.size = 640;
      band.blendMode = kAdditive;
      // The band starts 640 wide and loses 16 a frame: it is drawn with width 39 times, skipped at
      // width 0, and removed on the draw that takes it to -16.
      band.blendAmount = 256;
      EffectInit(type, band, xi, yi);
      break;
    }
    default:
      break;
  }
}

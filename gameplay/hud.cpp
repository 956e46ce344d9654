#include "gameplay/hud.h"

#include "app/images.h"

namespace {

constexpr int kFrameImage = 2;

}  // namespace

void DrawHud() { DrawSprite(kFrameImage, 0.0f, 0.0f); }

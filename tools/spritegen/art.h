// Shared vocabulary of the sprite generator: canvas types, the painter signature and the
// painters of every strip of cells, one group per source file.
#pragma once

#include "tools/common/canvas.h"

namespace spritegen {

using content::Canvas;
using content::Mask;
using content::Point;
using content::Rgb;

// Paints one cell of a strip: frame 0 is the strip's first image.
using CellPainter = Canvas (*)(int frame, int width, int height);

// ship.cpp
Canvas PaintShipAtRest(int frame, int width, int height);
Canvas PaintShipBladePose(int frame, int width, int height);
Canvas PaintShipBeamPose(int frame, int width, int height);

// player_weapons.cpp
Canvas PaintRapidShot(int frame, int width, int height);
Canvas PaintBladeArc(int frame, int width, int height);
Canvas PaintChargeBeam(int frame, int width, int height);

// bullets.cpp
Canvas PaintRoundBullet(int frame, int width, int height);     // kinds 1 to 3
Canvas PaintPointedBullet(int frame, int width, int height);   // kinds 4 to 6, pointing up
Canvas PaintHeavyBullet(int frame, int width, int height);     // kinds 7 to 9
Canvas PaintSpinningBullet(int frame, int width, int height);  // kind 10, four cells

// explosions.cpp (additive cells, on black)
Canvas PaintExplosion(int frame, int width, int height);
Canvas PaintLastExplosion(int frame, int width, int height);
Canvas PaintHitFlash(int frame, int width, int height);
Canvas PaintLargeFlash(int frame, int width, int height);  // 1311 and the ring 1312
Canvas PaintBeamBand(int frame, int width, int height);

// bursts.cpp (keyed cells)
Canvas PaintBarrierBurst(int frame, int width, int height);
Canvas PaintLastBarrierBurst(int frame, int width, int height);
Canvas PaintRoseSpark(int frame, int width, int height);
Canvas PaintBlueSpark(int frame, int width, int height);
Canvas PaintAmberSpark(int frame, int width, int height);
Canvas PaintBarrierBubble(int frame, int width, int height);

// fighters.cpp
Canvas PaintFighter(int frame, int width, int height);  // 2015 to 2020, two cells per kind
Canvas PaintSpinRing(int frame, int width, int height);
Canvas PaintRingCore(int frame, int width, int height);  // 2012 to 2014

// gunships.cpp
Canvas PaintGunship(int frame, int width, int height);  // 2021 to 2023
Canvas PaintHeavy(int frame, int width, int height);    // 2031 to 2033
Canvas PaintSpiralTurret(int frame, int width, int height);

// bosses.cpp and boss_fortress.cpp
Canvas PaintBattleship(int frame, int width, int height);
Canvas PaintCoreBoss(int frame, int width, int height);
Canvas PaintCorePod(int frame, int width, int height);
Canvas PaintPrismCore(int frame, int width, int height);
Canvas PaintFlyingWing(int frame, int width, int height);
Canvas PaintSunCore(int frame, int width, int height);
Canvas PaintFortress(int frame, int width, int height);

}  // namespace spritegen

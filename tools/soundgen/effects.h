// The game's sound effects, each built from oscillators, noise, envelopes and filters.
#pragma once

#include "tools/soundgen/audio.h"

namespace soundgen {

Sound MakeExtraLife();        // bright rising jingle
Sound MakeRapidShot();        // short blip, fired every few frames
Sound MakeBladeSwing();       // a whoosh sweeping from left to right
Sound MakeShotImpact();       // small metallic tick
Sound MakeBladeImpact();      // heavier slash
Sound MakeChargeBeam();       // a burst and a humming beam
Sound MakeShipHit();          // harsh, crunching alarm of a hit
Sound MakeSmallExplosion();
Sound MakeMediumExplosion();
Sound MakeLargeExplosion();
Sound MakeBarrierRaised();    // shimmering rise of the shield

}  // namespace soundgen

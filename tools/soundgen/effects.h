// The game's sound effects, each built from oscillators, noise, envelopes and filters.
#pragma once

#include "tools/soundgen/audio.h"

namespace soundgen {

Sound MakeExtraLife();        // bright rising jingle
Sound MakeRapidShot();        // short blip, fired every few frames
Sound MakeBladeSwing();       // a whoosh sweeping from left to right
Sound MakeShotImpact();       // small metallic tick
Sound MakeBladeImpact();      // bright, short slash
Sound MakeChargeBeam();       // a burst and a humming beam
Sound MakeHitPop();           // short punchy pop: a small enemy bursting, the ship hit
Sound MakeSmallExplosion();
Sound MakeMediumExplosion();
Sound MakeLargeExplosion();   // layered blast over a long low rumble
Sound MakeBarrierRaised();    // shimmering rise of the shield

constexpr float kEffectCeilingDecibels = -0.5f;

// Sets an effect's level so that its loudest 100 ms, played at the game's `gameVolume`,
// are heard at `heardLufs`.
void SetHeardLevel(Sound& sound, int gameVolume, float heardLufs);

}  // namespace soundgen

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
Sound MakeHitPop();           // short punchy pop: a small enemy bursting, the ship hit
Sound MakeSmallExplosion();
Sound MakeMediumExplosion();
Sound MakeLargeExplosion();
Sound MakeBarrierRaised();    // shimmering rise of the shield

// Shots, hits and small explosions must cut through the music: as played (file level plus
// the game's volume) their loudest 100 ms stand this far above the music's loudness.
constexpr float kActionAboveMusicDecibels = 5.0f;
constexpr float kEffectCeilingDecibels = -0.5f;

// Sets an action effect's level for the game's `gameVolume`.
void PlaceAboveMusic(Sound& sound, int gameVolume);

}  // namespace soundgen

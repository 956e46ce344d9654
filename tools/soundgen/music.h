// The game's music: nine looping pieces, each composed in its own file.
#pragma once

#include "tools/soundgen/audio.h"
#include "tools/soundgen/song.h"

namespace soundgen {

Song ComposeStage1();    // heroic, upbeat
Song ComposeStage2();    // driving
Song ComposeStage3();    // tense
Song ComposeStage4();    // dark
Song ComposeStage5();    // fast and epic
Song ComposeBoss();      // aggressive
Song ComposeFinalBoss(); // dramatic, relentless
Song ComposeEpilogue();  // calm, tender
Song ComposeStaffRoll(); // warm, lifting

// Renders the song and masters it: the rumble cut, the top end lifted, the image widened
// and the file's loudness set so that at the game's `gameVolume` it plays at `heardLufs`.
Sound FinishTrack(const Song& song, uint32_t seed, int gameVolume, float heardLufs);

}  // namespace soundgen

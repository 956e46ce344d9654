// Sound effects by id and the one looping music track.
#pragma once

#include <cstdint>

constexpr int kSoundCount = 100;

extern int32_t Sounds[kSoundCount];  // kit sound handles by effect id; 0 where none

struct MusicState {
  int32_t handle;  // the loaded track
  int32_t id;      // its music id; 0 once the music has been stopped for good
};

extern MusicState CurrentMusic;

void LoadSoundEffects();

// Plays an effect from its start; one that is still playing restarts rather than doubling.
void PlaySe(int id);

// Switches the looping track; the same id leaves the current one alone. Ids without a
// track (6 among them) stop the music.
void ChangeBgm(int id);

// The effect ids started by PlaySe since the last call, oldest first, for the trace. At
// most kStartedSoundLogSize are kept between two calls; later ones are dropped.
constexpr int kStartedSoundLogSize = 64;
int TakeStartedSounds(int32_t (&ids)[kStartedSoundLogSize]);

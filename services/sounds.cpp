/*
 * Loads effects into Sounds by id and keeps one looping track in CurrentMusic. PlaySe logs each
 * started id, and TakeStartedSounds hands that log over and empties it.
 */
#include "services/sounds.h"

#include "facts/sound_files.h"
#include "platform/kit.h"

int32_t Sounds[kSoundCount] = {};
MusicState CurrentMusic = {0, 0};

namespace {

int32_t startedSounds[kStartedSoundLogSize];
int startedSoundCount = 0;

void NoteStartedSound(int id) {
  if (startedSoundCount < kStartedSoundLogSize) startedSounds[startedSoundCount++] = id;
}

const SoundFile* FindTrack(int id) {
  for (const SoundFile& track : kMusicFiles) {
    if (track.id == id) return &track;
  }
  return nullptr;
}

}  // namespace

void LoadSoundEffects() {
  for (const SoundFile& effect : kSoundEffectFiles) {
    Sounds[effect.id] = LoadSound(effect.path, 3, -1);
    SetSoundVolume(effect.volume, Sounds[effect.id]);
  }
}

void PlaySe(int id) {
  // Ids outside the table are ignored and are not logged.
  if (id < 0 || id >= kSoundCount) return;
  if (IsSoundPlaying(Sounds[id]) == 1) StopSound(Sounds[id]);
  PlaySound(Sounds[id], kPlayOnce, 1);
  NoteStartedSound(id);
}

int TakeStartedSounds(int32_t (&ids)[kStartedSoundLogSize]) {
  const int count = startedSoundCount;
  for (int i = 0; i < count; ++i) ids[i] = startedSounds[i];
  startedSoundCount = 0;
  return count;
}

void ChangeBgm(int id) {
  // The old track is freed before the new one loads. An id without a track leaves no music and a
  // handle of 0, yet that id is still stored, so asking for it again does nothing.
  if (id == CurrentMusic.id) return;
  FreeSound(CurrentMusic.handle);
  if (const SoundFile* track = FindTrack(id)) {
    CurrentMusic.handle = LoadSound(track->path, 3, -1);
    SetSoundVolume(track->volume, CurrentMusic.handle);
    PlaySound(CurrentMusic.handle, kPlayLoop, 1);
  } else {
    CurrentMusic.handle = 0;
  }
  CurrentMusic.id = id;
}

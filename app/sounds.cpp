/*
 * Loads the fixed effect table into the Sounds slots, indexed by effect id, plays effects on
 * request and switches the looping background track. PlaySe appends each started id to a bounded
 * log, which TakeStartedSounds empties. ChangeBgm frees the current track and loads the next one
 * by id. CurrentMusic is the one shared record of which track is loaded.
 */
#include "app/sounds.h"

#include "platform/kit.h"

int32_t Sounds[kSoundCount] = {};
MusicState CurrentMusic = {0, 0};

namespace {

struct SoundEntry {
  int id;
  const char* path;
  int volume;
};

constexpr SoundEntry kEffects[] = {
    {1, "Data02/Sys04.wav", 160},  {11, "Data02/Shot01.wav", 160}, {12, "Data02/Shot02.wav", 140},
    {13, "Data02/Hit01.wav", 160}, {14, "Data02/Hit02.wav", 160},  {15, "Data02/Shot04.wav", 160},
    {21, "Data02/Exp01.wav", 130}, {22, "Data02/Exp02.wav", 140},  {23, "Data02/Exp03.wav", 150},
    {24, "Data02/Exp04.wav", 160}, {25, "Data02/Exp05.wav", 150},
};

constexpr SoundEntry kTracks[] = {
    {1, "Data03/BGM01.mp3", 150}, {2, "Data03/BGM02.mp3", 120}, {3, "Data03/BGM03.mp3", 200},
    {4, "Data03/BGM04.mp3", 200}, {5, "Data03/BGM05.mp3", 200}, {7, "Data03/BGM07.mp3", 200},
    {8, "Data03/BGM08.mp3", 240}, {9, "Data03/BGM09.mp3", 240}, {10, "Data03/BGM10.mp3", 220},
};

// Holds at most kStartedSoundLogSize ids between drains; any later ids are not recorded.
int32_t startedSounds[kStartedSoundLogSize];
int startedSoundCount = 0;

void NoteStartedSound(int id) {
  if (startedSoundCount < kStartedSoundLogSize) startedSounds[startedSoundCount++] = id;
}

const SoundEntry* FindTrack(int id) {
  for (const SoundEntry& track : kTracks) {
    if (track.id == id) return &track;
  }
  return nullptr;
}

}  // namespace

void LoadSoundEffects() {
  for (const SoundEntry& effect : kEffects) {
    Sounds[effect.id] = LoadSound(effect.path, 3, -1);
    SetSoundVolume(effect.volume, Sounds[effect.id]);
  }
}

void PlaySe(int id) {
  // Out-of-range ids return early, so Sounds is never indexed outside its bounds.
  if (id < 0 || id >= kSoundCount) return;
  if (IsSoundPlaying(Sounds[id]) == 1) StopSound(Sounds[id]);
  PlaySound(Sounds[id], kPlayOnce, 1);
  NoteStartedSound(id);
}

int TakeStartedSounds(int32_t (&ids)[kStartedSoundLogSize]) {
  const int count = startedSoundCount;
  for (int i = 0; i < count; ++i) ids[i] = startedSounds[i];
  // Taking empties the log, so each started id is reported once.
  startedSoundCount = 0;
  return count;
}

void ChangeBgm(int id) {
  // Asking for the track already set does nothing, so the music is not restarted.
  if (id == CurrentMusic.id) return;
  FreeSound(CurrentMusic.handle);
  if (const SoundEntry* track = FindTrack(id)) {
    CurrentMusic.handle = LoadSound(track->path, 3, -1);
    SetSoundVolume(track->volume, CurrentMusic.handle);
    PlaySound(CurrentMusic.handle, kPlayLoop, 1);
  } else {
    // An id with no table entry, such as 6, leaves no track playing and handle 0, while
    // CurrentMusic.id still records 6.
    CurrentMusic.handle = 0;
  }
  CurrentMusic.id = id;
}

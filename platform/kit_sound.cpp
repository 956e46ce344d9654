// Sounds and music tracks.
//
// A short wave file (an effect) is decoded whole, once: right after the next frame is shown
// (the game loads its effects before the title, whose first frame they must not delay), or
// when it is first played if that comes sooner. Each owns one mixer channel, so
// effects never cut each other off and a stopped effect can resume where it stopped (its
// channel is paused rather than halted).
//
// Anything else (the music tracks) plays through the mixer's music player, which decodes a
// little at a time on the audio thread from the file's bytes, held in memory for as long as
// the track is loaded. Decoding a whole track took a tenth of a second or more and some
// fourteen megabytes, and tracks change in the middle of play. The player plays one track at
// a time: playing a track stops whichever other track was playing, and one that had been
// stopped midway is resumed later from where it stopped, as a stopped effect is.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "archive/asset_files.h"
#include "archive/uninitialised_buffer.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/quiet_stderr.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kMixBufferFrames = 1024;
constexpr int kMaxVolume = 255;
constexpr int kMixerLoopForever = -1;
constexpr int kMixerPlayOnce = 0;

// A handle is (serial << 16) | (slot + 1): the slot part is never 0 and the serial part
// makes a freed handle stale even when its slot is loaded again.
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
constexpr int kMaxSlots = kSlotMask;
constexpr int kSerialMask = 0x7FFF;

// Wave files from this size on are streamed like tracks (the game's effects are under half
// a megabyte).
constexpr uint64_t kStreamFrom = 1 << 20;

constexpr double kNoPosition = -1.0;

struct Track {
  Mix_Music* music = nullptr;
  ByteBuffer bytes;                  // the file, which the player reads while it plays
  double stoppedAt = kNoPosition;    // seconds in, when stopped midway and then displaced
};

struct SoundSlot {
  int handle = 0;              // 0: the slot is free
  Mix_Chunk* chunk = nullptr;  // an effect, once decoded; nullptr for one that did not decode
  bool effectPending = false;  // an effect not played yet: its file is at effectSource
  assets::AssetSource effectSource;
  Track track;                 // a track, when track.music is set
  int volume = MIX_MAX_VOLUME;  // the channel's or the player's, whenever it plays
};

struct SoundState {
  bool deviceOpen = false;  // the output device, kept open from one KitInit to the next
  bool mixerOpen = false;   // between InitSound and EndSound, unless the device failed to open
  std::vector<SoundSlot> slots;  // slot i's effect plays on mixer channel i
  int allocatedChannels = 0;
  int playerSlot = -1;  // the slot whose track the music player holds, playing or paused
  int nextSerial = 1;   // kept across shutdowns so handles of an earlier run stay stale
  bool effectsPending = false;  // some slot holds an effect not decoded yet
  // The buffer of the last track freed, kept for the next one: a music change would
  // otherwise take fresh memory, and here a page fault per 4 KB of a 1.3 MB track cost
  // about 8 ms of the frame.
  ByteBuffer spareTrackBytes;
};

SoundState g_sound;

// A machine without sound plays silent, and says so once in a line of its own.
void SayThereIsNoSound() {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "vortane: no sound device (%s); playing without sound\n", SDL_GetError());
}

bool OpenDevice() {
  Mix_Init(MIX_INIT_MP3);  // WAV needs no decoder library; MP3 may, and may be missing
  bool opened = false;
  {
    const QuietStderr quiet;
    opened = Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kMixBufferFrames) == 0;
  }
  if (!opened) {
    SayThereIsNoSound();
    Mix_Quit();
  }
  return opened;
}

bool IsTrack(const SoundSlot& entry) { return entry.track.music != nullptr; }

// The slot index behind a live handle, or -1.
int SlotOfHandle(int handle) {
  if (!g_sound.mixerOpen || handle <= 0) return -1;
  const int slot = (handle & kSlotMask) - 1;
  if (slot < 0 || slot >= static_cast<int>(g_sound.slots.size())) return -1;
  if (g_sound.slots[slot].handle != handle) return -1;
  return slot;
}

int TakeFreeSlot() {
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    if (g_sound.slots[i].handle == 0) return static_cast<int>(i);
  }
  if (g_sound.slots.size() >= static_cast<size_t>(kMaxSlots)) return -1;
  g_sound.slots.emplace_back();
  return static_cast<int>(g_sound.slots.size()) - 1;
}

bool EnsureChannelExists(int channel) {
  if (channel < g_sound.allocatedChannels) return true;
  const int wanted = std::max(channel + 1, g_sound.allocatedChannels * 2);
  g_sound.allocatedChannels = Mix_AllocateChannels(wanted);
  return channel < g_sound.allocatedChannels;
}

int NextHandleForSlot(int slot) {
  const int serial = g_sound.nextSerial;
  g_sound.nextSerial = serial >= kSerialMask ? 1 : serial + 1;
  return (serial << kSlotBits) | (slot + 1);
}

int MixerVolume(int volume) {
  const int clamped = std::clamp(volume, 0, kMaxVolume);
  return (clamped * MIX_MAX_VOLUME + kMaxVolume / 2) / kMaxVolume;
}

int MixerLoops(int playType) { return playType == kPlayLoop ? kMixerLoopForever : kMixerPlayOnce; }

// ---- Effects, one channel each ------------------------------------------------------------

// Playing covers paused channels too; audible means playing and not paused.
bool ChannelAudible(int channel) { return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0; }

bool ChannelPausedMidway(int channel) { return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0; }

void StartChannelFromBeginning(int channel, Mix_Chunk* chunk, int playType) {
  Mix_HaltChannel(channel);
  Mix_PlayChannelTimed(channel, chunk, MixerLoops(playType), -1);
  if (Mix_Paused(channel) != 0) Mix_Resume(channel);
}

void DecodePendingEffect(SoundSlot& entry);

void PlayEffect(int slot, int playType, int fromStart) {
  SoundSlot& entry = g_sound.slots[slot];
  if (entry.effectPending) DecodePendingEffect(entry);
  if (entry.chunk == nullptr) return;
  Mix_Volume(slot, entry.volume);
  if (fromStart == 0 && ChannelPausedMidway(slot)) {
    Mix_Resume(slot);
  } else if (fromStart != 0 || !ChannelAudible(slot)) {
    StartChannelFromBeginning(slot, g_sound.slots[slot].chunk, playType);
  }
}

// ---- Tracks, one at a time through the music player ---------------------------------------

bool HoldsThePlayer(int slot) { return g_sound.playerSlot == slot; }

bool TrackAudible(int slot) { return HoldsThePlayer(slot) && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

bool TrackPausedMidway(int slot) {
  return HoldsThePlayer(slot) && Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

// The player's track leaves it; one stopped midway keeps its place for its next play.
void TakeThePlayerFromItsTrack() {
  const int holder = g_sound.playerSlot;
  if (holder < 0) return;
  Track& track = g_sound.slots[holder].track;
  if (TrackPausedMidway(holder)) track.stoppedAt = Mix_GetMusicPosition(track.music);
  Mix_HaltMusic();
  g_sound.playerSlot = -1;
}

void StartTrack(int slot, int playType, double position) {
  TakeThePlayerFromItsTrack();
  SoundSlot& entry = g_sound.slots[slot];
  entry.track.stoppedAt = kNoPosition;
  Mix_VolumeMusic(entry.volume);
  if (Mix_FadeInMusicPos(entry.track.music, MixerLoops(playType), 0, position) == 0) g_sound.playerSlot = slot;
}

void PlayTrack(int slot, int playType, int fromStart) {
  const Track& track = g_sound.slots[slot].track;
  if (fromStart == 0 && TrackPausedMidway(slot)) {
    Mix_VolumeMusic(g_sound.slots[slot].volume);
    Mix_ResumeMusic();
  } else if (fromStart == 0 && track.stoppedAt >= 0 && !HoldsThePlayer(slot)) {
    StartTrack(slot, playType, track.stoppedAt);
  } else if (fromStart != 0 || !TrackAudible(slot)) {
    StartTrack(slot, playType, 0);
  }
}

// ---- Loading and freeing ----------------------------------------------------------------

// A wave file says so in its first twelve bytes.
bool LooksLikeWave(const assets::AssetSource& source) {
  uint8_t head[12];
  return assets::ReadAssetPrefix(source, head, sizeof head) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
         std::memcmp(head + 8, "WAVE", 4) == 0;
}

// The whole file in `bytes`, decompressed; false when it cannot be read. The memory
// `bytes` holds on entry is used for the stored bytes.
bool ReadWholeFile(const assets::AssetSource& source, ByteBuffer& bytes) {
  if (source.size > INT32_MAX) return false;
  ByteBuffer stored = std::move(bytes);
  ByteBuffer content;
  const uint8_t* file = assets::ReadAssetContent(source, stored, content);
  if (file == nullptr) return false;
  bytes = file == stored.data() ? std::move(stored) : std::move(content);
  bytes.resize(static_cast<size_t>(source.size));
  return true;
}

// A wave damaged past its header stays silent.
void DecodePendingEffect(SoundSlot& entry) {
  entry.effectPending = false;
  ByteBuffer bytes;
  if (!ReadWholeFile(entry.effectSource, bytes)) return;
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  entry.chunk = memory != nullptr ? Mix_LoadWAV_RW(memory, 1) : nullptr;
}

// The player reads the bytes where they are, so they move into the slot first.
bool OpenTrack(ByteBuffer&& bytes, Track& track) {
  track.bytes = std::move(bytes);
  SDL_RWops* memory = SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size()));
  track.music = memory != nullptr ? Mix_LoadMUS_RW(memory, 1) : nullptr;
  if (track.music == nullptr) track = Track{};
  return track.music != nullptr;
}

// A track that is no sound, or a damaged one, is refused here; an effect only needs a wave
// file's header.
bool LoadSoundFile(const char* path, SoundSlot& entry) {
  assets::AssetSource source;
  if (!assets::LocateAsset(path, source)) {
    kit::SetError("%s", assets::LastAssetError().c_str());
    return false;
  }
  if (source.size < kStreamFrom && LooksLikeWave(source)) {
    entry.effectPending = true;
    entry.effectSource = source;
    g_sound.effectsPending = true;
    return true;
  }
  ByteBuffer bytes = std::exchange(g_sound.spareTrackBytes, ByteBuffer{});
  return ReadWholeFile(source, bytes) && OpenTrack(std::move(bytes), entry.track);
}

void ReleaseSlot(int slot) {
  SoundSlot& entry = g_sound.slots[slot];
  if (HoldsThePlayer(slot)) {
    Mix_HaltMusic();
    g_sound.playerSlot = -1;
  }
  if (entry.track.music != nullptr) {
    Mix_FreeMusic(entry.track.music);  // the player reads the bytes no more
    if (entry.track.bytes.capacity() > g_sound.spareTrackBytes.capacity()) {
      g_sound.spareTrackBytes = std::move(entry.track.bytes);
    }
  }
  if (entry.chunk != nullptr) {
    Mix_HaltChannel(slot);
    Mix_FreeChunk(entry.chunk);
  }
  entry = SoundSlot{};
}

}  // namespace

namespace kit {

bool InitSound() {
  if (g_sound.mixerOpen) EndSound();  // a second start without an end
  if (!g_sound.deviceOpen) g_sound.deviceOpen = OpenDevice();
  g_sound.mixerOpen = g_sound.deviceOpen;
  g_sound.allocatedChannels = g_sound.mixerOpen ? Mix_AllocateChannels(-1) : 0;
  return g_sound.mixerOpen;
}

// Closing the device waits for the mixing thread to end, which takes up to three mix
// buffers (the wait in progress, then a drain of two), about 70 ms. The device is left
// open instead: silent once every sound is freed, reused by the next InitSound (a
// window-mode change), and gone with the process at exit.
void EndSound() {
  if (!g_sound.mixerOpen) return;
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    if (g_sound.slots[i].handle != 0) ReleaseSlot(static_cast<int>(i));
  }
  Mix_HaltChannel(-1);
  g_sound.slots.clear();
  g_sound.spareTrackBytes = ByteBuffer{};
  g_sound.allocatedChannels = 0;
  g_sound.mixerOpen = false;
}

void DecodePendingEffects() {
  if (!g_sound.effectsPending) return;
  g_sound.effectsPending = false;
  for (SoundSlot& entry : g_sound.slots) {
    if (entry.handle != 0 && entry.effectPending) DecodePendingEffect(entry);
  }
}

void CloseSoundDevice() {
  EndSound();
  if (!g_sound.deviceOpen) return;
  g_sound.deviceOpen = false;
  Mix_CloseAudio();
  Mix_Quit();
}

}  // namespace kit

int LoadSound(const char* path, int bufferCount, int reserved) {
  kit::RecordCall("LoadSound", {static_cast<double>(bufferCount), static_cast<double>(reserved)},
                  path != nullptr ? path : "");
  if (!g_sound.mixerOpen || path == nullptr) return -1;
  const int slot = TakeFreeSlot();
  if (slot < 0 || !EnsureChannelExists(slot)) return -1;
  SoundSlot& entry = g_sound.slots[slot];
  if (!LoadSoundFile(path, entry)) return -1;
  entry.handle = NextHandleForSlot(slot);
  entry.volume = MIX_MAX_VOLUME;
  return entry.handle;
}

int SetSoundVolume(int volume, int handle) {
  kit::RecordCall("SetSoundVolume", {static_cast<double>(volume), static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  SoundSlot& entry = g_sound.slots[slot];
  entry.volume = MixerVolume(volume);
  if (!IsTrack(entry)) {
    Mix_Volume(slot, entry.volume);
  } else if (HoldsThePlayer(slot)) {
    Mix_VolumeMusic(entry.volume);
  }
  return 0;
}

int PlaySound(int handle, int playType, int fromStart) {
  kit::RecordCall("PlaySound", {static_cast<double>(handle), static_cast<double>(playType),
                                static_cast<double>(fromStart)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  if (IsTrack(g_sound.slots[slot])) {
    PlayTrack(slot, playType, fromStart);
  } else {
    PlayEffect(slot, playType, fromStart);
  }
  return 0;
}

int StopSound(int handle) {
  kit::RecordCall("StopSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  if (!IsTrack(g_sound.slots[slot])) {
    if (Mix_Playing(slot) != 0) Mix_Pause(slot);
  } else if (HoldsThePlayer(slot) && Mix_PlayingMusic() != 0) {
    Mix_PauseMusic();
  }
  return 0;
}

int IsSoundPlaying(int handle) {
  kit::RecordCall("IsSoundPlaying", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return 0;
  const bool audible = IsTrack(g_sound.slots[slot]) ? TrackAudible(slot) : ChannelAudible(slot);
  return audible ? 1 : 0;
}

int FreeSound(int handle) {
  kit::RecordCall("FreeSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  ReleaseSlot(slot);
  return 0;
}

int KitSoundEffectsStillPending() {
  int pending = 0;
  for (const SoundSlot& entry : g_sound.slots) pending += entry.handle != 0 && entry.effectPending ? 1 : 0;
  return pending;
}

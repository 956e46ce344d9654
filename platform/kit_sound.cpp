// Sounds and music tracks: every loaded sound is decoded fully into memory and owns one
// mixer channel, so sounds never cut each other off and a stopped sound can resume where
// it stopped (its channel is paused rather than halted).
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kMixBufferFrames = 1024;
constexpr int kMaxVolume = 255;

// A handle is (serial << 16) | (slot + 1): the slot part is never 0 and the serial part
// makes a freed handle stale even when its slot is loaded again.
constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
constexpr int kMaxSlots = kSlotMask;
constexpr int kSerialMask = 0x7FFF;

struct SoundSlot {
  Mix_Chunk* chunk = nullptr;  // nullptr: the slot is free
  int handle = 0;
};

struct SoundState {
  bool deviceOpen = false;  // the output device, kept open from one KitInit to the next
  bool mixerOpen = false;   // between InitSound and EndSound
  std::vector<SoundSlot> slots;  // slot i plays on mixer channel i
  int allocatedChannels = 0;
  int nextSerial = 1;  // kept across shutdowns so handles of an earlier run stay stale
};

SoundState g_sound;

// The slot index behind a live handle, or -1.
int SlotOfHandle(int handle) {
  if (!g_sound.mixerOpen || handle <= 0) return -1;
  const int slot = (handle & kSlotMask) - 1;
  if (slot < 0 || slot >= static_cast<int>(g_sound.slots.size())) return -1;
  const SoundSlot& entry = g_sound.slots[slot];
  if (entry.chunk == nullptr || entry.handle != handle) return -1;
  return slot;
}

int TakeFreeSlot() {
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    if (g_sound.slots[i].chunk == nullptr) return static_cast<int>(i);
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

// Playing covers paused channels too; audible means playing and not paused.
bool ChannelAudible(int channel) { return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0; }

bool ChannelPausedMidway(int channel) {
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

void StartChannelFromBeginning(int channel, Mix_Chunk* chunk, int playType) {
  const int loops = playType == kPlayLoop ? -1 : 0;
  Mix_HaltChannel(channel);
  Mix_PlayChannel(channel, chunk, loops);
  if (Mix_Paused(channel) != 0) Mix_Resume(channel);
}

void ReleaseSlot(int slot) {
  SoundSlot& entry = g_sound.slots[slot];
  Mix_HaltChannel(slot);
  Mix_FreeChunk(entry.chunk);
  entry = SoundSlot{};
}

Mix_Chunk* DecodeSoundFile(const char* path) {
  SDL_RWops* stream = kit::OpenAssetStream(path);
  if (stream == nullptr) return nullptr;
  return Mix_LoadWAV_RW(stream, 1);
}

}  // namespace

namespace kit {

bool InitSound() {
  if (!g_sound.deviceOpen) {
    Mix_Init(MIX_INIT_MP3);  // WAV needs no decoder library; MP3 may, and may be missing
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kMixBufferFrames) != 0) {
      Mix_Quit();
      return false;
    }
    g_sound.deviceOpen = true;
  }
  g_sound.mixerOpen = true;
  g_sound.allocatedChannels = Mix_AllocateChannels(-1);
  return true;
}

// Closing the device waits for the mixing thread to end, which takes up to three mix
// buffers (the wait in progress, then a drain of two), about 70 ms. The device is left
// open instead: silent once every channel is halted, reused by the next InitSound (a
// window-mode change), and gone with the process at exit.
void EndSound() {
  if (!g_sound.mixerOpen) return;
  Mix_HaltChannel(-1);
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    if (g_sound.slots[i].chunk != nullptr) ReleaseSlot(static_cast<int>(i));
  }
  g_sound.slots.clear();
  g_sound.allocatedChannels = 0;
  g_sound.mixerOpen = false;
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
  Mix_Chunk* chunk = DecodeSoundFile(path);
  if (chunk == nullptr) return -1;
  SoundSlot& entry = g_sound.slots[slot];
  entry.chunk = chunk;
  entry.handle = NextHandleForSlot(slot);
  Mix_HaltChannel(slot);
  Mix_Volume(slot, MIX_MAX_VOLUME);
  return entry.handle;
}

int SetSoundVolume(int volume, int handle) {
  kit::RecordCall("SetSoundVolume", {static_cast<double>(volume), static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  Mix_Volume(slot, MixerVolume(volume));
  return 0;
}

int PlaySound(int handle, int playType, int fromStart) {
  kit::RecordCall("PlaySound", {static_cast<double>(handle), static_cast<double>(playType),
                                static_cast<double>(fromStart)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  if (fromStart == 0 && ChannelPausedMidway(slot)) {
    Mix_Resume(slot);
  } else if (fromStart != 0 || !ChannelAudible(slot)) {
    StartChannelFromBeginning(slot, g_sound.slots[slot].chunk, playType);
  }
  return 0;
}

int StopSound(int handle) {
  kit::RecordCall("StopSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  if (Mix_Playing(slot) != 0) Mix_Pause(slot);
  return 0;
}

int IsSoundPlaying(int handle) {
  kit::RecordCall("IsSoundPlaying", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return 0;
  return ChannelAudible(slot) ? 1 : 0;
}

int FreeSound(int handle) {
  kit::RecordCall("FreeSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  ReleaseSlot(slot);
  return 0;
}

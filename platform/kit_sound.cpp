// Sounds and music tracks: every loaded sound is decoded fully into memory and owns one
// mixer channel, so sounds never cut each other off and a stopped sound can resume where
// it stopped (its channel is paused rather than halted).
//
// A music track takes a tenth of a second or more to decode, and tracks change in the
// middle of play (a boss arrives). Long files are therefore decoded on a thread of their
// own: the handle is valid at once, and a sound played before its decoding ends starts
// from its beginning as soon as it is ready.
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

#include "platform/harness.h"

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

// Files from this size on are decoded in the background (the game's tracks are over 1 MB,
// its effects a few KB).
constexpr int64_t kBackgroundDecodeFrom = 1 << 20;

// Tests hold the workers back to see a sound while it is still decoding.
struct DecodeGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool held = false;
};

DecodeGate g_decodeGate;

void PassDecodeGate() {
  std::unique_lock<std::mutex> lock(g_decodeGate.mutex);
  g_decodeGate.opened.wait(lock, [] { return !g_decodeGate.held; });
}

struct BackgroundDecode {
  std::vector<uint8_t> bytes;  // the whole file, read on the caller's thread
  Mix_Chunk* chunk = nullptr;  // the worker's result; nullptr when the file did not decode
  std::atomic<bool> done{false};
  std::thread worker;
  ~BackgroundDecode() {
    if (worker.joinable()) worker.join();
  }
};

struct SoundSlot {
  Mix_Chunk* chunk = nullptr;  // nullptr while decoding, or for a file that did not decode
  int handle = 0;              // 0: the slot is free
  std::unique_ptr<BackgroundDecode> decoding;
  bool playWhenDecoded = false;
  int playType = kPlayOnce;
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
  if (entry.handle != handle) return -1;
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

// Playing covers paused channels too; audible means playing and not paused.
bool ChannelAudible(int channel) { return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0; }

bool ChannelPausedMidway(int channel) {
  return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

void StartChannelFromBeginning(int channel, Mix_Chunk* chunk, int playType) {
  if (chunk == nullptr) return;  // a file that did not decode stays silent
  const int loops = playType == kPlayLoop ? -1 : 0;
  Mix_HaltChannel(channel);
  Mix_PlayChannel(channel, chunk, loops);
  if (Mix_Paused(channel) != 0) Mix_Resume(channel);
}

// Takes a finished background decoding's result (waiting for it when asked to), and
// starts the sound if it was played meanwhile.
void CollectDecoding(int slot, bool wait) {
  SoundSlot& entry = g_sound.slots[slot];
  if (!entry.decoding || (!wait && !entry.decoding->done)) return;
  entry.decoding->worker.join();
  entry.chunk = entry.decoding->chunk;
  entry.decoding.reset();
  if (entry.playWhenDecoded) StartChannelFromBeginning(slot, entry.chunk, entry.playType);
  entry.playWhenDecoded = false;
}

void ReleaseSlot(int slot) {
  SoundSlot& entry = g_sound.slots[slot];
  entry.playWhenDecoded = false;
  CollectDecoding(slot, true);
  Mix_HaltChannel(slot);
  Mix_FreeChunk(entry.chunk);
  entry = SoundSlot{};
}

std::unique_ptr<BackgroundDecode> StartBackgroundDecode(SDL_RWops* stream, int64_t size) {
  auto decode = std::make_unique<BackgroundDecode>();
  decode->bytes.resize(static_cast<size_t>(size));
  const bool read = SDL_RWread(stream, decode->bytes.data(), 1, decode->bytes.size()) == decode->bytes.size();
  SDL_RWclose(stream);
  if (!read) return nullptr;
  BackgroundDecode* job = decode.get();
  job->worker = std::thread([job] {
    PassDecodeGate();
    SDL_RWops* memory = SDL_RWFromConstMem(job->bytes.data(), static_cast<int>(job->bytes.size()));
    job->chunk = memory != nullptr ? Mix_LoadWAV_RW(memory, 1) : nullptr;
    job->done = true;
  });
  return decode;
}

// Short files are decoded here and now; long ones go to a thread (see the top of the file).
bool DecodeSoundFile(const char* path, SoundSlot& entry) {
  SDL_RWops* stream = kit::OpenAssetStream(path);
  if (stream == nullptr) return false;
  const int64_t size = SDL_RWsize(stream);
  if (size >= kBackgroundDecodeFrom && size <= INT32_MAX) {
    entry.decoding = StartBackgroundDecode(stream, size);
    return entry.decoding != nullptr;
  }
  entry.chunk = Mix_LoadWAV_RW(stream, 1);
  return entry.chunk != nullptr;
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

void CollectFinishedDecodings() {
  if (!g_sound.mixerOpen) return;
  for (size_t i = 0; i < g_sound.slots.size(); ++i) CollectDecoding(static_cast<int>(i), false);
}

// Closing the device waits for the mixing thread to end, which takes up to three mix
// buffers (the wait in progress, then a drain of two), about 70 ms. The device is left
// open instead: silent once every channel is halted, reused by the next InitSound (a
// window-mode change), and gone with the process at exit.
void EndSound() {
  if (!g_sound.mixerOpen) return;
  Mix_HaltChannel(-1);
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    if (g_sound.slots[i].handle != 0) ReleaseSlot(static_cast<int>(i));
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
  SoundSlot& entry = g_sound.slots[slot];
  if (!DecodeSoundFile(path, entry)) return -1;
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
  CollectDecoding(slot, false);
  SoundSlot& entry = g_sound.slots[slot];
  if (entry.decoding) {  // never heard yet: it starts from its beginning when ready
    entry.playWhenDecoded = true;
    entry.playType = playType;
    return 0;
  }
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
  CollectDecoding(slot, false);
  g_sound.slots[slot].playWhenDecoded = false;
  if (Mix_Playing(slot) != 0) Mix_Pause(slot);
  return 0;
}

int IsSoundPlaying(int handle) {
  kit::RecordCall("IsSoundPlaying", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return 0;
  CollectDecoding(slot, false);
  if (g_sound.slots[slot].decoding) return g_sound.slots[slot].playWhenDecoded ? 1 : 0;
  return ChannelAudible(slot) ? 1 : 0;
}

int FreeSound(int handle) {
  kit::RecordCall("FreeSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  ReleaseSlot(slot);
  return 0;
}

int KitSoundsStillDecoding() {
  int count = 0;
  for (const SoundSlot& entry : g_sound.slots) {
    if (entry.decoding) ++count;
  }
  return count;
}

void KitHoldSoundDecoding(bool hold) {
  {
    std::lock_guard<std::mutex> lock(g_decodeGate.mutex);
    g_decodeGate.held = hold;
  }
  g_decodeGate.opened.notify_all();
}

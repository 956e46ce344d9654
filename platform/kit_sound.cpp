// Sounds and music tracks: every loaded sound is decoded fully into memory and owns one
// mixer channel, so sounds never cut each other off and a stopped sound can resume where
// it stopped (its channel is paused rather than halted).
//
// A music track takes a tenth of a second or more to decode, and tracks change in the
// middle of play (a boss arrives). Long files are therefore decoded on a thread of their
// own: the handle is valid at once, and a sound played before its decoding ends starts
// from its beginning as soon as it is ready.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

#include "archive/asset_files.h"
#include "platform/picture_memory.h"
#include "platform/deferred_loading.h"
#include "platform/harness.h"

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/mixer_library.h"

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

// Files from this size on are decoded on a thread of their own (the game's tracks are over
// 1 MB, its effects under half a megabyte).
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
  assets::AssetSource source;  // where the file is: the worker reads it
  Mix_Chunk* chunk = nullptr;  // the worker's result; nullptr when the file did not decode
  std::atomic<bool> done{false};
  std::thread worker;
  ~BackgroundDecode() {
    if (worker.joinable()) worker.join();
  }
};

// A short sound (an effect) is decoded by the loading thread, or by the first PlaySound
// that comes before it; either way it plays as if it had been decoded when loaded.
struct EffectLoad {
  kit::DeferredLoad load;
  assets::AssetSource source;
  Mix_Chunk* chunk = nullptr;  // nullptr when the file did not decode
};

struct SoundSlot {
  Mix_Chunk* chunk = nullptr;  // nullptr while decoding, or for a file that did not decode
  int handle = 0;              // 0: the slot is free
  std::shared_ptr<EffectLoad> effect;  // until the effect is decoded and taken
  std::unique_ptr<BackgroundDecode> decoding;
  bool playWhenDecoded = false;
  int playType = kPlayOnce;
  int volume = MIX_MAX_VOLUME;  // the channel's, set on it whenever the mixer can take it
};

// Opening the mixer's library and the output device runs on the kit's start-up thread,
// beside the rest of the start-up. Loading and setting volumes go on meanwhile (decoding
// waits for the device's format); the first call that must reach a channel waits for it.
struct DeviceOpening {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = true;
  bool succeeded = false;
  bool taken = true;  // the main thread has seen the outcome
};

DeviceOpening g_opening;

// For decoding threads: nothing decodes before the mixer knows the device's format.
bool AwaitDevice() {
  std::unique_lock<std::mutex> lock(g_opening.mutex);
  g_opening.done.wait(lock, [] { return g_opening.finished; });
  return g_opening.succeeded;
}

bool DeviceStillOpening() {
  std::lock_guard<std::mutex> lock(g_opening.mutex);
  return !g_opening.finished;
}

struct SoundState {
  bool deviceOpen = false;  // the output device, kept open from one KitInit to the next
  bool mixerOpen = false;   // between InitSound and EndSound, unless the device failed to open
  std::vector<SoundSlot> slots;  // slot i plays on mixer channel i
  int allocatedChannels = 0;
  int nextSerial = 1;  // kept across shutdowns so handles of an earlier run stay stale
};

SoundState g_sound;

bool OpenDevice() {
  if (!mixer::Open() || kit::StartUpCancelled()) return false;
  mixer::Init(MIX_INIT_MP3);  // WAV needs no decoder library; MP3 may, and may be missing
  if (mixer::OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kMixBufferFrames) != 0) {
    mixer::Quit();
    return false;
  }
  return true;
}

// Waits for the device to open, if it is opening; false when sound is off.
bool SoundReady() {
  if (!g_opening.taken) {
    const bool opened = AwaitDevice();
    g_opening.taken = true;
    g_sound.deviceOpen = opened;
    g_sound.mixerOpen = opened;
    if (opened) g_sound.allocatedChannels = mixer::AllocateChannels(-1);
  }
  return g_sound.mixerOpen;
}

// True when the device is open now; never waits.
bool MixerUsableNow() {
  if (!g_opening.taken && DeviceStillOpening()) return false;
  return SoundReady();
}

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
  g_sound.allocatedChannels = mixer::AllocateChannels(wanted);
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
bool ChannelAudible(int channel) { return mixer::Playing(channel) != 0 && mixer::Paused(channel) == 0; }

bool ChannelPausedMidway(int channel) {
  return mixer::Playing(channel) != 0 && mixer::Paused(channel) != 0;
}

// The slot's channel made ready to play: there, and at the slot's volume. Waits for the device.
bool PrepareChannel(int slot) {
  if (!SoundReady() || !EnsureChannelExists(slot)) return false;
  mixer::Volume(slot, g_sound.slots[slot].volume);
  return true;
}

// A channel the mixer has and can be asked about now; never waits.
bool ChannelThere(int channel) { return MixerUsableNow() && channel < g_sound.allocatedChannels; }

void StartChannelFromBeginning(int channel, Mix_Chunk* chunk, int playType) {
  if (chunk == nullptr || !PrepareChannel(channel)) return;  // a file that did not decode stays silent
  const int loops = playType == kPlayLoop ? -1 : 0;
  mixer::HaltChannel(channel);
  mixer::PlayChannelTimed(channel, chunk, loops, -1);
  if (mixer::Paused(channel) != 0) mixer::Resume(channel);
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

Mix_Chunk* DecodeFromMemory(const uint8_t* bytes, uint64_t size) {
  if (bytes == nullptr || size > INT32_MAX || !AwaitDevice()) return nullptr;
  SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  return memory != nullptr ? mixer::LoadWAV_RW(memory, 1) : nullptr;
}

Mix_Chunk* DecodeFromSource(const assets::AssetSource& source) {
  // A track is megabytes: the pictures' allocator asks for 2 MB pages where the system has them.
  kit::PictureBytes stored;
  kit::PictureBytes content;
  return DecodeFromMemory(assets::ReadAssetContent(source, stored, content), source.size);
}

// Takes a decoded effect into its slot, decoding it here first when asked to.
void TakeEffect(SoundSlot& entry, bool finish) {
  if (!entry.effect) return;
  if (finish) kit::EnsureLoaded(entry.effect->load);
  if (!entry.effect->load.done.load(std::memory_order_acquire)) return;
  entry.chunk = entry.effect->chunk;
  entry.effect.reset();
}

void ReleaseSlot(int slot) {
  SoundSlot& entry = g_sound.slots[slot];
  entry.playWhenDecoded = false;
  if (entry.effect) {
    kit::CancelLoad(entry.effect->load);  // waits while the loading thread decodes it
    if (entry.effect->chunk != nullptr) mixer::FreeChunk(entry.effect->chunk);
    entry.effect.reset();
  }
  CollectDecoding(slot, true);
  if (ChannelThere(slot)) mixer::HaltChannel(slot);
  if (entry.chunk != nullptr) mixer::FreeChunk(entry.chunk);  // a chunk is only made once the mixer is open
  entry = SoundSlot{};
}

std::unique_ptr<BackgroundDecode> StartBackgroundDecode(const assets::AssetSource& source) {
  auto decode = std::make_unique<BackgroundDecode>();
  decode->source = source;
  BackgroundDecode* job = decode.get();
  job->worker = std::thread([job] {
    PassDecodeGate();
    job->chunk = DecodeFromSource(job->source);
    job->done = true;
  });
  return decode;
}

std::shared_ptr<EffectLoad> QueueEffect(const assets::AssetSource& source) {
  auto effect = std::make_shared<EffectLoad>();
  effect->source = source;
  EffectLoad* target = effect.get();
  kit::Defer(effect->load, [target] { target->chunk = DecodeFromSource(target->source); });
  kit::QueueLoad(std::shared_ptr<kit::DeferredLoad>(effect, &effect->load));
  return effect;
}

// A wave file says so in its first twelve bytes; other kinds are decoded at once, so that a
// file that is no sound is refused when it is loaded.
bool LooksLikeWave(const assets::AssetSource& source) {
  uint8_t head[12];
  return assets::ReadAssetPrefix(source, head, sizeof head) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
         std::memcmp(head + 8, "WAVE", 4) == 0;
}

// Long files are decoded on a thread of their own (see the top of the file), wave effects by
// the loading thread; anything else here and now.
bool DecodeSoundFile(const char* path, SoundSlot& entry) {
  assets::AssetSource source;
  if (path == nullptr || !assets::LocateAsset(path, source)) {
    kit::SetError("%s", assets::LastAssetError().c_str());
    return false;
  }
  if (source.size >= kBackgroundDecodeFrom && source.size <= INT32_MAX) {
    entry.decoding = StartBackgroundDecode(source);
    return true;
  }
  if (LooksLikeWave(source)) {
    entry.effect = QueueEffect(source);
    return true;
  }
  entry.chunk = DecodeFromSource(source);
  return entry.chunk != nullptr;
}

}  // namespace

namespace kit {

bool InitSound() {
  SoundReady();  // a second start without an end
  g_sound.mixerOpen = true;
  if (g_sound.deviceOpen) {
    g_sound.allocatedChannels = mixer::AllocateChannels(-1);
    return true;
  }
  std::lock_guard<std::mutex> lock(g_opening.mutex);
  g_opening.finished = false;
  g_opening.succeeded = false;
  g_opening.taken = false;
  return true;
}

void OpenSoundDevice() {
  {
    std::lock_guard<std::mutex> lock(g_opening.mutex);
    if (g_opening.finished) return;  // nothing asked for
  }
  const bool opened = !StartUpCancelled() && OpenDevice();
  std::lock_guard<std::mutex> lock(g_opening.mutex);
  g_opening.succeeded = opened;
  g_opening.finished = true;
  g_opening.done.notify_all();
}

void CollectFinishedDecodings() {
  if (!MixerUsableNow()) return;  // nothing to collect before the device is open
  for (size_t i = 0; i < g_sound.slots.size(); ++i) {
    CollectDecoding(static_cast<int>(i), false);
    TakeEffect(g_sound.slots[i], false);
  }
}

// Closing the device waits for the mixing thread to end, which takes up to three mix
// buffers (the wait in progress, then a drain of two), about 70 ms. The device is left
// open instead: silent once every channel is halted, reused by the next InitSound (a
// window-mode change), and gone with the process at exit.
void EndSound() {
  if (!g_sound.mixerOpen) return;
  if (SoundReady()) mixer::HaltChannel(-1);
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
  {
    std::lock_guard<std::mutex> lock(g_opening.mutex);
    g_opening.succeeded = false;
  }
  mixer::CloseAudio();
  mixer::Quit();
}

}  // namespace kit

int LoadSound(const char* path, int bufferCount, int reserved) {
  kit::RecordCall("LoadSound", {static_cast<double>(bufferCount), static_cast<double>(reserved)},
                  path != nullptr ? path : "");
  if (!g_sound.mixerOpen || path == nullptr) return -1;
  const int slot = TakeFreeSlot();
  if (slot < 0 || (MixerUsableNow() && !EnsureChannelExists(slot))) return -1;
  SoundSlot& entry = g_sound.slots[slot];
  if (!DecodeSoundFile(path, entry)) return -1;
  entry.handle = NextHandleForSlot(slot);
  entry.volume = MIX_MAX_VOLUME;
  if (ChannelThere(slot)) {
    mixer::HaltChannel(slot);
    mixer::Volume(slot, entry.volume);
  }
  return entry.handle;
}

int SetSoundVolume(int volume, int handle) {
  kit::RecordCall("SetSoundVolume", {static_cast<double>(volume), static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  g_sound.slots[slot].volume = MixerVolume(volume);
  if (ChannelThere(slot)) mixer::Volume(slot, g_sound.slots[slot].volume);
  return 0;
}

int PlaySound(int handle, int playType, int fromStart) {
  kit::RecordCall("PlaySound", {static_cast<double>(handle), static_cast<double>(playType),
                                static_cast<double>(fromStart)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  CollectDecoding(slot, false);
  SoundSlot& entry = g_sound.slots[slot];
  TakeEffect(entry, true);
  if (entry.decoding) {  // never heard yet: it starts from its beginning when ready
    entry.playWhenDecoded = true;
    entry.playType = playType;
    return 0;
  }
  if (!PrepareChannel(slot)) return -1;  // no sound device after all
  if (fromStart == 0 && ChannelPausedMidway(slot)) {
    mixer::Resume(slot);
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
  if (ChannelThere(slot) && mixer::Playing(slot) != 0) mixer::Pause(slot);
  return 0;
}

int IsSoundPlaying(int handle) {
  kit::RecordCall("IsSoundPlaying", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return 0;
  CollectDecoding(slot, false);
  if (g_sound.slots[slot].decoding) return g_sound.slots[slot].playWhenDecoded ? 1 : 0;
  return ChannelThere(slot) && ChannelAudible(slot) ? 1 : 0;
}

int FreeSound(int handle) {
  kit::RecordCall("FreeSound", {static_cast<double>(handle)});
  const int slot = SlotOfHandle(handle);
  if (slot < 0) return -1;
  ReleaseSlot(slot);
  return 0;
}

bool KitAwaitSoundDevice() { return SoundReady(); }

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

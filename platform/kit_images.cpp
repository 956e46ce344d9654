// Image handles, draw targets and the draw operations. Pixels live in memory; the
// rasteriser does the drawing, so a window and a headless run give the same picture.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "archive/asset_files.h"
#include "platform/bitmap_reader.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/pixel_buffer.h"
#include "platform/test_hooks.h"

namespace {

using kit::PixelBuffer;

// A handle names a rectangle of a pixel buffer; cuts share their sheet's buffer.
struct ImageSlot {
  // A shared pointer, so a sheet's pixels stay alive while any cut made from it still holds them,
  // even after the sheet itself is freed.
  std::shared_ptr<PixelBuffer> buffer;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool drawable = false;  // an off-screen image that can be a draw target
  // Bumped by AddSlot each time the slot is filled, and kept when the slot is freed, so the next
  // occupant gets a different generation from the handle that was freed.
  uint16_t generation = 0;
  // A key that identifies this image to the rasteriser's rotation cache. Zero for drawable images,
  // and the release paths only forget non-zero keys.
  uint64_t cacheKey = 0;
};

constexpr int kSlotBits = 16;
constexpr int kMaxSlots = 1 << kSlotBits;
// Black with full alpha; fresh back buffers, off-screen images and cleared targets start with this
// value.
constexpr uint32_t kOpaque = 0xFF000000u;

// Indexed by the low 16 bits of a handle. A freed slot keeps its entry, with a null buffer, so it
// can be reused.
std::vector<ImageSlot> slots;
// Used as a stack: AddSlot takes from the back before it grows slots.
std::vector<int> freeSlots;
uint64_t nextCacheKey = 1;

PixelBuffer backBuffer;
// Runs once during static initialisation, so the back buffer has full-screen opaque pixels before
// any draw call reaches it.
[[maybe_unused]] const bool backBufferSized = [] {
  backBuffer.pixels.assign(kit::kScreenWidth * kit::kScreenHeight, kOpaque);
  backBuffer.width = kit::kScreenWidth;
  backBuffer.height = kit::kScreenHeight;
  return true;
}();
// Either kBackBuffer or the handle of a live drawable image. FreeImage resets it when that image
// goes, and TargetView falls back to the back buffer if the handle stops resolving.
int drawTarget = kBackBuffer;
Blend blend{kBlendNone, 255};
// Set by SetTransparentColor and never cleared in this file. Each load captures the key that is
// set at that moment, through CurrentKey.
bool keyEnabled = false;
uint32_t keyColour = 0;

// Handles carry a generation in their high bits, so a handle kept after FreeImage never
// reaches the image that later reuses its slot.
int MakeHandle(int slot) { return (slots[slot].generation << kSlotBits) | slot; }

// Returns null for a non-positive handle, a slot past the end, an emptied slot, or a stale
// generation. Handles from AddSlot are always positive because their generation is at least 1.
ImageSlot* FindSlot(int handle) {
  if (handle <= 0) return nullptr;
  const int slot = handle & (kMaxSlots - 1);
  const int generation = handle >> kSlotBits;
  if (slot >= static_cast<int>(slots.size())) return nullptr;
  ImageSlot& image = slots[slot];
  if (!image.buffer || image.generation != generation) return nullptr;
  return &image;
}

// Returns -1 once all 65536 slots are live. Otherwise it returns a handle with a fresh generation.
int AddSlot(ImageSlot image) {
  int slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    if (static_cast<int>(slots.size()) >= kMaxSlots) return -1;
    slot = static_cast<int>(slots.size());
    slots.emplace_back();
  }
  // Wraps from 0x7FFF back to 1, never to 0. This keeps generation << 16 inside a positive int, so
  // the handle can never be read as an error or as kBackBuffer.
  const uint16_t generation = slots[slot].generation == 0x7FFF ? 1 : slots[slot].generation + 1;
  image.generation = generation;
  // Only non-drawable images (loaded pictures and cuts, including cuts of off-screen images) draw
  // a cache key. Keys are not reused, so a cached rotation never outlives its image.
  image.cacheKey = image.drawable ? 0 : nextCacheKey++;
  slots[slot] = std::move(image);
  return MakeHandle(slot);
}

// For example, a cut at x=16, y=8 of a 64-wide sheet starts 8*64+16 = 528 pixels into the buffer,
// with a stride of 64.
ConstPixelView ViewOf(const ImageSlot& image) {
  PixelBuffer& buffer = *image.buffer;
  kit::EnsureDecoded(buffer);  // a picture's first draw makes its pixels
  return ConstPixelView{buffer.pixels.data() + image.y * buffer.width + image.x, image.width,
                        image.height, buffer.width};
}

uint32_t ClampChannel(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

kit::ColourKey CurrentKey() { return kit::ColourKey{keyEnabled, keyColour}; }

// Bitmaps of other kinds than the game's own go through SDL's loader, at once.
std::shared_ptr<PixelBuffer> DecodeOtherBitmap(const uint8_t* content, size_t size) {
  // SDL takes an int length, so sizes above INT32_MAX are capped. Passing 1 to SDL_LoadBMP_RW has
  // SDL close the stream itself.
  SDL_RWops* stream = SDL_RWFromConstMem(content, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
  SDL_Surface* loaded = stream == nullptr ? nullptr : SDL_LoadBMP_RW(stream, 1);
  if (loaded == nullptr) return nullptr;
  // Converting first means every row is 32-bit ARGB, whatever the file's own format was.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) return nullptr;
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = converted->w;
  buffer->height = converted->h;
  buffer->pixels.resize(static_cast<size_t>(converted->w) * converted->h);
  // Copied row by row because the surface pitch may be larger than width*4. The destination is
  // packed with a stride equal to the width.
  for (int row = 0; row < converted->h; ++row) {
    const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                           row * converted->pitch);
    std::copy(source, source + converted->w, buffer->pixels.begin() + row * converted->w);
  }
  SDL_FreeSurface(converted);
  // Here the colour key is applied right away. The game's own pictures instead carry the key
  // inside PendingPicture and use it at decode time.
  kit::ApplyColourKey(buffer->pixels.data(), buffer->pixels.size(), CurrentKey());
  return buffer;
}

// Only the size and the source are filled in. pixels stays empty until EnsureDecoded runs
// DecodePendingPicture.
std::shared_ptr<PixelBuffer> PendingPicture(const assets::AssetSource& source, const kit::BitmapLayout& layout) {
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = layout.width;
  buffer->height = layout.height;
  buffer->pending = true;
  buffer->picture = kit::PendingPicture{source, layout, CurrentKey()};
  return buffer;
}

// The game's own pictures are only looked at here (their header must be sound and their
// pixels must fit the file); their pixels are made when first drawn. The transparent colour
// is the one set now: its pixels get alpha 0.
std::shared_ptr<PixelBuffer> LoadBitmap(const char* path) {
  // A null or empty path yields null without setting an error.
  if (path == nullptr || *path == '\0') return nullptr;
  assets::AssetSource source;
  if (!assets::LocateAsset(path, source)) {
    kit::SetError("%s", assets::LastAssetError().c_str());
    return nullptr;
  }
  uint8_t header[kit::kBitmapHeaderBytes];
  const size_t available = assets::ReadAssetPrefix(source, header, sizeof header);
  kit::BitmapLayout layout;
  // Only kNotThisKind falls through to the SDL path. A damaged header of the game's own kind is
  // rejected outright and never handed to SDL.
  switch (kit::ReadBitmapLayout(header, available, source.size, layout)) {
    case kit::BitmapRead::kDone:
      return PendingPicture(source, layout);
    case kit::BitmapRead::kDamaged:
      return nullptr;
    case kit::BitmapRead::kNotThisKind:
      break;
  }
  // Both buffers are declared here so they outlive the returned bytes pointer until
  // DecodeOtherBitmap has finished copying from it.
  ByteBuffer stored;
  ByteBuffer content;
  const uint8_t* bytes = assets::ReadAssetContent(source, stored, content);
  if (bytes == nullptr) return nullptr;
  return DecodeOtherBitmap(bytes, source.size);
}

}  // namespace

namespace kit {

PixelView BackBufferView() {
  return PixelView{backBuffer.pixels.data(), backBuffer.width, backBuffer.height, backBuffer.width};
}

// Uses the whole buffer of the target. Only off-screen images can be targets, and those are never
// cuts, so their x and y are 0.
PixelView TargetView() {
  if (drawTarget != kBackBuffer) {
    if (ImageSlot* image = FindSlot(drawTarget)) {
      PixelBuffer& buffer = *image->buffer;
      return PixelView{buffer.pixels.data(), buffer.width, buffer.height, buffer.width};
    }
  }
  return BackBufferView();
}

Blend CurrentBlend() { return blend; }


void DecodePendingPicture(PixelBuffer& buffer) {
  const PendingPicture& picture = buffer.picture;
  // Sized before the read, so the buffer still has width*height pixels even if the file can no
  // longer be read. In that case those pixels are all zero, which means fully transparent black.
  buffer.pixels.resize(size_t(buffer.width) * buffer.height);
  ByteBuffer stored;
  ByteBuffer content;
  const uint8_t* file = assets::ReadAssetContent(picture.source, stored, content);
  if (file != nullptr) {
    ConvertBitmapPixels(file, picture.layout, picture.key, buffer.pixels.data());
  } else {
    std::fill(buffer.pixels.begin(), buffer.pixels.end(), 0u);
  }
  // Clearing pending and the stored picture means a later EnsureDecoded on this buffer has nothing
  // more to do.
  buffer.pending = false;
  buffer.picture = kit::PendingPicture{};
}

// Empties every slot, releases the draw target and blend, and repaints the back buffer opaque
// black.
void ReleaseImages() {
  for (const ImageSlot& image : slots) {
    if (image.buffer && image.cacheKey != 0) RasterForgetSource(image.cacheKey);
  }
  // Generations survive, so handles from before stay dead after the next KitInit.
  freeSlots.clear();
  // Pushed from the highest slot down, so freeSlots.back() is slot 0. After the release, new
  // images fill slots 0, 1, 2… in order.
  for (int slot = static_cast<int>(slots.size()) - 1; slot >= 0; --slot) {
    slots[slot].buffer.reset();
    freeSlots.push_back(slot);
  }
  drawTarget = kBackBuffer;
  blend = Blend{kBlendNone, 255};
  std::fill(backBuffer.pixels.begin(), backBuffer.pixels.end(), kOpaque);
}

// Loaded pictures and their cuts go; off-screen images survive, since nothing reloads them.
void ReleaseLoadedImages() {
  for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
    ImageSlot& image = slots[slot];
    // Skips drawable images, which are never reloaded. drawTarget can only hold a drawable handle,
    // so freeing these slots never leaves it pointing at a freed image.
    if (!image.buffer || image.drawable) continue;
    if (image.cacheKey != 0) RasterForgetSource(image.cacheKey);
    image.buffer.reset();
    freeSlots.push_back(slot);
  }
}

}  // namespace kit

long long KitRotationCacheTouchedBytes() { return RasterRotationCacheFigures().bytesTouched; }

// Counts distinct buffers rather than slots. A sheet and its three cuts that are still undecoded
// count as 1.
int KitPicturesStillDecoding() {
  std::vector<const PixelBuffer*> counted;
  for (const ImageSlot& image : slots) {
    const PixelBuffer* buffer = image.buffer.get();
    if (buffer == nullptr || !buffer->pending) continue;
    if (std::find(counted.begin(), counted.end(), buffer) == counted.end()) counted.push_back(buffer);
  }
  return static_cast<int>(counted.size());
}

// Reading the pixels through ViewOf decodes a pending picture as a side effect.
bool KitImagePixels(int handle, ConstPixelView* view) {
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return false;
  *view = ViewOf(*image);
  return true;
}

int KitLiveImageCount() {
  int count = 0;
  for (const ImageSlot& image : slots) {
    if (image.buffer) ++count;
  }
  return count;
}

int SetTransparentColor(int r, int g, int b) {
  kit::RecordCall("SetTransparentColor", {double(r), double(g), double(b)});
  keyEnabled = true;
  // Clamped to 0..255 per channel and packed without alpha. For example, (300, -5, 128) gives
  // 0xFF0080.
  keyColour = (ClampChannel(r) << 16) | (ClampChannel(g) << 8) | ClampChannel(b);
  return 0;
}

// reserved is only recorded and plays no part in the load. Returns -1 on any load failure, or when
// no slot is free.
int LoadImage(const char* path, int reserved) {
  kit::RecordCall("LoadImage", {double(reserved)}, path);
  std::shared_ptr<PixelBuffer> buffer = LoadBitmap(path);
  if (!buffer) return -1;
  ImageSlot image;
  image.width = buffer->width;
  image.height = buffer->height;
  image.buffer = std::move(buffer);
  return AddSlot(std::move(image));
}

// The bounds are checked against the source rectangle, not its whole sheet. A cut of an off-screen
// image is never drawable, so it cannot become a draw target.
int CutSubImage(int x, int y, int width, int height, int sourceHandle) {
  kit::RecordCall("CutSubImage", {double(x), double(y), double(width), double(height), double(sourceHandle)});
  const ImageSlot* source = FindSlot(sourceHandle);
  if (source == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x + width > source->width || y + height > source->height) {
    return -1;
  }
  ImageSlot cut;
  cut.buffer = source->buffer;
  // Offsets add up: a cut at (10, 10) of a cut that sits at (16, 8) lands at (26, 18) in the
  // shared buffer.
  cut.x = source->x + x;
  cut.y = source->y + y;
  cut.width = width;
  cut.height = height;
  return AddSlot(std::move(cut));
}

int GetImageSize(int handle, int* width, int* height) {
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return -1;
  if (width) *width = image->width;
  if (height) *height = image->height;
  return 0;
}

// Freeing a sheet keeps its cuts working, because they share ownership of the buffer.
int FreeImage(int handle) {
  kit::RecordCall("FreeImage", {double(handle)});
  ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return -1;
  if (image->cacheKey != 0) RasterForgetSource(image->cacheKey);
  if (drawTarget == handle) drawTarget = kBackBuffer;
  image->buffer.reset();
  // The slot's generation stays as it is, so this handle becomes stale at once, and the next
  // AddSlot on this slot gives it a new generation.
  freeSlots.push_back(handle & (kMaxSlots - 1));
  return 0;
}

int MakeOffscreen(int width, int height) {
  kit::RecordCall("MakeOffscreen", {double(width), double(height)});
  // Each side must be between 1 and 8192. Anything else returns -1 and allocates nothing.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return -1;
  auto buffer = std::make_shared<PixelBuffer>();
  buffer->width = width;
  buffer->height = height;
  buffer->pixels.assign(static_cast<size_t>(width) * height, kOpaque);
  ImageSlot image;
  image.width = width;
  image.height = height;
  image.drawable = true;
  image.buffer = std::move(buffer);
  return AddSlot(std::move(image));
}

// kBackBuffer is always accepted. Other handles must resolve and be drawable, so loaded pictures
// and cuts are refused with -1.
int SetDrawTarget(int handle) {
  kit::RecordCall("SetDrawTarget", {double(handle)});
  if (handle == kBackBuffer) {
    drawTarget = kBackBuffer;
    return 0;
  }
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr || !image->drawable) return -1;
  drawTarget = handle;
  return 0;
}

int ClearTarget() {
  kit::RecordCall("ClearTarget", {});
  RasterClear(kit::TargetView(), kOpaque);
  return 0;
}

int SetBlend(int mode, int amount) {
  kit::RecordCall("SetBlend", {double(mode), double(amount)});
  // Unknown modes fall back to kBlendNone, and amount is clamped to 0..255.
  blend.mode = (mode == kBlendAlpha || mode == kBlendAdd) ? mode : kBlendNone;
  blend.amount = std::clamp(amount, 0, 255);
  return 0;
}

// Returns colour without alpha. The draw calls OR in kOpaque themselves, so any alpha the caller
// sets is overridden.
uint32_t MakeColor(int r, int g, int b) {
  return (ClampChannel(r) << 16) | (ClampChannel(g) << 8) | ClampChannel(b);
}

int DrawImage(int x, int y, int handle, int transparent) {
  kit::RecordCall("DrawImage", {double(x), double(y), double(handle), double(transparent)});
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return -1;
  // transparent is reduced to a bool, so any non-zero value counts as on.
  RasterBlit(kit::TargetView(), ViewOf(*image), x, y, transparent != 0, blend);
  return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
  kit::RecordCall("DrawImageStretched",
                  {double(x1), double(y1), double(x2), double(y2), double(handle), double(transparent)});
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return -1;
  RasterBlitStretched(kit::TargetView(), ViewOf(*image), x1, y1, x2, y2, transparent != 0, blend);
  return 0;
}

int DrawImageRotated(int centreX, int centreY, double scale, double angleRadians, int handle,
                     int transparent, int flip) {
  kit::RecordCall("DrawImageRotated", {double(centreX), double(centreY), scale, angleRadians,
                                       double(handle), double(transparent), double(flip)});
  const ImageSlot* image = FindSlot(handle);
  if (image == nullptr) return -1;
  // The image's cache key goes to the rasteriser, which uses it to reuse rotated results. Drawable
  // images pass 0.
  RasterBlitRotated(kit::TargetView(), ViewOf(*image), centreX, centreY, scale, angleRadians,
                    transparent != 0, flip != 0, blend, image->cacheKey);
  return 0;
}

int DrawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, int filled) {
  kit::RecordCall("DrawRectangle",
                  {double(x1), double(y1), double(x2), double(y2), double(colour), double(filled)});
  if (filled) {
    // Forcing full alpha means the blend mode, not the colour, decides how much of the fill shows.
    RasterFillRect(kit::TargetView(), x1, y1, x2, y2, colour | kOpaque, blend);
  } else {
    RasterOutlineRect(kit::TargetView(), x1, y1, x2, y2, colour | kOpaque, blend);
  }
  return 0;
}

int DrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  kit::RecordCall("DrawLineSegment",
                  {double(x1), double(y1), double(x2), double(y2), double(colour), double(thickness)});
  // A thickness below 1 is raised to 1, so a line is always drawn at least one pixel wide.
  RasterLine(kit::TargetView(), x1, y1, x2, y2, colour | kOpaque, std::max(thickness, 1), blend);
  return 0;
}

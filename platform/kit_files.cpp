// Asset files. Every image and sound load opens its file here, so the data-archive
// lookup can stand in front of the plain file system without the loaders knowing: SDL's
// loaders get a stream whose callbacks read straight from the member.
#include <cstdint>

#include "archive/asset_files.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

int HandleOf(SDL_RWops* stream) {
  return static_cast<int>(reinterpret_cast<intptr_t>(stream->hidden.unknown.data1));
}

Sint64 SDLCALL StreamSize(SDL_RWops* stream) { return assets::AssetFileSize(HandleOf(stream)); }

Sint64 SDLCALL StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  assets::SeekOrigin origin;
  switch (whence) {
    case RW_SEEK_SET: origin = assets::SeekOrigin::Start; break;
    case RW_SEEK_CUR: origin = assets::SeekOrigin::Current; break;
    case RW_SEEK_END: origin = assets::SeekOrigin::End; break;
    default: return SDL_SetError("unknown seek origin %d", whence);
  }
  return assets::SeekAssetFile(HandleOf(stream), offset, origin);
}

size_t SDLCALL StreamRead(SDL_RWops* stream, void* buffer, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  return assets::ReadAssetFile(HandleOf(stream), buffer, size * count) / size;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("asset files are read only");
  return 0;
}

int SDLCALL StreamClose(SDL_RWops* stream) {
  assets::CloseAssetFile(HandleOf(stream));
  SDL_FreeRW(stream);
  return 0;
}

SDL_RWops* StreamOver(int handle) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    assets::CloseAssetFile(handle);
    return nullptr;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = StreamSize;
  stream->seek = StreamSeek;
  stream->read = StreamRead;
  stream->write = StreamWrite;
  stream->close = StreamClose;
  stream->hidden.unknown.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
  stream->hidden.unknown.data2 = nullptr;
  return stream;
}

}  // namespace

int SetArchiveExtension(const char* extension) {
  kit::RecordCall("SetArchiveExtension", {}, extension);
  assets::SetArchiveFileExtension(extension ? extension : "");
  return 0;
}

int SetArchiveKey(const char* key) {
  // The key itself is not recorded: it has no business in a log of calls.
  kit::RecordCall("SetArchiveKey", {});
  assets::SetArchiveKeyText(key ? key : "");
  return 0;
}

int EnableArchives(int enabled) {
  kit::RecordCall("EnableArchives", {static_cast<double>(enabled)});
  assets::UseArchives(enabled != 0);
  return 0;
}

namespace kit {

SDL_RWops* OpenAssetStream(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  const int handle = assets::OpenAssetFile(path);
  if (handle < 0) {
    SetError("%s", assets::LastAssetError().c_str());
    return nullptr;
  }
  return StreamOver(handle);
}

}  // namespace kit

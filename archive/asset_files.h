// The file layer under every asset load. With archives enabled, a path such as
// "Data01/VTN_Title.bmp" is mapped onto the archive Data01.<extension> and the member
// VTN_TITLE.BMP inside it; a path under no archive opens the plain file. Files are
// handles with read, seek, tell, end-of-file and size, whichever kind they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_format.h"
#include "archive/uninitialised_buffer.h"

namespace assets {

constexpr int kMaxOpenFiles = 512;
constexpr int kMaxOpenArchives = 512;
constexpr size_t kMaxExtensionLength = 63;
constexpr const char* kDefaultExtension = "arc";

// The kit's own reports, kept word for word.
constexpr const char* kMemberNotFoundText = "アーカイブの中に指定のファイルは見つかりませんでした";
constexpr const char* kTooManyFilesText = "同時に開けるファイルの数が限界を超えました";

// Settings. Changing one closes the archives that no open file uses and forgets the
// remembered archive, so the next open looks again under the new setting.
void UseArchives(bool enabled);                         // false: plain files only
void SetArchiveFileExtension(std::string_view extension);  // 1..63 characters, else kDefaultExtension
void SetArchiveKeyText(std::string_view keyText);       // first 12 characters; empty: no key

// A handle above 0, or -1 with the reason in LastAssetError().
int OpenAssetFile(std::string_view path);

enum class SeekOrigin { Start, Current, End };

// Bytes read; fewer than asked (0 at the end) sets the end-of-file flag.
size_t ReadAssetFile(int handle, void* buffer, size_t length);
// Moves to origin + offset, clamped to 0..size; clears end-of-file. The new position, -1 for a bad handle.
int64_t SeekAssetFile(int handle, int64_t offset, SeekOrigin origin);
int64_t TellAssetFile(int handle);  // -1 for a bad handle
bool AssetFileAtEnd(int handle);
int64_t AssetFileSize(int handle);  // -1 for a bad handle
bool CloseAssetFile(int handle);

const std::string& LastAssetError();

// Where a file's bytes are, so that they can be read and decoded later and on any thread
// without the file layer: an archive member's place in its archive file and that archive's
// key, or a plain file.
struct AssetSource {
  std::string filePath;
  uint64_t offset = 0;      // where the stored bytes start in the file
  uint64_t storedSize = 0;  // bytes in the file
  uint64_t size = 0;        // bytes of content
  bool compressed = false;
  bool scrambled = false;
  archive::Key key{};
};

// Looks the path up as OpenAssetFile does; false with the reason in LastAssetError().
bool LocateAsset(std::string_view path, AssetSource& source);
// The first bytes of the content, up to length; returns how many. Safe on any thread.
size_t ReadAssetPrefix(const AssetSource& source, uint8_t* output, size_t length);
// The stored bytes from..from+length, descrambled; false when the file cannot be read as
// located. Safe on any thread.
bool ReadAssetStoredBytes(const AssetSource& source, uint64_t from, uint8_t* bytes, size_t length);

// The whole content (source.size bytes), in stored or, for a compressed member, in
// content; nullptr when the file cannot be read as located or its stream is damaged.
// Safe on any thread. Buffer: a vector of bytes, of whatever allocator suits the caller.
template <class Buffer>
const uint8_t* ReadAssetContent(const AssetSource& source, Buffer& stored, Buffer& content) {
  stored.resize(static_cast<size_t>(source.storedSize));
  if (!ReadAssetStoredBytes(source, 0, stored.data(), stored.size())) return nullptr;
  if (!source.compressed) return stored.data();
  content.resize(static_cast<size_t>(source.size));
  const bool whole = archive::DecompressInto(stored.data(), stored.size(), content.data(), content.size());
  return whole ? content.data() : nullptr;
}

// Closes every file and archive and restores the settings a fresh start has.
void ResetAssetFiles();

}  // namespace assets

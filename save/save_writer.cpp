#include "save/save_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "save/regular_file.h"

namespace {

constexpr size_t kLargestSaveFile = size_t{16} << 20;  // far above any real save file
constexpr size_t kChunkSize = 64;

size_t WriteChunk(const void* data, size_t size, std::FILE* file) { return std::fwrite(data, 1, size, file); }

SaveChunkWriter chunkWriter = WriteChunk;

// The file is opened for update although it is only read here: a save may change only a
// file it could have written in place, and replacing a read-only file through its folder
// would get round that.
bool ReadWritableFile(const char* path, std::vector<unsigned char>* bytes, mode_t* mode) {
  std::FILE* file = OpenRegularFileForUpdate(path);
  if (file == nullptr) return false;
  struct stat status {};
  bool ok = ::fstat(::fileno(file), &status) == 0 && static_cast<size_t>(status.st_size) <= kLargestSaveFile;
  if (ok) {
    bytes->resize(static_cast<size_t>(status.st_size));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    *mode = status.st_mode & 07777;
  }
  std::fclose(file);
  return ok;
}

void ApplyPatches(std::vector<unsigned char>& bytes, const Int32Patch* patches, int count) {
  for (int i = 0; i < count; ++i) {
    const size_t offset = static_cast<size_t>(patches[i].offset);
    if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
    const auto bits = static_cast<uint32_t>(patches[i].value);
    for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<unsigned char>(bits >> (8 * k));
  }
}

bool WriteAll(const std::vector<unsigned char>& bytes, std::FILE* file) {
  for (size_t done = 0; done < bytes.size(); done += kChunkSize) {
    const size_t size = std::min(kChunkSize, bytes.size() - done);
    if (chunkWriter(bytes.data() + done, size, file) != size) return false;
  }
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// The file the path names in the end, so that a save through a link replaces the file
// the link points to and keeps the link.
std::string FinalTarget(const char* path) {
  char resolved[PATH_MAX];
  return ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

bool ReplaceWith(const std::string& target, const std::vector<unsigned char>& bytes, mode_t mode) {
  std::string temporary = target + ".saving-XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  ::fchmod(descriptor, mode);
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return false;
  }
  const bool written = WriteAll(bytes, file);
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool PatchSaveFile(const char* path, const Int32Patch* patches, int count) {
  std::vector<unsigned char> bytes;
  mode_t mode = 0600;
  if (!ReadWritableFile(path, &bytes, &mode)) return false;
  ApplyPatches(bytes, patches, count);
  return ReplaceWith(FinalTarget(path), bytes, mode);
}

void SetSaveChunkWriter(SaveChunkWriter writer) { chunkWriter = writer != nullptr ? writer : WriteChunk; }
